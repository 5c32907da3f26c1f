/*
 * Runs the splitters for semicolon-separated search fields over tables of inputs. Each row gives
 * the exact lists expected, so order and empty entries count as much as the text. The plain split
 * comes first, then the two splitters that sort entries into a wanted and an unwanted list by
 * their leading dashes.
 */
#include "engine/criteria/SearchFields.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::wstring>;

// An empty last piece is dropped once: ";" splits into two empty pieces and keeps one, while an
// empty input gives no piece.
TEST(SplitAtSemicolon, KeepsInnerEmptiesDropsTrailingOne)
{
    struct Case { const wchar_t* input; Strings expected; };
    const Case cases[] = {
        {L"", {}},
        {L"a", {L"a"}},
        {L"a;", {L"a"}},
        {L";a", {L"", L"a"}},
        {L"a;;b", {L"a", L"", L"b"}},
        {L";", {L""}},
        {L"a;b;", {L"a", L"b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "input: \"" << testing::PrintToString(std::wstring(c.input)) << "\"");
        EXPECT_EQ(c.expected, SplitAtSemicolon(c.input));
    }
}

TEST(SplitPathField, DashEntriesAreExcludedFoldersEmptyOnesStay)
{
    struct Case { const wchar_t* input; Strings folders; Strings excluded; };
    const Case cases[] = {
        {L"C:\\a;-C:\\a\\tmp", {L"C:\\a"}, {L"C:\\a\\tmp"}},
        {L"-obj;-bin", {}, {L"obj", L"bin"}},
        {L"C:\\a;;D:\\b", {L"C:\\a", L"", L"D:\\b"}, {}},
        {L"-", {}, {L""}},
        {L"--x", {}, {L"-x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.input)));
        // The stale entries must be gone afterwards, which shows that the call replaces the lists
        // instead of appending.
        Strings folders{L"stale"}, excluded{L"stale"};
        SplitPathField(c.input, folders, excluded);
        EXPECT_EQ(c.folders, folders);
        EXPECT_EQ(c.excluded, excluded);
    }
}

// "---x" has three dashes: they halve to one, and the odd count excludes "-x".
TEST(SplitNameMasks, LeadingDashesAreHalvedOddCountExcludes)
{
    struct Case { const wchar_t* input; Strings include; Strings exclude; };
    const Case cases[] = {
        {L"x", {L"x"}, {}},
        {L"--x", {L"-x"}, {}},
        {L"-x", {}, {L"x"}},
        {L"---x", {}, {L"-x"}},
        {L"-", {}, {L""}},
        {L"*.txt;-a*", {L"*.txt"}, {L"a*"}},
        {L";;*.c;", {L"*.c"}, {}},
        {L"", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.input)));
        Strings include, exclude;
        SplitNameMasks(c.input, include, exclude);
        EXPECT_EQ(c.include, include);
        EXPECT_EQ(c.exclude, exclude);
    }
}

}  // namespace
