/*
 * Checks that a list of folders to search is reduced to distinct ones before the walk, so that no
 * file is visited twice. The first two tests call DistinctFolders directly and compare its result
 * as one line of text in which the tree's root is shortened. The last one runs a whole replace
 * through the finder and reads the files back.
 */
#include "WalkTestSupport.h"

#include "engine/walk/FolderSet.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

// Works on its own copy of the text, so the caller's path keeps its letter case.
std::wstring Upper(std::wstring text)
{
    ::CharUpperBuffW(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

// Only puts the prefix in front. Windows does not normalise a path in this form, so the path given
// must already be absolute and use backslashes.
std::wstring LongForm(const std::wstring& path)
{
    return L"\\\\?\\" + path;
}

// Joins the folders in order with single spaces and replaces a leading root by <root>, so the
// expected texts do not depend on where the tree lies. An empty folder adds no text but keeps its
// separator: the list of "" and d gives " <root>\d", with a space in front.
std::wstring Joined(const std::vector<std::wstring>& folders, const std::wstring& root)
{
    std::wstring text;
    for (const std::wstring& folder : folders) {
        // Compares addresses and not texts, so a later folder that equals the first one still gets
        // its space.
        if (&folder != &folders.front()) text += L" ";
        text += folder.rfind(root, 0) == 0 ? L"<root>" + folder.substr(root.size()) : folder;
    }
    return text;
}

}  // namespace

TEST(FolderSet, EachFolderOnceAsTheFileSystemIdentifiesIt)
{
    CTestTree tree;
    tree.File(L"d\\sub\\x.txt", "x");
    tree.File(L"e\\y.txt", "y");
    const std::wstring d = tree.Path(L"d");
    const std::wstring sub = tree.Path(L"d\\sub");
    const std::wstring e = tree.Path(L"e");
    struct Case {
        const char* name;
        std::vector<std::wstring> folders;
        bool subfolders;
        const wchar_t* expected;
    };
    // Of two texts for one folder the first is kept as it was written. With subfolders on, a
    // folder inside another listed one is dropped even if it came earlier: sub, e, d leaves e, d.
    // With subfolders off it stays, since the walk of its parent would not reach it. A missing
    // folder stays even below a listed one.
    const Case cases[] = {
        {"the same folder twice", {d, d}, true, L"<root>\\d"},
        {"in another letter case, with a trailing backslash", {d, Upper(d) + L"\\"}, true, L"<root>\\d"},
        {"in the long-path form", {LongForm(d), d}, false, L"\\\\?\\<root>"},
        {"a subfolder after its folder", {d, sub}, true, L"<root>\\d"},
        {"a subfolder before its folder", {sub, e, d}, true, L"<root>\\e <root>\\d"},
        {"a subfolder without subfolders is its own walk", {d, sub}, false, L"<root>\\d <root>\\d\\sub"},
        {"a missing folder inside another stays", {d, d + L"\\missing"}, true, L"<root>\\d <root>\\d\\missing"},
        {"distinct folders keep their order", {e, d}, true, L"<root>\\e <root>\\d"},
        {"empty entries once", {L"", d, L""}, true, L" <root>\\d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring expected = c.expected;
        // The long-path row keeps its own text, which does not begin with the root.
        if (expected.rfind(L"\\\\?\\<root>", 0) == 0) expected = LongForm(d);
        EXPECT_EQ(expected, Joined(DistinctFolders(c.folders, c.subfolders), tree.Root()));
    }
}

// Many folders of one parent, each twice, then the parent: the set that
// looks them up by their keys keeps the first of each, in order.
TEST(FolderSet, LongListsDropRepeatsAndCoveredFoldersInOrder)
{
    // The list holds 401 entries: 200 folders in order, the same 200 in reverse with capitals and
    // a trailing backslash, and their parent last. The reversed half would show in the result if a
    // later spelling were kept or the order changed.
    CTestTree tree;
    std::vector<TestFile> files;
    for (int i = 0; i < 200; ++i) files.push_back({L"p\\" + std::to_wstring(i) + L"\\a.txt", "x"});
    tree.Files(files);
    std::vector<std::wstring> folders;
    std::wstring separate;
    for (int i = 0; i < 200; ++i) {
        folders.push_back(tree.Path(L"p\\" + std::to_wstring(i)));
        separate += (i > 0 ? L" <root>\\p\\" : L"<root>\\p\\") + std::to_wstring(i);
    }
    for (int i = 199; i >= 0; --i) folders.push_back(Upper(tree.Path(L"p\\" + std::to_wstring(i))) + L"\\");
    folders.push_back(tree.Path(L"p"));
    // Without subfolders the 200 first spellings and the parent remain. With them the parent
    // covers all the others, although it comes last in the list.
    EXPECT_EQ(separate + L" <root>\\p", Joined(DistinctFolders(folders, false), tree.Root()));
    EXPECT_EQ(L"<root>\\p", Joined(DistinctFolders(folders, true), tree.Root()));
}

// Overlapping entries of the path replaced a file once per entry: x became
// xx, then xxxx.
TEST(FolderSet, OverlappingFoldersReplaceEachFileOnce)
{
    CTestTree tree;
    tree.File(L"d\\x.txt", "x");
    tree.File(L"d\\sub\\y.txt", "x");
    const std::wstring d = tree.Path(L"d");
    // The file y.txt can be reached through all three entries and x.txt through two, so both would
    // be replaced again if the entries were walked separately.
    TestSearch params = TreeParams(d + L";" + Upper(d) + L"\\;" + d + L"\\sub", L"*.txt");
    params.text = L"x";
    params.replace_text = L"xx";
    CRecordingListener listener;
    RunToEnd(listener, params, true);
    EXPECT_EQ("xx", tree.Read(L"d\\x.txt"));
    EXPECT_EQ("xx", tree.Read(L"d\\sub\\y.txt"));
    EXPECT_EQ(L"d\\sub\\y.txt d\\x.txt", listener.SortedPaths(tree.Root()));
}
