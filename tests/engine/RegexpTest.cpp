#include "engine/match/RegexpHandler.h"
#include "engine/match/RegexpTextFinder.h"
#include "engine/replace/RegexpTextReplacer.h"

#include "EncodeForTest.h"
#include "PassHelpers.h"
#include "TestTree.h"

#include <gtest/gtest.h>
#include <pcre2.h>

#include <memory>
#include <random>

namespace {

// The hits of the pattern over text taken as one whole block, as "start:length".
std::string WholeTextHits(const std::wstring& text, const std::wstring& pattern, bool caseSensitive,
                          BlockHits* out = nullptr)
{
    CRegexpHandler handler;
    handler.Compile(pattern, caseSensitive);
    const BlockHits hits = WholeBlockHits(handler, text);
    std::string listed;
    for (const BlockHit& h : hits) listed += (listed.empty() ? "" : " ") + std::to_string(h.start) + ":" + std::to_string(h.length);
    if (out) *out = hits;
    return listed;
}

// The non-empty matches as PCRE2's own global loop finds them: after an
// empty match the same place is tried anchored for a non-empty one first.
std::string ReferenceHits(const std::wstring& text, const std::wstring& pattern, bool caseSensitive)
{
    int error = 0;
    PCRE2_SIZE offset = 0;
    const uint32_t options = PCRE2_UTF | PCRE2_MULTILINE | (caseSensitive ? 0 : PCRE2_CASELESS);
    std::unique_ptr<pcre2_code, void (*)(pcre2_code*)> code(
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error, &offset,
                      nullptr),
        pcre2_code_free);
    std::unique_ptr<pcre2_match_data, void (*)(pcre2_match_data*)> data(
        pcre2_match_data_create_from_pattern(code.get(), nullptr), pcre2_match_data_free);
    const auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    std::string listed;
    size_t p = 0;
    uint32_t flags = 0;
    while (p <= text.size()) {
        const int rc = pcre2_match(code.get(), subject, text.size(), p, flags, data.get(), nullptr);
        if (rc < 0) {
            if (flags == 0) break;
            flags = 0;
            ++p;   // the test texts hold no surrogate pairs
            continue;
        }
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
        if (ovector[1] > ovector[0])
            listed += (listed.empty() ? "" : " ") + std::to_string(ovector[0]) + ":" +
                      std::to_string(ovector[1] - ovector[0]);
        p = ovector[1];
        flags = ovector[1] == ovector[0] ? PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED : 0;
    }
    return listed;
}

}  // namespace

TEST(Regexp, LazyPatternGetsItsNonEmptyMatchAfterAnEmptyOne)
{
    struct Case { const wchar_t* pattern; const wchar_t* text; bool caseSensitive; const char* hits; };
    const Case cases[] = {
        {L"\\(*?", L"x((y", true, "1:1 2:1"},
        {L"\u03C9*?", L"a\u03C9\u03C9", true, "1:1 2:1"},
        {L"\u043A{0,2}?", L"\u043A\u043A\u043A", true, "0:1 1:1 2:1"},
        {L"(K|[\u03B1-\u03C9])??", L"k\u0391x\u212A", false, "0:1 1:1 3:1"},
        {L"x*", L"xxab", true, "0:2"},       // a greedy pattern keeps its one match
        {L"\\d*?", L"ab12", true, "2:1 3:1"},
        {L"(?=a)|a", L"aa", true, "0:1 1:1"},  // empty look-ahead first, then the a itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern: " << testing::PrintToString(std::wstring(c.pattern)));
        EXPECT_EQ(c.hits, ReferenceHits(c.text, c.pattern, c.caseSensitive));
        EXPECT_EQ(c.hits, WholeTextHits(c.text, c.pattern, c.caseSensitive));
    }
}

TEST(Regexp, MatchesOfOneBlock)
{
    struct Case { const char* name; const wchar_t* pattern; const wchar_t* text; bool caseSensitive; const char* hits; };
    const Case cases[] = {
        {"digits", L"\\d+", L"12 ab 345", true, "0:2 6:3"},
        {"an empty match goes one further", L"x*", L"xxab", true, "0:2"},
        {"empty matches before the digits", L"\\d*", L"ab12", true, "2:2"},
        {"optional letter, any case", L"colou?r", L"COLOR Colour", false, "0:5 6:6"},
        // Compiled as typed: \D stays "not a digit" without case.
        {"\\D without case", L"\\D+", L"12ab", false, "2:2"},
        {"\\W without case", L"\\W", L"aB-c", false, "2:1"},
        {"\\S without case", L"\\S+", L"ab  C", false, "0:2 4:1"},
        {"letters beyond ASCII without case", L"\u00E9t\u00C9", L"\u00C9T\u00E9", false, "0:3"},
        {"^ at every line start", L"^foo", L"foo\r\nxfoo\nfoo", true, "0:3 10:3"},
        {"$ at every line end", L"\\w$", L"ab\r\ncd\nef", true, "1:1 5:1 8:1"},
        {"dot stops at line ends", L"b.*", L"abc\r\nbd", true, "1:2 5:2"},
        {"invalid pattern matches nothing", L"a(b", L"a(b ab", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.hits, WholeTextHits(c.text, c.pattern, c.caseSensitive));
    }
}

TEST(Regexp, CheckPatternGivesTheEngineMessageAndOffset)
{
    RegexPatternError error;
    EXPECT_TRUE(CRegexpHandler::CheckPattern(L"colou?r", false, error));
    EXPECT_FALSE(CRegexpHandler::CheckPattern(L"ab(cd", true, error));
    EXPECT_FALSE(error.message.empty());
    EXPECT_EQ(5u, error.offset);
    EXPECT_FALSE(CRegexpHandler::CheckPattern(L"a\\Cb", true, error));  // \C is never allowed
}

namespace {

std::wstring RegexText(unsigned seed, const wchar_t* lineEnd)
{
    std::mt19937 random(seed);
    static const wchar_t alphabet[] = L"ab cNd\u00E9e12";
    std::wstring text;
    while (text.size() < 450000) {
        // Now and then a line longer than a read block and than the regex view.
        const size_t length = random() % 60 == 0 ? 140000 : random() % 120;
        for (size_t i = 0; i < length; ++i) text += alphabet[random() % (std::size(alphabet) - 1)];
        text += lineEnd;
    }
    return text;
}

}  // namespace

// Whatever the blocks, the hits of a file are those of the pattern over the
// whole text: none lost across a boundary, none twice from the carried text.
TEST(Regexp, FileHitsEqualAWholeTextMatch)
{
    const wchar_t* const patterns[] = {
        L"N\\w*d", L"^[a-e]{3}", L"\\d$", L"\\bab\\b", L"(?<=e)\\d+", L"a[^N]{0,3000}?N", L"c\\s+N", L"N??",
    };
    CTestTree folder;
    CPassRunner runner(StopBy::Flag);
    unsigned seed = 21;
    const TextEncoding encodings[] = {ENCODING_UTF8, ENCODING_UTF16BE};
    for (TextEncoding encoding : encodings) {
        for (const wchar_t* lineEnd : {L"\r\n", L"\n"}) {
            SCOPED_TRACE(testing::Message() << "encoding " << encoding << (lineEnd[0] == L'\r' ? ", CR LF" : ", LF"));
            const std::wstring text = RegexText(seed++, lineEnd);
            const std::wstring path = folder.Path(L"re.txt");
            WriteTestFile(path, WithMark(encoding, text));
            for (const wchar_t* pattern : patterns) {
                SCOPED_TRACE(testing::Message() << "pattern " << pattern);
                BlockHits expected;
                WholeTextHits(text, pattern, true, &expected);
                CRegexpTextFinder finder;
                finder.SetReadBlockBytes(kTestBlockBytes);
                FileFindMatches matches;
                ContentPassParams params = PlainParams(path, pattern);
                EXPECT_EQ(!expected.empty(), runner.Build(finder, params, matches));
                ASSERT_EQ(expected.size(), matches.size());
                for (size_t i = 0; i < expected.size(); ++i) {
                    ASSERT_EQ(static_cast<int>(expected[i].start), matches[i].position) << "hit " << i;
                    ASSERT_EQ(static_cast<int>(expected[i].length), matches[i].ranges.at(0).second) << "hit " << i;
                }
            }
        }
    }
}

class RegexpFileTest : public testing::Test {
protected:
    std::wstring Write(const std::string& bytes)
    {
        const std::wstring path = m_folder.Path(L"a.txt");
        WriteTestFile(path, bytes);
        return path;
    }

    CTestTree m_folder;
    CPassRunner m_runner;
};

TEST_F(RegexpFileTest, ReplacementIsLiteralAndEqualsAWholeTextReplacement)
{
    const std::wstring text = RegexText(5, L"\r\n");
    const std::wstring path = Write(WithMark(ENCODING_UTF8, text));
    BlockHits hits;
    WholeTextHits(text, L"(N)\\w*d", true, &hits);
    std::wstring expected = text;
    for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) expected.replace(hit->start, hit->length, L"$1");
    CRegexpTextReplacer replacer;
    replacer.SetReadBlockBytes(kTestBlockBytes);
    replacer.SetReplacement(L"$1");
    FileFindMatches matches;
    ASSERT_TRUE(m_runner.Build(replacer, PlainParams(path, L"(N)\\w*d"), matches));
    EXPECT_EQ(hits.size(), matches.size());
    EXPECT_EQ(WithMark(ENCODING_UTF8, expected), ReadTestFile(path));
}

// (a+)+\d backtracks exponentially on lines of a's: the file is an error of
// its own, never "not found", and a replacement leaves it untouched.
TEST_F(RegexpFileTest, PatternTooComplexForTheFileIsAnErrorAndLeavesItUntouched)
{
    std::string bytes;
    for (int i = 0; i < 200; ++i) bytes += std::string(30, 'a') + "\r\n";
    const std::wstring path = Write(bytes);
    CRegexpTextFinder finder;
    EXPECT_FALSE(m_runner.Test(finder, PlainParams(path, L"(a+)+\\d")));
    EXPECT_EQ(FindResultKind::Error, finder.ResultKind());
    EXPECT_EQ(FindReason::ErrorRegexTooComplex, finder.ResultReason());

    CRegexpTextReplacer replacer;
    replacer.SetReplacement(L"x");
    FileFindMatches matches;
    EXPECT_FALSE(m_runner.Build(replacer, PlainParams(path, L"(a+)+\\d"), matches));
    EXPECT_EQ(bytes, ReadTestFile(path));
    EXPECT_EQ(L"a.txt", m_folder.Listing());
}

// Lines of 18 a's stay under the backtracking limit at every start but take
// many seconds in all: a stop request must end the match loop itself.
TEST(Regexp, StopRequestEndsALongMatchLoop)
{
    std::wstring text;
    while (text.size() < 200000) text += std::wstring(18, L'a') + L"\r\n";
    CRegexpHandler handler;
    ASSERT_TRUE(handler.Compile(L"(a+)+\\d", true));
    CKernelHandle stop(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
    ::SetEvent(stop.Get());
    TextBlock block;
    block.text = text.data();
    block.length = text.size();
    block.at_end = true;
    BlockHits hits;
    EXPECT_EQ(CRegexpHandler::MatchStatus::Stopped, handler.MatchBlock(block, hits, stop.Get()));
}

// A long repetition needs more backtracking room than the JIT stack holds:
// the match is retried without JIT and found, not reported as an error.
TEST(Regexp, RepetitionBeyondTheJitStackIsStillMatched)
{
    std::wstring text;
    for (int i = 0; i < 60000; ++i) text += L"ab";
    text += L"c";
    EXPECT_EQ("0:" + std::to_string(text.size()), WholeTextHits(text, L"(a|b)*c", true));
}

// A match that ends with its line's CR LF is marked without it, and the
// positions of a replace run shift by the whole match.
TEST_F(RegexpFileTest, MatchThroughALineEnd)
{
    const std::wstring path = Write("ab\r\nab\r\nab");
    CRegexpTextReplacer replacer;
    replacer.SetReplacement(L"Z");
    FileFindMatches matches;
    ASSERT_TRUE(m_runner.Build(replacer, PlainParams(path, L"ab\\r\\n"), matches));
    ASSERT_EQ(2u, matches.size());
    EXPECT_EQ(0, matches[0].position);
    EXPECT_EQ(1, matches[1].position);
    EXPECT_EQ(2, matches[1].line);
    EXPECT_EQ(2, matches[1].ranges.at(0).second);
    EXPECT_EQ(L"ab\r\n", matches[1].old_text);
    EXPECT_EQ(4, matches[1].old_length);
    EXPECT_EQ("ZZab", ReadTestFile(path));
}

// The context of a match holds 120 bytes after its start: a match longer
// than that still carries its whole old text, in every encoding; one longer
// than a record keeps carries its beginning and its length.
TEST_F(RegexpFileTest, MatchRecordsCarryTheWholeOldText)
{
    std::wstring name;
    while (name.size() < 150) name += L"identifier_";
    const std::wstring text = L"a\r\nx = " + name + L" + 1\r\n" + std::wstring(5000, L'y') + L"\r\n";
    for (TextEncoding encoding : {ENCODING_UTF8, ENCODING_UTF16LE, ENCODING_UTF32LE}) {
        SCOPED_TRACE(testing::Message() << "encoding " << encoding);
        const std::wstring path = Write(WithMark(encoding, text));
        CRegexpTextReplacer replacer;
        replacer.SetReplacement(L"z");
        replacer.SetDryRun(true);
        FileFindMatches matches;
        ASSERT_TRUE(m_runner.Build(replacer, PlainParams(path, L"x = \\w+|y+\\r\\n"), matches));
        ASSERT_EQ(2u, matches.size());
        const FileFindMatch& whole = matches[0];
        EXPECT_EQ(L"x = " + name, whole.old_text);
        EXPECT_EQ(static_cast<int>(name.size() + 4), whole.old_length);
        EXPECT_FALSE(whole.OldTextCut());
        EXPECT_EQ(whole.old_length, whole.ranges.at(0).second);
        EXPECT_LT(whole.text.size(), whole.ranges[0].first + name.size()) << "the context holds all of the match";
        const FileFindMatch& cut = matches[1];
        EXPECT_EQ(std::wstring(kOldTextKept, L'y'), cut.old_text);
        EXPECT_EQ(5002, cut.old_length);
        EXPECT_TRUE(cut.OldTextCut());
        EXPECT_EQ(5000, cut.ranges.at(0).second);
        EXPECT_EQ(WithMark(encoding, text), ReadTestFile(path));
    }
}
