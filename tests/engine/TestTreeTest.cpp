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
