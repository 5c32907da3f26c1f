// The tests' temporary tree goes with everything in it, and a link in it to
// a folder elsewhere is taken away without what it points to.
#include "TestTree.h"

#include <gtest/gtest.h>

TEST(TestTree, RemovalTakesALinkAwayWithoutEnteringIt)
{
    CTestTree outside;
    outside.File(L"keep\\kept.txt", "still here");
    std::wstring removed;
    {
        CTestTree tree;
        tree.File(L"a\\b\\c.txt", "x");
        ASSERT_TRUE(tree.Exists(L"a\\b\\c.txt"));
        // Both trees stand side by side; the host's link takes "/".
        const std::wstring outsideName = outside.Root().substr(outside.Root().rfind(L'\\') + 1);
        if (!tree.FolderLink(L"a\\out", L"../../" + outsideName + L"/keep"))
            GTEST_SKIP() << "no folder link can be made here";
        ASSERT_EQ("still here", tree.Read(L"a\\out\\kept.txt"));  // the link leads there
        removed = tree.Root();
    }
    EXPECT_FALSE(TestFileExists(removed));
    EXPECT_EQ("still here", outside.Read(L"keep\\kept.txt"));
}

TEST(TestTree, PathsJoinTheRootWithOneBackslash)
{
    CTestTree tree;
    ASSERT_TRUE(tree.Created());
    EXPECT_NE(L'\\', tree.Root().back());
    EXPECT_EQ(tree.Root() + L"\\", tree.Path(L""));
    EXPECT_EQ(tree.Root() + L"\\x\\y.txt", tree.Path(L"x\\y.txt"));
    tree.File(L"b.txt");
    tree.File(L"a.txt", "bytes");
    EXPECT_EQ(L"a.txt|b.txt", tree.Listing());
    EXPECT_EQ("bytes", ReadTestFile(tree.Path(L"a.txt")));
}

// Many files at once come back as written and go with the tree: sizes
// either side of the archive's 512-byte blocks, NULs, nested folders, and
// names the archive cannot hold as they are (written one by one).
TEST(TestTree, ManyFilesAtOnceReadBackAsWritten)
{
    std::string binary;
    for (int i = 0; i < 600; ++i) binary += static_cast<char>(i % 256);
    const std::vector<TestFile> files = {
        {L"empty.txt", ""},
        {L"one.txt", "x"},
        {L"block.bin", std::string(512, 'b')},
        {L"block+1.bin", std::string(513, 'c')},
        {L"block-1.bin", std::string(511, 'd')},
        {L"nul.bin", binary},
        {L"a\\b\\deep_file-1.txt", "deep"},
        {L"a\\second.txt", "beside"},
        {L"spaced name.txt", "one by one"},
        {L"caf\u00E9.txt", "one by one too"},
        {std::wstring(120, L'n') + L".txt", "a name too long for the archive"},
    };
    std::wstring removed;
    {
        CTestTree tree;
        tree.Files(files);
        for (const TestFile& file : files) {
            SCOPED_TRACE(testing::Message() << "file " << file.relative);
            EXPECT_EQ(file.bytes, tree.Read(file.relative));
        }
        // Nothing beside them: no archive and no mark of its end in the tree.
        EXPECT_EQ(L"a|block+1.bin|block-1.bin|block.bin|caf\u00E9.txt|empty.txt|" + std::wstring(120, L'n') +
                      L".txt|nul.bin|one.txt|spaced name.txt",
                  tree.Listing());
        EXPECT_FALSE(TestFileExists(tree.Root() + L".tar"));
        removed = tree.Root();
    }
    EXPECT_FALSE(TestFileExists(removed));   // and all of it goes
}
