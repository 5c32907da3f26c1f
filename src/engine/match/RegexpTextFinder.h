#pragma once
// The content handler for content tests and match builds with a regular
// expression: a plain finder whose hits are the matches of the pattern,
// compiled once per file. Whole words do not apply.

#include "engine/match/RegexpHandler.h"
#include "engine/match/TextFinder.h"

class CRegexpTextFinder : public CTextFinder, public CRegexpHandler {
public:
    // As CTextFinder; when the file opened, compiles the pattern (a rejected
    // pattern matches nothing) and returns true.
    bool Open() override;
    bool FindInBlock(TextBlock& block, BlockHits& hits) override { return FindHits(*this, block, hits); }
    size_t ContextNeeded() const override { return LookBehind(); }
    // A file whose bytes lack the literal that every match contains has no
    // match; any other is matched as usual.
    CByteScan* BytesScan() override;
    // A match may run far from the literal it contains.
    CByteScan* SkipScan() override { return nullptr; }
};
