#pragma once
// The content handler that replaces the matches of a regular expression. The
// replacement is inserted literally ("$1" is written as the two characters
// $ and 1) unless captures are on: then its group references are expanded
// per match, and one that names no group fails the file. A match call that fails (the pattern is too complex for the file)
// leaves the file untouched.

#include "engine/match/RegexpHandler.h"
#include "engine/replace/TextReplacer.h"

class CRegexpTextReplacer : public CTextReplacer, public CRegexpHandler {
public:
    // As CTextReplacer; when that succeeded, compiles the pattern.
    bool Open() override;
    bool FindInBlock(TextBlock& block, BlockHits& hits) override { return FindHits(*this, block, hits); }
    size_t ContextNeeded() const override { return LookBehind(); }

protected:
    const std::wstring* HitReplacement(size_t index) const override;
};
