// A replace run of orvanta-cli ended as a kill ends it, at each step of its
// replacements in turn (the program's test seam ends it there), over a small
// tree: every path keeps its whole old or new content, and the next run puts
// back and cleans up what the killed one left, says so, and finishes.

#include "CliRunner.h"
#include "TestTree.h"

#include "base/UniqueHandle.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

namespace {

struct Fixture {
    const wchar_t* name;
    const char* old_content;
    const char* new_content;
};

const Fixture kFiles[] = {
    {L"a.txt", "needle one", "pin one"},
    {L"b.txt", "needle two", "pin two"},        // read-only
    {L"c.txt", "needle three", "pin three"},    // open in another program: the two-step swap
};

void MakeTree(const CTestTree& tree)
{
    for (const Fixture& f : kFiles) tree.File(f.name, f.old_content);
    tree.AddAttributes(L"b.txt", FILE_ATTRIBUTE_READONLY);
}

std::vector<std::wstring> Listing(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry;
    HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        if (entry.cFileName[0] != L'.') names.push_back(entry.cFileName);
    } while (::FindNextFileW(find, &entry));
    ::FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

CliRun RunExitingAtStep(const std::vector<std::wstring>& args, int step)
{
    ::SetEnvironmentVariableW(L"ORVANTA_CLI_TEST_EXIT_AT_STEP", std::to_wstring(step).c_str());
    CliRun run = RunCliProgram(args);
    ::SetEnvironmentVariableW(L"ORVANTA_CLI_TEST_EXIT_AT_STEP", nullptr);
    return run;
}

// Just after the kill: the path holds the whole old or new content; only the
// file that went aside may be missing, and then its aside name holds it.
void ExpectNothingLost(const CTestTree& tree, const Fixture& f)
{
    SCOPED_TRACE(testing::Message() << "file " << Utf8(f.name));
    if (!tree.Exists(f.name)) {
        ASSERT_TRUE(tree.Exists(std::wstring(f.name) + L"(2).tmp")) << "the file is gone";
        EXPECT_EQ(f.old_content, tree.Read(std::wstring(f.name) + L"(2).tmp"));
        return;
    }
    const std::string now = tree.Read(f.name);
    EXPECT_TRUE(now == f.old_content || now == f.new_content) << now;
}

}  // namespace

TEST(CliKill, KilledAtEveryStepOfAReplaceRunNothingIsLost)
{
    CTestTree journal;
    int step = 1;
    for (; step < 60; ++step) {
        SCOPED_TRACE(testing::Message() << "killed at step " << step);
        CTestTree tree;
        MakeTree(tree);
        const std::vector<std::wstring> args = {L"--text", L"needle", L"--replace", L"pin", L"--backup",
                                                L"--readonly-files", L"replace", L"--journal", journal.Root(),
                                                tree.Root()};
        CliRun killed;
        {
            CFileHandle other(::CreateFileW(tree.Path(L"c.txt").c_str(), GENERIC_READ,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
            ASSERT_TRUE(other.IsValid());
            killed = RunExitingAtStep(args, step);
        }
        if (killed.exit_code != 99) {
            // Past the last step: the run ended on its own.
            EXPECT_EQ(0, killed.exit_code) << killed.err;
            break;
        }
        for (const Fixture& f : kFiles) ExpectNothingLost(tree, f);
        bool leftBehind = false;
        for (const std::wstring& name : Listing(tree.Root()))
            leftBehind = leftBehind || name.find(L".tmp") != std::wstring::npos;

        const bool aside = !tree.Exists(L"c.txt");
        bool anyOld = false;
        for (const Fixture& f : kFiles) anyOld = anyOld || !tree.Exists(f.name) || tree.Read(f.name) == f.old_content;

        const CliRun next = RunCliProgram(args);
        EXPECT_EQ(anyOld ? 0 : 1, next.exit_code) << next.err;   // 1: the killed run had replaced all
        std::vector<std::wstring> expected;
        for (const Fixture& f : kFiles) {
            SCOPED_TRACE(testing::Message() << "file " << Utf8(f.name));
            EXPECT_EQ(f.new_content, tree.Read(f.name));
            EXPECT_EQ(f.old_content, tree.Read(std::wstring(f.name) + L".bak"));
            expected.push_back(f.name);
            expected.push_back(std::wstring(f.name) + L".bak");
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, Listing(tree.Root())) << "something of the killed run is left";
        EXPECT_TRUE(::GetFileAttributesW(tree.Path(L"b.txt").c_str()) & FILE_ATTRIBUTE_READONLY);
        // What the killed run left beside the files was told of.
        const bool told = next.err.find(": cleaned up after an interrupted replacement") != std::string::npos ||
                          next.err.find(": original put back after an interrupted replacement") != std::string::npos;
        EXPECT_TRUE(told || !leftBehind) << next.err;
        const bool toldPutBack = next.err.find(Utf8(tree.Path(L"c.txt")) + ": original put back") != std::string::npos;
        EXPECT_EQ(aside, toldPutBack) << next.err;
        EXPECT_TRUE(Listing(journal.Root()).empty());
    }
    // Three files, each with at least its temporary file, backup, rename and end.
    EXPECT_GT(step, 12);
    EXPECT_LT(step, 60);
}
