/*
 * Checks how find results become the text and format spans that a matches view shows, and how a
 * file's text is turned into view text with its positions mapped along. Small helpers build a
 * match record and cut out the characters under a span, so expectations are written as words
 * rather than offsets. One group of cases runs a single line through the shortening, the next
 * builds whole lists with numbers, notes and replacements, and the last compares selections in a
 * text whose line feeds have grown.
 */
#include "page/FileViewText.h"
#include "page/MatchesText.h"

#include <gtest/gtest.h>

namespace {

// Ranges are pairs of start and length, counted in characters of the text: {2, 6} on "a needle..."
// covers positions 2 to 7.
FileFindMatch Match(int line, const std::wstring& text, std::vector<std::pair<int, int>> ranges)
{
    FileFindMatch match;
    match.line = line;
    match.text = text;
    match.ranges = std::move(ranges);
    return match;
}

// Spans hold a start and an end past the last character, unlike the start and length of a match's
// ranges, so the length has to be worked out here.
std::wstring Under(const MatchesContent& content, const MatchesSpan& span)
{
    return content.text.substr(static_cast<size_t>(span.start), static_cast<size_t>(span.end - span.start));
}

}  // namespace

TEST(ShowableMatchLine, CutsALongLineAroundTheMatchAndClipsItsRanges)
{
    struct Case { const char* label; FileFindMatch match; std::wstring text; std::vector<std::pair<int, int>> ranges; };
    std::wstring wide(2000, L'x');
    std::wstring withMatch = wide;
    withMatch.replace(1000, 6, L"needle");
    // The expected ranges count in the shown text, cut marks included. For the match in the middle
    // the cut starts at 940, 60 characters before the match, and the leading "..." adds 3: 1000 -
    // 940 + 3 = 63. A range {2, 500} on an 11-character text keeps 11 - 2 = 9.
    const Case cases[] = {
        {"short: as it is, a control character as ?", Match(1, L"a\x01needle...", {{2, 6}}),
         L"a?needle...", {{2, 6}}},
        {"a range past the text is clipped", Match(1, L"a needle...", {{2, 500}}), L"a needle...", {{2, 9}}},
        {"long, match in the middle: cut at both ends", Match(1, withMatch, {{1000, 6}}),
         L"..." + withMatch.substr(940, kShownLineLimit) + L"...", {{63, 6}}},
        {"long, match at the start: cut at the end only", Match(1, L"needle" + wide, {{0, 6}}),
         (L"needle" + wide).substr(0, kShownLineLimit) + L"...", {{0, 6}}},
        {"long, match at the end: cut at the start only", Match(1, wide + L"needle", {{2000, 6}}),
         L"..." + (wide + L"needle").substr(2006 - kShownLineLimit), {{3 + static_cast<int>(kShownLineLimit) - 6, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ShownMatchLine shown = ShowableMatchLine(c.match);
        EXPECT_EQ(c.text, shown.text);
        EXPECT_EQ(c.ranges, shown.ranges);
    }
}

TEST(BuildMatchesContent, ReplaceRangesFromTheLastSoInsertionsMoveNothingStillToCome)
{
    MatchesFill fill;
    fill.replace = true;
    fill.replace_text = L"pin";
    FileFindMatches matches = {Match(12, L"a needle needle...", {{2, 6}, {9, 6}})};
    MatchesContent content = BuildMatchesContent(matches, fill);
    // The new text goes in at 15 and then at 8. The other way round, the first "pin" would push
    // the second match from 9 to 12 and its range would point at the wrong characters.
    EXPECT_EQ(L"12\ta needlepin needlepin...\r", content.text);
    std::vector<std::wstring> struck;
    std::vector<std::wstring> yellow;
    for (const MatchesSpan& span : content.spans) {
        if (span.format == MatchesFormat::StruckOut)
            struck.push_back(Under(content, span));
        // The highlight runs over the old text and the new one together, while the strike-out ends
        // with the old text, so the two spans overlap.
        if (span.format == MatchesFormat::Highlight)
            yellow.push_back(Under(content, span));
        if (span.format == MatchesFormat::LineNumber) {
            EXPECT_EQ(L"12", Under(content, span));
        }
    }
    EXPECT_EQ((std::vector<std::wstring>{L"needle", L"needle"}), struck);
    EXPECT_EQ((std::vector<std::wstring>{L"needlepin", L"needlepin"}), yellow);
}

TEST(BuildMatchesContent, EachMatchShowsItsOwnNewText)
{
    MatchesFill fill;
    fill.replace = true;
    fill.replace_text = L"[$1]";
    FileFindMatches matches = {Match(1, L"a needle...", {{2, 6}}), Match(2, L"a noodle...", {{2, 6}}),
                               Match(3, L"a nil...", {{2, 3}})};
    // The record's own new text wins over the replacement in the fill. The third match is left
    // without one and gets "[$1]" literally, with nothing put in for the $1.
    matches[0].new_text = L"[ee]";
    matches[1].new_text = L"[oo]";
    // Without a text of its own (a stored list): the replacement as typed.
    MatchesContent content = BuildMatchesContent(matches, fill);
    EXPECT_EQ(L"1\ta needle[ee]...\r2\ta noodle[oo]...\r3\ta nil[$1]...\r", content.text);
}

// The context holds only the beginning of a long match: the old text comes
// from the record, whole, or its beginning and the cut mark, struck out; the
// replacement follows it, never the middle of the match.
TEST(BuildMatchesContent, AMatchPastItsContextShowsItsOldTextFromTheRecord)
{
    MatchesFill fill;
    fill.replace = true;
    fill.replace_text = L"z";
    FileFindMatch longer = Match(1, L"a " + std::wstring(20, L'x') + L"...", {{2, 30}});
    // The range ends at 2 + 30 = 32, past the 25 characters of the context, which makes the record
    // the source. Its line break is counted in old_length, yet is expected neither in the shown
    // line nor under the strike-out.
    longer.old_text = std::wstring(30, L'x') + L"\r\n";
    longer.old_length = 32;
    FileFindMatch cut = Match(2, L"b " + std::wstring(20, L'y') + L"...", {{2, 5000}});
    cut.old_text = std::wstring(kOldTextKept, L'y');
    // A length above what old_text holds tells that the old text was cut, hence the "..." that is
    // struck out with it.
    cut.old_length = 5000;
    FileFindMatch inside = Match(3, L"c needle d...", {{2, 6}});
    inside.old_text = L"needle";
    inside.old_length = 6;
    MatchesContent content = BuildMatchesContent({longer, cut, inside}, fill);
    EXPECT_EQ(L"1\ta " + std::wstring(30, L'x') + L"z...\r2\tb " + std::wstring(200, L'y') + L"...z...\r3\tc needlez d...\r",
              content.text);
    std::vector<std::wstring> struck;
    for (const MatchesSpan& span : content.spans)
        if (span.format == MatchesFormat::StruckOut) struck.push_back(Under(content, span));
    EXPECT_EQ((std::vector<std::wstring>{std::wstring(30, L'x'), std::wstring(200, L'y') + L"...", L"needle"}), struck);
}

TEST(BuildMatchesContent, NotesComeFirstWithTheLinkOnItsOwnWords)
{
    MatchesFill fill;
    // Three matches against a cap of two give one note, the incomplete reason gives the other.
    fill.cap = 2;
    fill.incomplete = FindReason::ErrorRead;
    FileFindMatches matches(3, Match(1, L"needle...", {{0, 6}}));
    MatchesContent content = BuildMatchesContent(matches, fill);
    size_t lines = 0;
    for (wchar_t c : content.text)
        lines += c == L'\r';
    EXPECT_EQ(4u, lines);   // the two notes and the first two matches
    size_t links = 0;
    for (const MatchesSpan& span : content.spans)
        links += span.format == MatchesFormat::Link;
    EXPECT_EQ(1u, links);
}

TEST(FileViewText, BreaksBareLineFeedsAndMapsPositionsPastThem)
{
    // Position and length count in the file's text. In the first case the line feed at 2 becomes
    // two characters, so the match at 6 is selected from 7 to 13.
    struct Case { const wchar_t* file; const wchar_t* view; int position; int length; const wchar_t* selected; };
    const Case cases[] = {
        {L"ab\ncd needle\n", L"ab\r\ncd needle\r\n", 6, 6, L"needle"},
        {L"ab\r\ncd needle\r\n", L"ab\r\ncd needle\r\n", 7, 6, L"needle"},    // CR LF: nothing moves
        {L"\n\n\nneedle", L"\r\n\r\n\r\nneedle", 3, 6, L"needle"},
        {L"a\x01" L"b\nneedle", L"a?b\r\nneedle", 4, 6, L"needle"},            // a control character shows as ?
        {L"x\ny\n", L"x\r\ny\r\n", 1, 1, L"\r\n"},                          // a match on the line feed itself
        {L"needle", L"needle", 0, 6, L"needle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position);
        CFileViewText text;
        text.Assign(c.file);
        EXPECT_EQ(std::wstring(c.view), text.Text());
        int start = text.ViewPosition(c.position);
        // The end is mapped by itself instead of adding the length to the start, because a match
        // may contain a line feed: for "x\ny\n" the range 1 to 2 becomes 1 to 3, both characters
        // of the break.
        int end = text.ViewPosition(c.position + c.length);
        EXPECT_EQ(std::wstring(c.selected), text.Text().substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
    }
}
