#include "WalkTestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

using Params = TestSearch;

// A replace run asks about every read-only file: a question is a place in
// the middle of a folder's listing where a test can act.
Params AskingParams(const std::wstring& root)
{
    Params params = TreeParams(root, L"*.txt");
    params.replace = true;
    return params;
}

void ReadOnlyFiles(const CTestTree& tree, const std::wstring& folder, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::wstring name = folder + L"f" + std::to_wstring(i) + L".txt";
        tree.File(name, "needle");
        tree.AddAttributes(name, FILE_ATTRIBUTE_READONLY);
    }
}

TEST(FinderStop, StopInALargeFolderReportsWhatWasFoundThenFinishesCancelled)
{
    CTestTree tree;
    ReadOnlyFiles(tree, L"", 300);
    ReadOnlyFiles(tree, L"later\\", 3);
    CRecordingListener listener;
    CFinder finder(&listener);
    listener.answer = [&](size_t index, HANDLE) {
        if (index == 100) finder.RequestStop();
        return int(CFinder::READ_ONLY_REPLACE_THIS);
    };
    RunToEnd(finder, AskingParams(tree.Root()), true);
    ASSERT_EQ(1u, listener.batches.size());
    EXPECT_EQ(100u, listener.batches[0]->size());
    EXPECT_EQ(1u, listener.entered.size());
    EXPECT_EQ(1, listener.finished);
    EXPECT_TRUE(listener.cancelled);
    EXPECT_EQ(CFinder::State::Idle, finder.GetState());
}

TEST(FinderStop, StopSettlesAPendingReadOnlyQuestion)
{
    CTestTree tree;
    ReadOnlyFiles(tree, L"", 2);
    HANDLE asked = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    CRecordingListener listener;
    // Like a page: the question waits for an answer that never comes, or for the stop.
    listener.answer = [&](size_t, HANDLE stopping) {
        ::SetEvent(asked);
        ::WaitForSingleObject(stopping, 30000);
        return int(CFinder::READ_ONLY_REPLACE_ALL);
    };
    Params params = AskingParams(tree.Root());
    params.text = L"needle";
    params.replace_text = L"pin";
    CFinder finder(&listener);
    finder.Start(Compiled(params, true));
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(asked, 30000));
    EXPECT_EQ(CFinder::State::Replacing, finder.GetState());
    finder.Stop();
    ::CloseHandle(asked);
    EXPECT_EQ(CFinder::State::Idle, finder.GetState());
    EXPECT_EQ(1u, listener.questions.size());
    EXPECT_TRUE(listener.batches.empty());   // the file asked about is skipped
    EXPECT_EQ(1, listener.finished);
    EXPECT_TRUE(listener.cancelled);
    EXPECT_EQ("needle", tree.Read(L"f0.txt"));
    EXPECT_EQ("needle", tree.Read(L"f1.txt"));
}

TEST(FinderStop, StopBetweenFoldersAndReuseAfterwards)
{
    CTestTree tree;
    tree.File(L"a\\x.txt");
    tree.File(L"b\\y.txt");
    tree.File(L"z.txt");
    CRecordingListener listener;
    CFinder finder(&listener);
    listener.on_entered = [&](const std::wstring& folder) {
        if (folder != tree.Root()) finder.RequestStop();
    };
    RunToEnd(finder, TreeParams(tree.Root()));
    EXPECT_TRUE(listener.cancelled);
    EXPECT_EQ(2u, listener.entered.size());
    // The root's batch (a, b, z.txt) came before the stop; nothing of the subfolder.
    ASSERT_EQ(1u, listener.batches.size());
    EXPECT_EQ(3u, listener.batches[0]->size());
    // A stop left from the last run does not stop the next one.
    listener.on_entered = nullptr;
    CRecordingListener again;
    CFinder other(&again);
    finder.Stop();
    RunToEnd(other, TreeParams(tree.Root()));
    EXPECT_FALSE(again.cancelled);
    EXPECT_EQ(5u, again.Records().size());
}

TEST(FinderStop, StopAndDestructionOfAnIdleFinderReturn)
{
    CRecordingListener listener;
    {
        CFinder finder(&listener);
        finder.Stop();
        finder.Stop();
    }
    CTestTree tree;
    tree.File(L"a.txt");
    CFinder finder(&listener);
    finder.RequestStop();   // before the run: cleared by Start
    RunToEnd(finder, TreeParams(tree.Root()));
    EXPECT_FALSE(listener.cancelled);
    EXPECT_EQ(1u, listener.Records().size());
}

}  // namespace
