/*
 * Pins how a path in various spellings becomes an absolute one, with the `\\?\` prefix through
 * ToLongPathForm and without it through ToAbsolutePath. Two tests compare tables of fixed strings;
 * the last builds its expectations from the current folder of the process, so nothing may change
 * that folder while it runs.
 */
#include "engine/read/LongPath.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <iterator>

namespace {

TEST(LongPath, AbsolutePathsGetThePrefixAndAreTidied)
{
    struct Case { const wchar_t* input; const wchar_t* expected; };
    // Windows takes a path behind the prefix literally, so slashes, doubled separators and dot
    // parts must be resolved before it is added. An input that already has the prefix comes back
    // unchanged, `..` included.
    const Case cases[] = {
        {L"C:\\a\\b", L"\\\\?\\C:\\a\\b"},
        {L"C:\\a\\b\\", L"\\\\?\\C:\\a\\b"},
        {L"C:\\", L"\\\\?\\C:\\"},
        {L"C:/a/b", L"\\\\?\\C:\\a\\b"},
        {L"C:\\a\\\\b", L"\\\\?\\C:\\a\\b"},
        {L"C:\\a\\.\\b\\..\\c", L"\\\\?\\C:\\a\\c"},
        {L"C:\\..\\a", L"\\\\?\\C:\\a"},
        // A device name stays a name of the folder: the platform's own
        // full-path rules would turn it into the device.
        {L"C:\\src\\aux.c", L"\\\\?\\C:\\src\\aux.c"},
        {L"C:\\src\\con", L"\\\\?\\C:\\src\\con"},
        {L"\\\\server\\share\\a\\b", L"\\\\?\\UNC\\server\\share\\a\\b"},
        {L"\\\\server\\share", L"\\\\?\\UNC\\server\\share"},
        {L"\\\\?\\C:\\x\\..\\y", L"\\\\?\\C:\\x\\..\\y"},
        {L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.input)));
        EXPECT_EQ(std::wstring(c.expected), ToLongPathForm(c.input));
    }
}

TEST(LongPath, OrdinaryFormIsTheSameWithoutThePrefix)
{
    const wchar_t* paths[] = {L"C:\\a\\b\\", L"C:/a/./b/../c", L"C:\\", L"\\\\server\\share\\a\\..\\b",
                              L"C:\\src\\aux.c"};
    const wchar_t* expected[] = {L"C:\\a\\b", L"C:\\a\\c", L"C:\\", L"\\\\server\\share\\b", L"C:\\src\\aux.c"};
    for (size_t i = 0; i < std::size(paths); ++i) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(paths[i])));
        EXPECT_EQ(std::wstring(expected[i]), ToAbsolutePath(paths[i]));
    }
    EXPECT_EQ(L"\\\\?\\C:\\x\\..", ToAbsolutePath(L"\\\\?\\C:\\x\\.."));
}

TEST(LongPath, RelativePathsStartAtTheCurrentFolder)
{
    wchar_t current[MAX_PATH] = {};
    const DWORD length = ::GetCurrentDirectoryW(MAX_PATH, current);
    ASSERT_GT(length, 2u);
    std::wstring expected = L"\\\\?\\" + std::wstring(current, length);
    // A root such as `C:\` already ends in a backslash; a second one would spoil the expected
    // text.
    if (expected.back() != L'\\') expected += L'\\';
    EXPECT_EQ(expected + L"sub\\x", ToLongPathForm(L"sub\\x"));
    EXPECT_EQ(expected + L"x", ToLongPathForm(L".\\sub\\..\\x"));
    // A leading backslash means the root of the current drive, so two characters are kept: in
    // `C:\work`, `\top` gives `\\?\C:\top`.
    EXPECT_EQ(L"\\\\?\\" + std::wstring(current, 2) + L"\\top", ToLongPathForm(L"\\top"));
}

}  // namespace
