#pragma once
// A matcher finds the hits of a search's text in a block of decoded text.
// It is compiled once for a run (CompileSearch) and shared by every thread
// of the run: Find is const, and what a search keeps between blocks lives
// in the scratch of the thread that calls it (one scratch per thread, made
// by NewScratch). A new way of matching is one class of this interface.
//
// Regular expressions keep their own compiled pattern in their handler
// (RegexpHandler.h), one per thread, compiled at the run's first file.

#include "engine/read/TextBlock.h"

#include <memory>
#include <string>

class ITextMatcher {
public:
    // What one thread's searches change; nothing a search leaves in it
    // matters to the next block but what the matcher documents.
    class IScratch {
    public:
        virtual ~IScratch() = default;
    };

    virtual ~ITextMatcher() = default;
    virtual std::unique_ptr<IScratch> NewScratch() const = 0;
    // Fills hits with the hits of block in text order (starting at or after
    // block.search_from, not overlapping) and sets block.resume; true when
    // there is a hit.
    virtual bool Find(TextBlock& block, BlockHits& hits, IScratch& scratch) const = 0;
    // Characters before a block's search start that Find needs in view.
    virtual size_t ContextNeeded() const { return 1; }
};

// The plain text (or the characters of hex bytes), with or without case,
// whole words or anywhere.
std::unique_ptr<const ITextMatcher> MakePlainMatcher(const std::wstring& text, bool caseSensitive, bool wholeWords);
