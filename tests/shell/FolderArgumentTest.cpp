// The folder argument of a start: paths as they are, shell names resolved or refused.
#include "ShellPlatformFake.h"
#include "shell/FolderArgument.h"

#include <gtest/gtest.h>
#include <shlobj.h>

// A path is handed back unchecked and unchanged: it need not exist, a relative one is not made
// absolute, and a closing backslash stays.
TEST(FolderArgument, PathsStayAsTheyAre)
{
    for (const wchar_t* path : {L"C:\\work", L"C:\\does not exist\\", L"\\\\server\\share", L"relative"}) {
        SCOPED_TRACE(testing::Message() << std::string(path, path + wcslen(path)));
        EXPECT_EQ(std::wstring(path), ResolveFolderArgument(path));
    }
}

TEST(FolderArgument, AShellNameBecomesItsFolder)
{
    wchar_t documents[MAX_PATH] = {};
    // The system is asked for the folder, as the user may have moved it; the shell name has to
    // lead to the same place.
    ASSERT_EQ(S_OK, ::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents));
    std::optional<std::wstring> folder = ResolveFolderArgument(L"::{450D8FBA-AD25-11D0-98A8-0800361B1103}");
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(std::wstring(documents), *folder);

    CShellPlatformFake shell;
    std::wstring argument = L"::{450D8FBA-AD25-11D0-98A8-0800361B1103}";
    // The argument is both input and result: on success the folder replaces the shell name in it.
    EXPECT_TRUE(ResolveFolderArgumentOrWarn(nullptr, argument));
    EXPECT_EQ(std::wstring(documents), argument);
    EXPECT_TRUE(shell.warnings.empty());
}

TEST(FolderArgument, AVirtualFolderOpensNothingAndSaysSo)
{
    const wchar_t* const names[] = {
        L"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}",   // the computer
        L"::{21EC2020-3AEA-1069-A2DD-08002B30309D}",   // the control panel
        L"::{not a class id}",
    };
    for (const wchar_t* name : names) {
        SCOPED_TRACE(testing::Message() << std::string(name, name + wcslen(name)));
        EXPECT_FALSE(ResolveFolderArgument(name).has_value());
        // A new fake for each name, so the count of one warning belongs to this name alone.
        CShellPlatformFake shell;
        std::wstring argument = name;
        EXPECT_FALSE(ResolveFolderArgumentOrWarn(nullptr, argument));
        ASSERT_EQ(1u, shell.warnings.size());
        EXPECT_NE(std::wstring::npos, shell.warnings[0].find(name));
    }
}
