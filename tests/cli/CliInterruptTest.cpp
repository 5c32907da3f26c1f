#include "WalkTree.h"

#include "cli/CliApp.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <thread>

namespace {

int FilesIn(const std::wstring& folder)
{
    WIN32_FIND_DATAW entry;
    HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return -1;
    int files = 0;
    do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++files;
    } while (::FindNextFileW(find, &entry));
    ::FindClose(find);
    return files;
}

// What Ctrl+C does, without a console to send it through: the search stops,
// the replacement in progress is rolled back, the exit code is 130.
TEST(CliInterrupt, InterruptRollsBackTheReplacementInProgress)
{
    CWalkTree tree;
    tree.File(L"first.txt", "needle");
    // Large enough that its replacement is still running when the interrupt comes.
    std::string big;
    for (int i = 0; i < (64 << 20) / 64; ++i) big += "needle and some more text to make up sixty-four bytes a line\r\n";
    tree.File(L"later\\big.txt", big);
    int exitCode = -1;
    std::thread run([&] {
        exitCode = RunCli({L"--text", L"needle", L"--replace", L"pin", L"--names", L"*.txt", tree.Root()});
    });
    // The walk reaches the big file right after the first one; bounded by count.
    for (int i = 0; i < 3000 && tree.Read(L"first.txt") != "pin"; ++i) ::Sleep(5);
    InterruptCli();
    run.join();
    EXPECT_EQ(130, exitCode);
    EXPECT_EQ("pin", tree.Read(L"first.txt"));
    EXPECT_TRUE(tree.Read(L"later\\big.txt") == big) << "the interrupted file changed";
    EXPECT_EQ(1, FilesIn(tree.Path(L"later")));   // no temporary file left beside it
}

TEST(CliInterrupt, InterruptWithoutARunDoesNothing)
{
    InterruptCli();
    CWalkTree tree;
    tree.File(L"a.txt", "x");
    EXPECT_EQ(0, RunCli({L"--names", L"a.txt", tree.Root()}));
}

}  // namespace
