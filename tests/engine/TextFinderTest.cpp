/*
 * Checks searching at three levels: a finder on a single block of text, the context line shown for
 * a match, and whole passes over real files. The file tests write a file into a temporary tree and
 * send a finder over it through a pass runner, either to test for a hit or to build the list of
 * matches. After a pass the finder itself holds the outcome, so its result kind and reason are
 * read before the next pass changes them. The last tests cover result records without a search.
 */
#include "engine/match/BuildMatches.h"
#include "engine/match/RegexpTextFinder.h"
#include "engine/match/TextFinder.h"

#include "EncodeForTest.h"
#include "PassHelpers.h"
#include "TestTree.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The hits of one block searched on its own, as "start:length" pairs.
std::string HitsInBlock(const std::wstring& text, const std::wstring& pattern, bool caseSensitive,
                        bool wholeWords)
{
    CTextFinder finder;
    HandlerRunInputs inputs;
    inputs.pattern = pattern;
    inputs.case_sensitive = caseSensitive;
    inputs.whole_words = wholeWords;
    finder.BeginRun(inputs);
    TextBlock block;
    block.text = text.data();
    block.length = text.size();
    // The block is declared to be the end of the text, so a hit that touches its last character
    // can be judged as a whole word without waiting for the next character.
    block.at_end = true;
    BlockHits hits;
    finder.FindInBlock(block, hits);
    std::string out;
    for (const BlockHit& h : hits) out += (out.empty() ? "" : " ") + std::to_string(h.start) + ":" + std::to_string(h.length);
    return out;
}

}  // namespace

// After a hit the search goes on behind it: "aa" in "aaaa" is found at 0 and 2, not at 1. With
// whole words, the characters on both sides decide. In "a123" the letter before the digits rules
// the hit out, while "foo" before an underscore counts.
TEST(TextFinder, FindsNonOverlappingLeftmostHits)
{
    struct Case { const wchar_t* text; const wchar_t* pattern; bool caseSensitive; bool wholeWords; const char* hits; };
    const Case cases[] = {
        {L"aaab", L"aab", true, false, "1:3"},
        {L"aaaa", L"aa", true, false, "0:2 2:2"},
        {L"", L"a", true, false, ""},
        {L"abc", L"", true, false, ""},                       // an empty needle finds nothing
        {L"foobar foo", L"foo", true, true, "7:3"},
        {L"foo_bar (foo)", L"foo", true, true, "0:3 9:3"},    // underscore and brackets are no letters
        {L"a123", L"123", true, true, ""},
        {L"x foo", L"foo", true, true, "2:3"},                // a whole word at the end of the text
        {L"CAF\u00C9 caf\u00E9", L"caf\u00E9", false, false, "0:4 5:4"},  // letters beyond ASCII
        {L"Colour", L"colour", true, false, ""},
        {L"\u00E9t\u00E9x", L"\u00E9t\u00E9", true, true, ""},   // é is a letter for whole words
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern \"" << c.pattern << "\" in \"" << c.text << "\"");
        EXPECT_EQ(c.hits, HitsInBlock(c.text, c.pattern, c.caseSensitive, c.wholeWords));
    }
}

// The offset is the place of the match within the returned context. From "one two three four "
// only "four " is kept, so the match starts at 5. A carriage return and line feed become two
// spaces, one for each character, which keeps the offsets in step with the text.
TEST(MatchContext, ShowsAboutOneWordBeforeTheMatch)
{
    struct Case { const wchar_t* before; const wchar_t* after; const wchar_t* context; int offset; };
    const Case cases[] = {
        {L"", L"needle rest", L"needle rest...", 0},                          // start of the file
        {L"one two three four ", L"needle", L"four needle...", 5},
        {L"xx", L"needle\r\nnext\tline", L"xxneedle  next line...", 2},       // line ends and tabs as spaces
        {L"a b", L"needle\rx", L"a bneedle\rx...", 3},                        // a lone CR stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "before \"" << c.before << "\"");
        // Starting from -1 shows that the call sets the offset even where the right answer is 0.
        int offset = -1;
        EXPECT_EQ(c.context, MatchContext(c.before, c.after, offset));
        EXPECT_EQ(c.offset, offset);
    }
}

// The passes in a test share one finder, so the tests also show that nothing from an earlier pass,
// such as an error or a stop, leaks into the next.
class ContentPassTest : public testing::Test {
protected:
    // Each call overwrites the same file, so a path returned earlier leads to the new bytes. A
    // pass has to run before the next Write.
    std::wstring Write(const std::string& bytes)
    {
        const std::wstring path = m_folder.Path(L"file.txt");
        WriteTestFile(path, bytes);
        return path;
    }

    // Members are destroyed in reverse order, so the folder outlives the runner and the finder
    // that work on its files.
    CTestTree m_folder;
    CPassRunner m_runner;
    CTextFinder m_finder;
};

TEST_F(ContentPassTest, FindsTextInEveryEncodingWithAndWithoutMark)
{
    struct Case { const char* name; std::string bytes; bool found; };
    const std::wstring text = L"first line\r\nsecond caf\u00E9 line\r\n";
    const Case cases[] = {
        {"ANSI", EncodeForTest(ENCODING_ANSI, text), true},
        {"UTF-8 with mark", WithMark(ENCODING_UTF8, text), true},
        {"UTF-8 without mark", EncodeForTest(ENCODING_UTF8, text), true},
        {"UTF-16LE with mark", WithMark(ENCODING_UTF16LE, text), true},
        {"UTF-16BE with mark", WithMark(ENCODING_UTF16BE, text), true},
        {"UTF-32LE with mark", WithMark(ENCODING_UTF32LE, text), true},
        {"UTF-32BE with mark", WithMark(ENCODING_UTF32BE, text), true},
        // Not valid UTF-8: read through the ANSI code page, where é is one byte.
        {"UTF-8 without mark, then an invalid byte", EncodeForTest(ENCODING_UTF8, text) + "\xE9", false},
        // Without a mark UTF-16 reads as ANSI, with a NUL in every second byte.
        {"UTF-16LE without mark", EncodeForTest(ENCODING_UTF16LE, text), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileFindMatches matches;
        EXPECT_EQ(c.found, m_runner.Build(m_finder, PlainParams(Write(c.bytes), L"caf\u00E9"), matches));
        if (c.found) {
            ASSERT_EQ(1u, matches.size());
            EXPECT_EQ(2, matches[0].line);
            // "first line" and its line end take 12 characters and "second " takes 7, which makes
            // 19. The position is counted from the start of the text, not of the line, and is the
            // same whether a character takes one, two or four bytes.
            EXPECT_EQ(19, matches[0].position);  // characters, counted after the mark
            EXPECT_EQ(L"line  second caf\u00E9 line  ...", matches[0].text);  // the head keeps one word
        }
    }
}

// Without case, plain and regular-expression search alike find every member
// of a group of letters that Unicode's simple case folding makes one, by
// each member, in a file of each kind (bytes decide a UTF-8 file where they
// can, a UTF-16 file is decoded); the Turkish i forms stay apart.
TEST_F(ContentPassTest, WithoutCaseEveryLetterMeetsEveryFormOfIt)
{
    // For a group with same set, every member is searched for in a text holding every member,
    // itself included: three sigmas give 9 pairs, each in two encodings and with both finders.
    struct Group { const char* name; std::vector<std::wstring> members; bool same; };
    const Group groups[] = {
        {"sigma", {L"\u03C2", L"\u03C3", L"\u03A3"}, true},
        {"Sisyphus", {L"\u03A3\u03AF\u03C3\u03C5\u03C6\u03BF\u03C2", L"\u03A3\u038A\u03A3\u03A5\u03A6\u039F\u03A3"}, true},
        {"sharp s", {L"\u00DF", L"\u1E9E"}, true},
        {"Kelvin sign", {L"K", L"k", L"\u212A"}, true},
        {"Kelvin sign in a word", {L"kelvin", L"\u212AELVIN"}, true},
        {"Angstrom sign", {L"\u00C5", L"\u00E5", L"\u212B"}, true},
        {"Ohm sign", {L"\u03A9", L"\u03C9", L"\u2126"}, true},
        {"long s", {L"\u017F", L"s", L"S"}, true},
        {"long s in a word", {L"pm_suspend", L"PM_\u017FU\u017FPEND"}, true},
        {"micro sign", {L"\u00B5", L"\u03BC", L"\u039C"}, true},
        {"title-case digraph", {L"\u01C5", L"\u01C6", L"\u01C4"}, true},
        {"Deseret, beyond the basic plane", {L"\U00010400", L"\U00010428"}, true},
        {"dotted capital I", {L"\u0130", L"i"}, false},
        {"dotted capital I and I", {L"\u0130", L"I"}, false},
        {"dotless i", {L"\u0131", L"i"}, false},
        {"dotless i and I", {L"\u0131", L"I"}, false},
    };
    const TextEncoding encodings[] = {ENCODING_UTF8, ENCODING_UTF16LE};
    for (const Group& g : groups) {
        for (const std::wstring& needle : g.members) {
            for (const std::wstring& form : g.members) {
                // In a group that must stay apart, a needle would still find itself, so that pair
                // is left out.
                if (!g.same && needle == form) continue;
                for (TextEncoding encoding : encodings) {
                    SCOPED_TRACE(testing::Message() << g.name << ", needle " << testing::PrintToString(needle)
                                                    << ", text " << testing::PrintToString(form) << ", encoding "
                                                    << encoding);
                    const std::wstring text = L"x " + form + L" y\r\n";
                    // UTF-8 goes without a mark and has to be recognised by its content. UTF-16
                    // needs the mark, or it would be read as ANSI.
                    const std::wstring path = Write(encoding == ENCODING_UTF8 ? EncodeForTest(encoding, text)
                                                                                : WithMark(encoding, text));
                    EXPECT_EQ(g.same, m_runner.Test(m_finder, PlainParams(path, needle, false)));
                    CRegexpTextFinder regex;
                    EXPECT_EQ(g.same, m_runner.Test(regex, PlainParams(path, needle, false)));
                }
            }
        }
    }
}

TEST_F(ContentPassTest, HexSearchMeetsTheBytesOfAFileWithoutMark)
{
    // caf\xC3\xA9 is valid UTF-8, but a hexadecimal search compares bytes: the
    // pattern is those bytes through the ANSI code page, and so is the file.
    const std::wstring path = Write("caf\xC3\xA9");
    std::wstring bytesAsText;
    // Each byte is converted alone, so C3 and A9 give one character each instead of being joined
    // into é.
    for (const char* b = "\xC3\xA9"; *b; ++b) {
        wchar_t c = 0;
        ::MultiByteToWideChar(CP_ACP, 0, b, 1, &c, 1);
        bytesAsText += c;
    }
    ContentPassParams params = PlainParams(path, bytesAsText);
    params.binary = true;
    EXPECT_TRUE(m_runner.Test(m_finder, params));
    // With the binary flag off, the same file is recognised as UTF-8 and its text holds é, so the
    // two separate characters are not in it.
    params.binary = false;
    EXPECT_FALSE(m_runner.Test(m_finder, params));
}

// The line that holds the NUL is given up as a whole: "beta" stands before the NUL on its line and
// is still not found. "alpha" is on an earlier line, so its hit counts and the file is not
// reported as skipped.
TEST_F(ContentPassTest, NulCharacterSkipsTheFileUnlessFoundBefore)
{
    struct Case { const char* name; const wchar_t* pattern; bool nullTest; bool found; FindResultKind kind; };
    const Case cases[] = {
        {"hit before the NUL line", L"alpha", true, true, FindResultKind::None},
        {"hit after the NUL", L"omega", true, false, FindResultKind::Skipped},
        {"hit on the NUL line", L"beta", true, false, FindResultKind::Skipped},
        {"NUL test off", L"omega", false, true, FindResultKind::None},
    };
    // The explicit length of 24 (7 + 10 + 7 bytes) keeps the NUL and what follows; without it the
    // string would end after "beta ".
    const std::wstring path = Write(std::string("alpha\r\nbeta \0 x\r\nomega\r\n", 24));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentPassParams params = PlainParams(path, c.pattern);
        params.null_test = c.nullTest;
        EXPECT_EQ(c.found, m_runner.Test(m_finder, params));
        EXPECT_EQ(c.kind, m_finder.ResultKind());
        if (c.kind != FindResultKind::None) {
            EXPECT_EQ(FindReason::SkippedNullCharacter, m_finder.ResultReason());
        }
    }
}

TEST_F(ContentPassTest, ReportsOpenErrorsAndAMissingStopEvent)
{
    EXPECT_FALSE(m_runner.Test(m_finder, PlainParams(m_folder.Path(L"missing.txt"), L"x")));
    EXPECT_EQ(FindResultKind::Error, m_finder.ResultKind());
    EXPECT_EQ(FindReason::ErrorOpen, m_finder.ResultReason());

    CTextFinder unprepared;
    // ProcessFile is called directly because the runner brings a stop event of its own. The file
    // does hold the needle, so the internal error comes from the null event and not from a search
    // without hits.
    EXPECT_FALSE(ProcessFile(PlainParams(Write("x"), L"x"), nullptr, unprepared));
    EXPECT_EQ(FindResultKind::Error, unprepared.ResultKind());
    EXPECT_EQ(FindReason::ErrorInternal, unprepared.ResultReason());

    EXPECT_FALSE(m_runner.Test(m_finder, PlainParams(Write(""), L"x")));  // an empty file
    // Finding nothing is no error, and the open error from the first pass must be gone from the
    // same finder.
    EXPECT_EQ(FindResultKind::None, m_finder.ResultKind());
}

TEST_F(ContentPassTest, StopRequestEndsThePassAndIsConsumed)
{
    const std::wstring path = Write("needle");
    ::SetEvent(m_runner.StopEvent());
    EXPECT_FALSE(m_runner.Test(m_finder, PlainParams(path, L"needle")));
    EXPECT_TRUE(m_finder.IsStopped());
    // A wait of zero only asks for the state. The pass has to leave the event unsignalled, or the
    // next pass would stop at once.
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), ::WaitForSingleObject(m_runner.StopEvent(), 0));
    EXPECT_TRUE(m_runner.Test(m_finder, PlainParams(path, L"needle")));  // the next pass runs
    EXPECT_FALSE(m_finder.IsStopped());
}

TEST_F(ContentPassTest, LineNumbersCountLfAndCrLfButNotALoneCr)
{
    const std::wstring path = Write("x\r\nx\nx\rx\n\nx");
    FileFindMatches matches;
    ASSERT_TRUE(m_runner.Build(m_finder, PlainParams(path, L"x"), matches));
    std::vector<int> lines;
    for (const FileFindMatch& m : matches) lines.push_back(m.line);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 3, 5}), lines);
}

TEST_F(ContentPassTest, FindsAMatchFarIntoALongLine)
{
    std::string text = "first\r\n" + std::string(3000, 'a');
    // The first line takes 7 bytes, and six letters are replaced by six, so the needle starts at
    // 2507 in the file and the total length stays as it was.
    text.replace(7 + 2500, 6, "needle");
    FileFindMatches matches;
    ASSERT_TRUE(m_runner.Build(m_finder, PlainParams(Write(text), L"needle"), matches));
    ASSERT_EQ(1u, matches.size());
    EXPECT_EQ(2, matches[0].line);
    EXPECT_EQ(7 + 2500, matches[0].position);
}

TEST_F(ContentPassTest, CapStopsAtTheLastMatchWanted)
{
    std::string text;
    for (int i = 0; i < 300; ++i) text += "hit\r\n";
    ContentPassParams params = PlainParams(Write(text), L"hit");
    params.cap = 100;
    FileFindMatches matches;
    ASSERT_TRUE(m_runner.Build(m_finder, params, matches));
    ASSERT_EQ(100u, matches.size());
    EXPECT_EQ(100, matches.back().line);
}

TEST(FindRecords, ReasonsMapToTheirTexts)
{
    // Numbers, as a results file may hold them: unknown ones too.
    const std::pair<int, unsigned> cases[] = {
        {100, 390}, {102, 392}, {200, 393}, {207, 400}, {208, 413}, {0, 401}, {103, 416}, {209, 417},
        {210, 418}, {211, 419}, {104, 500}, {212, 501}, {105, 401}, {213, 531}, {214, 401},
    };
    // The cast lets through numbers that need not be named values of FindReason. 0, 105 and 214
    // share the text id 401, so a reason without a text of its own still shows something.
    for (const auto& [reason, id] : cases) {
        SCOPED_TRACE(testing::Message() << "reason " << reason);
        EXPECT_EQ(id, StringIdForReason(static_cast<FindReason>(reason)));
    }
}

// FullPath adds a backslash only if the folder doesn't already end with one, as a drive root does.
// ExtensionOf takes what follows the last dot without looking at backslashes, so it suits bare
// names: for a path with a dot in a folder name it returns "b\readme".
TEST(FindRecords, FullPathAndExtension)
{
    FileFindResult record;
    record.folder = L"C:\\d";
    record.name = L"a.b.txt";
    EXPECT_EQ(L"C:\\d\\a.b.txt", record.FullPath());
    record.folder = L"C:\\";
    EXPECT_EQ(L"C:\\a.b.txt", record.FullPath());
    EXPECT_EQ(L"txt", ExtensionOf(record.name));
    EXPECT_EQ(L"", ExtensionOf(L"readme"));
    EXPECT_EQ(L"b\\readme", ExtensionOf(L"C:\\a.b\\readme"));
}
