#include "engine/match/RegexpHandler.h"
#include "engine/match/RegexpLiteral.h"
#include "engine/match/RegexpTextFinder.h"

#include "EncodeForTest.h"
#include "PassHelpers.h"
#include "TestTree.h"

#include <gtest/gtest.h>

#include <random>

TEST(RegexpLiteral, RequiredLiteralOfAPattern)
{
    struct Case { const wchar_t* pattern; bool caseSensitive; const wchar_t* literal; };
    const Case cases[] = {
        {L"\\w+_lock\\(", true, L"_lock("},
        {L"abc*def", true, L"def"},            // c may be absent: the run ends before it
        {L"ab?cdef", true, L"cdef"},
        {L"x{2}yz", true, L"yz"},
        {L"(ab|cd)efg", true, L"efg"},         // alternation inside a group
        {L"(?:spin|mutex)_lock", true, L"_lock"},
        {L"[a-z]+ing\\b", true, L"ing"},
        {L"^foo.bar$", true, L"foo"},
        {L"\\.\\*\\[x", true, L".*[x"},
        {L"ab|cd", true, L""},                  // alternation at the top
        {L"ab\\s+cd", true, L""},               // \s meets line feeds
        {L"ab[^x]cd", true, L""},               // so does a negated class
        {L"(?s)ab.cd", true, L""},              // inline options change the dot
        {L"ab(?=cd)", true, L""},               // look-arounds see past the line
        {L"ab\\ncd", true, L""},
        {L"\\Gabc", true, L""},
        {L"ab{,2}c", true, L""},                // a brace that is not a counted quantifier
        {L"ab(cd", true, L""},
        {L"\\w+_lock\\(", false, L"_loc"},      // k folds with the Kelvin sign
        {L"mask_table", false, L"_table"},      // s folds with the long s
        {L"caf\u00E9s", true, L"caf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << (c.caseSensitive ? "" : " (any case)"));
        EXPECT_EQ(c.literal, CRegexpLiteral::Required(c.pattern, c.caseSensitive));
    }
}

namespace {

// Lines of words among which the literals of the patterns below occur now
// and then, in either case, beside characters that fold into ASCII.
std::wstring LockText(unsigned seed, const wchar_t* lineEnd)
{
    static const wchar_t* const words[] = {
        L"spin_lock(", L"mutex_LOCK(", L"_lock(", L"x_lock (", L"raw_locK(", L"a_loc\u212A(",
        L"_lo\r_lock(", L"\u017Fpin_lock(", L"foo", L"bar_", L"lock", L"(", L"  ", L"ab12", L"\u00E9t\u00E9",
    };
    std::mt19937 random(seed);
    std::wstring text;
    while (text.size() < 300000) {
        // Now and then a line longer than a read block and than the regex view.
        const size_t count = random() % 80 == 0 ? 9000 : random() % 12;
        for (size_t i = 0; i < count; ++i) text += words[random() % std::size(words)];
        text += lineEnd;
    }
    return text;
}

BlockHits Hits(const std::wstring& text, const std::wstring& pattern, bool caseSensitive, bool skipping)
{
    CRegexpHandler handler;
    handler.SetLineSkipping(skipping);
    handler.Compile(pattern, caseSensitive);
    return WholeBlockHits(handler, text);
}

}  // namespace

// Skipping the lines without the literal changes no hit: over the whole text
// at once, and through a file read in small blocks, in both line-end styles.
TEST(RegexpLiteral, SkippedLinesLoseNoMatch)
{
    struct Case { const wchar_t* pattern; bool caseSensitive; };
    const Case cases[] = {
        {L"\\w+_lock\\(", true}, {L"\\w+_lock\\(", false}, {L"_LOCK\\(\\w*", false}, {L"(?:spin|raw)_lock\\(", true},
        {L"\\block\\b", true}, {L"k\\($", true}, {L"^_lock", true}, {L"\\S+_lo.k", false}, {L"[a-z]+_loc", true},
        {L"bar_+lock", true}, {L"\u017Fpin_l", false}, {L"\\d{2}\u00E9t", true}, {L"_lo\\s_lock", true},
    };
    CTestTree folder;
    CPassRunner runner(StopBy::Flag);
    unsigned seed = 7;
    for (const wchar_t* lineEnd : {L"\r\n", L"\n"}) {
        const std::wstring text = LockText(seed++, lineEnd);
        const std::wstring path = folder.Path(L"lock.txt");
        WriteTestFile(path, WithMark(ENCODING_UTF8, text));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.pattern << (c.caseSensitive ? "" : " (any case)")
                                            << (lineEnd[0] == L'\r' ? ", CR LF" : ", LF"));
            CRegexpHandler probe;
            probe.Compile(c.pattern, c.caseSensitive);
            // All but the last pattern have a literal: their lines are skipped.
            EXPECT_EQ(&c != &cases[std::size(cases) - 1], !probe.RequiredLiteral().empty());
            const BlockHits expected = Hits(text, c.pattern, c.caseSensitive, false);
            EXPECT_FALSE(expected.empty());
            const BlockHits skipped = Hits(text, c.pattern, c.caseSensitive, true);
            ASSERT_EQ(expected.size(), skipped.size());
            for (size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(expected[i].start, skipped[i].start) << "hit " << i;
                ASSERT_EQ(expected[i].length, skipped[i].length) << "hit " << i;
            }
            CRegexpTextFinder finder;
            finder.SetReadBlockBytes(kTestBlockBytes);
            FileFindMatches matches;
            EXPECT_TRUE(runner.Build(finder, PlainParams(path, c.pattern, c.caseSensitive), matches));
            ASSERT_EQ(expected.size(), matches.size());
            for (size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(static_cast<int64_t>(expected[i].start), matches[i].position) << "hit " << i;
                ASSERT_EQ(static_cast<int>(expected[i].length), matches[i].ranges.at(0).second) << "hit " << i;
            }
        }
    }
}
