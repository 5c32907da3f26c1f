// Excluded folders compared by whole names, as the file system names them.
#include "engine/criteria/FolderExclusions.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// Checks the comparison by itself, on path texts alone: the folders in the table need not exist.
// Each row builds a new set of exclusions and asks about one folder.
TEST(FolderExclusions, WholeNamesAnyCaseAnySeparatorEitherForm)
{
    // The entries are given without the leading dash that marks them in a search path, so an empty
    // text stands for a lone dash.
    struct Case {
        const char* name;
        std::vector<std::wstring> entries;
        std::wstring folder;
        bool excluded;
    };
    // An entry that begins with a drive, a server or the long-path prefix is compared from the
    // start of the folder's path: C:\X\proj covers C:\X\proj\src\deep but not C:\X\project. Any
    // other entry may match anywhere, as a run of whole names: src\obj covers C:\t\src\obj\x, but
    // not C:\t\src\a\obj, where a name stands between, nor C:\t\xsrc\objx. An entry with no name
    // left in it, such as a lone separator, must match nothing; otherwise it would exclude every
    // folder.
    const Case cases[] = {
        {"the folder itself", {L"C:\\X\\proj"}, L"C:\\X\\proj", true},
        {"below it", {L"C:\\X\\proj"}, L"C:\\X\\proj\\src\\deep", true},
        {"a longer name is another folder", {L"C:\\X\\proj"}, L"C:\\X\\project", false},
        {"nor is what lies below it", {L"C:\\X\\proj"}, L"C:\\X\\project\\proj2", false},
        {"a shorter name neither", {L"C:\\X\\proj"}, L"C:\\X\\pro", false},
        {"letter case", {L"c:\\x\\PROJ"}, L"C:\\X\\Proj\\a", true},
        {"letters beyond ASCII without case", {L"C:\\X\\\u00C9T\u00C9"}, L"C:\\X\\\u00E9t\u00E9", true},
        {"a trailing separator", {L"C:\\X\\proj\\"}, L"C:\\X\\proj", true},
        {"separators doubled and slashed", {L"C:/X//proj/"}, L"C:\\X\\proj\\a", true},
        {"the long-path form of the entry", {L"\\\\?\\C:\\X\\proj"}, L"C:\\X\\proj\\a", true},
        {"the long-path form of the folder", {L"C:\\X\\proj"}, L"\\\\?\\C:\\X\\proj\\a", true},
        {"... not of a longer name", {L"C:\\X\\proj"}, L"\\\\?\\C:\\X\\projects", false},
        {"dots resolved in the entry", {L"C:\\X\\other\\..\\proj\\."}, L"C:\\X\\proj", true},
        {"a drive root excludes the drive", {L"C:\\"}, L"\\\\?\\C:\\X", true},
        {"... and no other drive", {L"C:\\"}, L"D:\\C\\X", false},
        {"a server's share", {L"\\\\Server\\Share\\proj"}, L"\\\\?\\UNC\\server\\share\\proj\\a", true},
        {"... not another share", {L"\\\\server\\share"}, L"\\\\server\\shared", false},
        {"an entry with a drive starts at the drive", {L"C:\\X\\proj"}, L"D:\\C:\\X\\proj", false},
        {"a name anywhere", {L"1"}, L"C:\\t\\a\\1\\b", true},
        {"the last name", {L"1"}, L"C:\\t\\1", true},
        {"not a name that begins with it", {L"1"}, L"C:\\t\\10", false},
        {"nor one that ends with it", {L"1"}, L"C:\\t\\21\\100", false},
        {"names in a row", {L"src\\obj"}, L"C:\\t\\src\\obj\\x", true},
        {"... only in a row", {L"src\\obj"}, L"C:\\t\\src\\a\\obj", false},
        {"... whole at both ends", {L"src\\obj"}, L"C:\\t\\xsrc\\objx", false},
        {"a relative entry's separators", {L"\\src/obj\\"}, L"C:\\t\\src\\obj", true},
        {"a part of a name excludes nothing", {L"EE"}, L"C:\\t\\sub\\deep", false},
        {"one of several entries", {L"zzz", L"C:\\Y", L"deep"}, L"C:\\t\\sub\\deep", true},
        {"a lone dash excludes nothing", {L""}, L"C:\\t", false},
        {"nor does a lone separator", {L"\\", L"/"}, L"C:\\t", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFolderExclusions exclusions;
        exclusions.Set(c.entries);
        EXPECT_EQ(c.excluded, exclusions.Excludes(c.folder));
    }
}

// An entry that starts with a dot is relative to the process's current folder and does not count
// as a name that may stand anywhere. So .\build covers build\x in that folder, but neither
// other\build nor builds.
TEST(FolderExclusions, EntriesFromTheCurrentFolderAreAnchoredThere)
{
    wchar_t current[MAX_PATH] = {};
    // The call returns 0 on failure, and without the current folder the paths below would mean
    // nothing.
    ASSERT_GT(::GetCurrentDirectoryW(MAX_PATH, current), 0u);
    const std::wstring here = current;
    CFolderExclusions exclusions;
    exclusions.Set({L".\\build"});
    EXPECT_TRUE(exclusions.Excludes(here + L"\\build\\x"));
    EXPECT_FALSE(exclusions.Excludes(here + L"\\other\\build"));
    EXPECT_FALSE(exclusions.Excludes(here + L"\\builds"));
}

}  // namespace
