#pragma once
// What the content pass and the handlers exchange: a block of text to
// search, the hits found in it, and the hits of a whole file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// How a search comes to a place, which a regular expression's matches
// depend on: a search that starts there (the start of the text, the end of
// a hit) counts a place between a CR and its LF as a line start, one that
// passes on from earlier places without a match may pass over it; after an
// empty match only a non-empty one may start at the same place.
enum class SearchEntry { Start, AfterEmpty, PassingOn };

// The text carried from the previous block followed by a new segment of the
// file. Places before search_from were searched with the previous block and
// are there only as context (the character before a whole word, a regular
// expression's look-behind, the line start of an anchor).
struct TextBlock {
    const wchar_t* text = nullptr;
    size_t length = 0;
    size_t search_from = 0;
    SearchEntry search_entry = SearchEntry::Start;   // how the search comes to search_from
    bool at_end = false;   // no text of the file follows this block
    // Set by FindInBlock: every place before it is decided (a hit there has
    // been reported, or none can start there); the next block searches from
    // it. At least search_from and the end of the last hit; length at_end.
    size_t resume = 0;
    // Set with resume by a handler to which it matters: how the next block's
    // search comes to resume.
    SearchEntry resume_entry = SearchEntry::PassingOn;
};

// A hit inside a block: start index and length.
struct BlockHit {
    size_t start = 0;
    size_t length = 0;
};
using BlockHits = std::vector<BlockHit>;

// Text that a match build passed over without decoding it, because it
// cannot hold a hit: what the decoded text would have counted.
struct SkippedText {
    int64_t units = 0;        // UTF-16 units
    int64_t bytes = 0;
    int64_t line_feeds = 0;   // LF units among them
};

// A hit in a file, as collected by the content pass for BuildMatches.
struct TextHit {
    int64_t position = 0;       // character offset in the file's text (after the mark)
    int64_t byte_position = 0;  // byte offset in the file of its first character
    int line = 1;               // 1-based: LF units before it, plus one
    size_t length = 0;          // characters matched, a final CR LF included
    size_t shown_length = 0;    // the same without a final CR LF: what the preview marks
    std::wstring old_text;      // the characters matched, or as many as a record keeps
};
using TextHits = std::vector<TextHit>;
