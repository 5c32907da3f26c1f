#pragma once
// The content pass that every content test, match build and replacement goes
// through: open the file through the handler, read it segment by segment,
// let the handler search (and, for a replacer, write) each block, collect
// the hits, close.

#include "engine/records/FindRecords.h"
#include "engine/match/TextFinder.h"

#include <cstdint>
#include <string>

struct ContentPassParams {
    std::wstring pattern;        // the text to find, as typed
    std::shared_ptr<const ITextMatcher> matcher;  // the run's, for plain text; may be null
    std::wstring path;
    bool unicode = false;
    bool case_sensitive = false;
    bool whole_words = false;
    uint32_t cap = 0;            // with a match vector: most matches to collect, 0 = all
    bool null_test = true;       // kept only for a handler that does not handle binary files
    bool binary = false;         // a hexadecimal search
};

// Without a match vector (the content test): true as soon as a block has a
// hit; false when there is none, when the file could not be read or when
// the pass was stopped. The caller then reads the handler's result (kind 0:
// simply no hit) and its stopped flag.
//
// With a match vector (a match build or a replacement): fills it with the
// matches, in file order, and returns true when it is not empty, neither an
// error nor a stop ended the pass and the handler's Close succeeded.
//
// The handler's stop request (its stop flag, else its stop event, which is
// then consumed) is tested before each block and sets the handler's stopped
// flag. A handler without a stop event fails with kind 4, reason 206. The
// caller holds whatever lock the run needs around the call.
bool ProcessFile(const ContentPassParams& params, FileFindMatches* matches, CTextFinder& handler);

// For tests: a probe called on the pass's thread before each block is
// handled (blocks count from 0), ahead of the stop test, so that a stop the
// probe asks for ends the pass at that very block: the moment "a file is
// being read or replaced" that a test can act in. Null, the default, calls
// nothing; the program itself never sets one.
using BlockProbe = void (*)(const CTextFinder& handler, size_t block);
void SetBlockProbe(BlockProbe probe);
