#pragma once
// What the matches view shows for one match list, built as plain text with
// the character ranges to format, so that the view is filled with one text
// and a few format calls, and the layout can be checked without a window.
//
// Line breaks are a single "\r", as the rich edit keeps them, so that every
// offset below is a character offset of the view.

#include "engine/records/FindRecords.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// How the characters of a span look.
enum class MatchesFormat { LineNumber, Highlight, StruckOut, Link };

struct MatchesSpan {
    int start = 0;
    int end = 0;   // one past the last character
    MatchesFormat format = MatchesFormat::Highlight;
};

struct MatchesContent {
    std::wstring text;
    std::vector<MatchesSpan> spans;
};

struct MatchesFill {
    // 0: every match, without the note that some are left out.
    size_t cap = 0;
    // A replace run: the old text struck out and the replacement after it.
    bool replace = false;
    std::wstring replace_text;
    // Not None: the list ended early for this reason, and the note says so.
    FindReason incomplete = FindReason::None;
};

// A match line as the view shows it: characters that cannot be shown become
// "?", and a context longer than kShownLineLimit is cut to a stretch around
// the match with "..." at each cut. Ranges are clipped to the shown text.
struct ShownMatchLine {
    std::wstring text;
    std::vector<std::pair<int, int>> ranges;   // (offset, length)
};

constexpr size_t kShownLineLimit = 400;

ShownMatchLine ShowableMatchLine(const FileFindMatch& match);

// The whole view: the notes first (the list ended early; the cap with the
// link that shows all), then one line per match, "number<TAB>text".
MatchesContent BuildMatchesContent(const FileFindMatches& matches, const MatchesFill& fill);
