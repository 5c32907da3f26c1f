// A match build passes over the blocks whose bytes show that no match lies
// there; its matches must be those of a build that decodes every block: the
// same lines, positions and context, on small files read in small blocks.

#include "engine/match/ContentPass.h"
#include "engine/read/TextFileReader.h"

#include "EncodeForTest.h"
#include "PassHelpers.h"
#include "TestTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every read after the first, which takes the sniffing block.
constexpr size_t kBlock = 64;

// The file offset of the boundary after read block k + 1.
constexpr size_t Boundary(size_t k)
{
    return CTextFileReader::kSniffBytes + k * kBlock;
}

struct Place {
    size_t at;             // byte offset in the file, the mark included
    std::wstring piece;
};

struct SkipCase {
    const char* name;
    TextEncoding encoding;
    bool mark;
    const wchar_t* lineEnd;
    const wchar_t* other;   // a character beyond ASCII in the filler, or null
    std::vector<Place> places;
    size_t size;            // bytes of the file: filler after the last place
    std::wstring pattern;
    bool caseSensitive;
    bool wholeWords;
    size_t hits;
    bool skips;             // the build passes over text at all
};

// The text of a case: filler lines, and each piece at its byte offset.
class CFixture {
public:
    explicit CFixture(const SkipCase& c) : m_case(c), m_bytes(c.mark ? MarkLengthOf(c.encoding) : 0) {}

    std::wstring Build()
    {
        for (const Place& place : m_case.places) {
            FillTo(place.at);
            Add(place.piece);
        }
        FillTo(m_case.size);
        return m_text;
    }

private:
    size_t Width(const std::wstring& piece) const { return EncodeForTest(m_case.encoding, piece).size(); }
    void Add(const std::wstring& piece)
    {
        m_text += piece;
        m_bytes += Width(piece);
    }
    // Words, line ends and the other character, padded with x to the offset.
    void FillTo(size_t at)
    {
        const std::wstring words[] = {L"lorem ", L"ipsum", m_case.lineEnd, L"dolor ", m_case.other ? m_case.other : L"",
                                      L"sit amet", m_case.lineEnd};
        for (size_t i = 0;; i = (i + 1) % std::size(words)) {
            if (m_bytes + Width(words[i]) > at) break;
            Add(words[i]);
        }
        while (m_bytes < at) Add(L"x");
        ASSERT_EQ(at, m_bytes) << "a piece cannot start at " << at;
    }

    const SkipCase& m_case;
    size_t m_bytes;
    std::wstring m_text;
};

const std::wstring kNul(1, L'\0');

const SkipCase kCases[] = {
    {"ANSI, LF: matches in the first block, across boundaries and at the end", ENCODING_ANSI, false, L"\n",
     L"\u00E9",
     {{0, L"needle"}, {Boundary(0) - 3, L"needle"}, {Boundary(5) - 1, L"needle"}, {Boundary(9) + 2, L"needle"},
      {Boundary(40) + 4, L"needle"}},
     Boundary(40) + 10, L"needle", true, false, 5, true},
    {"ANSI, CR LF split across blocks", ENCODING_ANSI, false, L"\r\n", L"\u00E9",
     {{Boundary(3) - 1, L"\r\n"}, {Boundary(3) + 20, L"needle"}, {Boundary(12) - 1, L"\r\n"},
      {Boundary(30) - 2, L"needle"}},
     Boundary(50), L"needle", true, false, 2, true},
    {"lone CR ends no line", ENCODING_ANSI, false, L"\r", nullptr,
     {{Boundary(2), L"needle"}, {Boundary(20) - 4, L"needle"}}, Boundary(30), L"needle", true, false, 2, true},
    {"UTF-8 with a mark, letters beyond ASCII, LF", ENCODING_UTF8, true, L"\n", L"\u00E9\U0001F600",
     {{3, L"needle"}, {Boundary(1) - 2, L"needle"}, {Boundary(7) - 5, L"needle"}, {Boundary(25) + 1, L"needle"}},
     Boundary(25) + 7, L"needle", true, false, 4, true},
    {"UTF-8 with a mark, CR LF split across blocks", ENCODING_UTF8, true, L"\r\n", L"\u00E9",
     {{Boundary(4) - 1, L"\r\n"}, {Boundary(6) - 3, L"needle"}, {Boundary(9) - 1, L"\r\n"},
      {Boundary(15), L"needle"}},
     Boundary(20), L"needle", true, false, 2, true},
    {"ASCII without a mark, UTF-8 from a later block on", ENCODING_UTF8, false, L"\n", nullptr,
     {{Boundary(2) - 3, L"needle"}, {Boundary(10), L"\u00E9"}, {Boundary(12) - 2, L"needle"}}, Boundary(20),
     L"needle", true, false, 2, true},
    {"UTF-16LE with a mark, CR LF, surrogate pairs", ENCODING_UTF16LE, true, L"\r\n", L"\U0001F600",
     {{2, L"needle"}, {Boundary(0) - 6, L"needle"}, {Boundary(5) - 2, L"\r\n"}, {Boundary(11) - 10, L"needle"},
      {Boundary(30) - 12, L"needle"}},
     Boundary(30), L"needle", true, false, 4, true},
    {"UTF-16BE with a mark, LF", ENCODING_UTF16BE, true, L"\n", L"\u00E9",
     {{Boundary(0) - 6, L"needle"}, {Boundary(8) - 4, L"needle"}, {Boundary(12), L"needle"}}, Boundary(20),
     L"needle", true, false, 3, true},
    {"UTF-16LE, case-insensitive with a letter that a sign beyond ASCII folds to: decoded throughout",
     ENCODING_UTF16LE, true, L"\n", nullptr, {{Boundary(3) - 4, L"SKY"}}, Boundary(8), L"sky", false, false, 1,
     false},
    {"many blocks without a match, one in the last", ENCODING_ANSI, false, L"\r\n", L"\u00E9",
     {{Boundary(2000) - 8, L"needle"}}, Boundary(2000), L"needle", true, false, 1, true},
    {"case-insensitive, UTF-8", ENCODING_UTF8, true, L"\n", L"\u00E9",
     {{Boundary(0) - 2, L"NEEDLE"}, {Boundary(6) - 4, L"nEeDlE"}}, Boundary(10), L"NeEdLe", false, false, 2, true},
    // The last one ends its block: whether it is a word waits for the next.
    {"whole words: a letter just before or after, across boundaries, one ending a block", ENCODING_ANSI, false,
     L"\n", nullptr,
     {{Boundary(4) - 4, L"xneedle"}, {Boundary(8) - 3, L" needle "}, {Boundary(12) - 3, L"needlex"},
      {Boundary(16) - 7, L"(needle)"}},
     Boundary(20), L"needle", true, true, 2, true},
    {"a NUL in a later block ends the build", ENCODING_ANSI, false, L"\n", nullptr,
     {{Boundary(2), L"needle"}, {Boundary(10), kNul}, {Boundary(15), L"needle"}}, Boundary(20), L"needle", true,
     false, 1, true},
};

void ExpectSameMatches(const FileFindMatches& expected, const FileFindMatches& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "match " << i);
        EXPECT_EQ(expected[i].line, actual[i].line);
        EXPECT_EQ(expected[i].position, actual[i].position);
        EXPECT_EQ(expected[i].text, actual[i].text);
        EXPECT_EQ(expected[i].ranges, actual[i].ranges);
    }
}

}  // namespace

TEST(ContentPassSkip, PassesOverBlocksWithoutAMatchAndGivesTheDecodedMatches)
{
    CTestTree folder;
    CPassRunner runner(StopBy::Flag);
    for (const SkipCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CFixture fixture(c);
        const std::wstring text = fixture.Build();
        const std::wstring path = folder.Path(L"skip.txt");
        WriteTestFile(path, c.mark ? WithMark(c.encoding, text) : EncodeForTest(c.encoding, text));
        const ContentPassParams params = PlainParams(path, c.pattern, c.caseSensitive, c.wholeWords);

        CDecodingFinder<CTextFinder> reference;
        reference.SetReadBlockBytes(kBlock);
        FileFindMatches expected;
        const bool expectedFound = runner.Build(reference, params, expected);
        EXPECT_EQ(0, reference.Reader().PassedOver().units);

        CTextFinder finder;
        finder.SetReadBlockBytes(kBlock);
        FileFindMatches actual;
        EXPECT_EQ(expectedFound, runner.Build(finder, params, actual));
        EXPECT_EQ(reference.ResultKind(), finder.ResultKind());
        EXPECT_EQ(c.hits, actual.size());
        ExpectSameMatches(expected, actual);
        // Most of each file lies between its matches.
        const SkippedText& passed = finder.Reader().PassedOver();
        if (c.skips)
            EXPECT_GT(passed.bytes, static_cast<int64_t>((c.size - CTextFileReader::kSniffBytes) / 2));
        else
            EXPECT_EQ(0, passed.bytes);
    }
}
