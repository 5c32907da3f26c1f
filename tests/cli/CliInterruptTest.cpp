#include "TestTree.h"

#include "cli/CliApp.h"
#include "engine/match/ContentPass.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>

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

// Interrupts the run in the middle of big.txt's replacement: its first block
// is written to the temporary file, the second is about to be.
std::atomic<int> g_interrupts{0};

void InterruptInTheSecondBlockOfBigTxt(const CTextFinder& handler, size_t block)
{
    const std::wstring& path = handler.RunInputs().path;
    const std::wstring name = L"\\big.txt";
    if (handler.GetReplacementLength() < 0 || block != 1 || path.size() < name.size() ||
        path.compare(path.size() - name.size(), name.size(), name) != 0)
        return;
    ++g_interrupts;
    InterruptCli();
}

class CScopedBlockProbe {
public:
    explicit CScopedBlockProbe(BlockProbe probe) { SetBlockProbe(probe); }
    ~CScopedBlockProbe() { SetBlockProbe(nullptr); }
    CScopedBlockProbe(const CScopedBlockProbe&) = delete;
    CScopedBlockProbe& operator=(const CScopedBlockProbe&) = delete;
};

// What Ctrl+C does, without a console to send it through: the search stops,
// the replacement in progress is rolled back, the exit code is 130.
TEST(CliInterrupt, InterruptRollsBackTheReplacementInProgress)
{
    CTestTree tree;
    tree.File(L"first.txt", "needle");
    // Three read blocks, so that the interrupt comes with one written and more to go.
    std::string big;
    while (big.size() < 3 * CTextFileReader::kBlockBytes)
        big += "needle and some more text to make up sixty-four bytes a line\r\n";
    tree.File(L"later\\big.txt", big);
    g_interrupts = 0;
    CScopedBlockProbe probe(InterruptInTheSecondBlockOfBigTxt);
    const int exitCode =
        RunCli({L"--text", L"needle", L"--replace", L"pin", L"--names", L"*.txt", tree.Root()});
    EXPECT_EQ(1, g_interrupts.load());
    EXPECT_EQ(130, exitCode);
    EXPECT_EQ("pin", tree.Read(L"first.txt"));
    EXPECT_TRUE(tree.Read(L"later\\big.txt") == big) << "the interrupted file changed";
    EXPECT_EQ(1, FilesIn(tree.Path(L"later")));   // no temporary file left beside it
}

TEST(CliInterrupt, InterruptWithoutARunDoesNothing)
{
    InterruptCli();
    CTestTree tree;
    tree.File(L"a.txt", "x");
    EXPECT_EQ(0, RunCli({L"--names", L"a.txt", tree.Root()}));
}

}  // namespace
