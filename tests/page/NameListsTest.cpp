// The one-line lists of the path and file-name boxes split into lines and
// joined back.
#include "page/NameLists.h"

#include <gtest/gtest.h>

TEST(NameLists, FoldersSplitIntoIncludedAndExcludedAndJoinIncludedFirst)
{
    struct Case {
        const wchar_t* path;
        std::vector<std::wstring> include, exclude;
        const wchar_t* joined;
    };
    // One leading dash marks an excluded folder and is taken off; further dashes belong to the
    // name, so "--x" excludes "-x". Joining puts the included ones first, so the first path comes
    // back in another order than it was typed.
    const Case cases[] = {
        {L"C:\\a;-C:\\b;D:\\c", {L"C:\\a", L"D:\\c"}, {L"C:\\b"}, L"C:\\a;D:\\c;-C:\\b"},
        {L"C:\\a;;C:\\a;", {L"C:\\a", L"C:\\a"}, {}, L"C:\\a;C:\\a"},   // empty entries go, duplicates stay
        {L"", {}, {}, L""},
        {L"--x", {}, {L"-x"}, L"--x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
        NameLists lists = SplitFolderLists(c.path);
        EXPECT_EQ(c.include, lists.include);
        EXPECT_EQ(c.exclude, lists.exclude);
        EXPECT_EQ(c.joined, JoinFolderLists(lists));
    }
}

TEST(NameLists, EmptyLinesAndTheLastLineBreakAreIgnoredWhenJoining)
{
    // An empty line adds neither a separator nor a lone dash.
    EXPECT_EQ(L"C:\\a;C:\\b;-C:\\c", JoinFolderLists({{L"C:\\a", L"", L"C:\\b", L""}, {L"", L"C:\\c", L""}}));
    EXPECT_EQ(L"", JoinFolderLists({{L""}, {L""}}));
    EXPECT_EQ(L"", JoinMaskLists({{}, {}}));
}

TEST(NameLists, MasksBeginningWithDashesSurviveTheRoundTrip)
{
    struct Case {
        std::vector<std::wstring> include, exclude;
        const wchar_t* joined;
    };
    // Unlike folders, masks have their own leading dashes doubled, and an excluded one gets one
    // more in front. An even count therefore means included and an odd one excluded: "--x" becomes
    // "----x" when included, "--y" becomes "-----y" when excluded. Without the doubling an
    // included "-notes.txt" would be read back as excluding "notes.txt".
    const Case cases[] = {
        {{L"*.txt"}, {L"*.bak"}, L"*.txt;-*.bak"},
        {{L"-notes.txt"}, {}, L"--notes.txt"},
        {{}, {L"-notes.txt"}, L"---notes.txt"},
        {{L"--x", L"a"}, {L"--y"}, L"----x;a;-----y"},
        {{L"*.c", L"*.c"}, {}, L"*.c;*.c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.joined)));
        std::wstring joined = JoinMaskLists({c.include, c.exclude});
        EXPECT_EQ(c.joined, joined);
        NameLists back = SplitMaskLists(joined);
        EXPECT_EQ(c.include, back.include);
        EXPECT_EQ(c.exclude, back.exclude);
    }
}
