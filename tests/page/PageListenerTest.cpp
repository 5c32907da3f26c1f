// The finders' reports reach the page window's thread as messages, with
// their payloads; what the window never handled is freed; the read-only
// question is asked on the window's thread while the worker waits for the
// answer or its stop.
#include "PageTestWindow.h"

#include "base/UniqueHandle.h"
#include "engine/walk/Finder.h"
#include "page/PageListener.h"
#include "resources/MessageIds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A page stand-in: a hidden window whose messages pass through the listener.
class CReceivingWindow : public CWindow, public CPageListener::IReceiver {
public:
    // The listener is built before the window exists, so messages that arrive during creation
    // already find it. It learns the window's handle only afterwards, and reports can be posted
    // from then on.
    CReceivingWindow() : listener(*this)
    {
        CreateHiddenWindow(*this);
        listener.SetWindow(m_hwnd);
    }
    // The window goes while the listener and the overridden WindowProc still exist, so the
    // messages of its destruction pass through the listener too.
    ~CReceivingWindow() override
    {
        if (m_hwnd)
            ::DestroyWindow(m_hwnd);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = 0;
        // The listener sees each message first. What it handles ends here with its result,
        // everything else gets the base window's treatment.
        if (listener.HandleMessage(message, wParam, lParam, result))
            return result;
        return CWindow::WindowProc(message, wParam, lParam);
    }

    void HandleFilesFound(std::unique_ptr<FileFindResults> results) override
    {
        // Notes the size of the batch and its first name, which shows where one batch ends and the
        // next begins; foundNames gathers the names across batches. The batch must not be empty,
        // as its front is read.
        Heard(L"found " + std::to_wstring(results->size()) + L" " + results->front()->name);
        for (const auto& record : *results)
            foundNames.push_back(record->name);
    }
    void HandleSearchFinished(bool cancelled) override
    {
        Heard(cancelled ? L"cancelled" : L"finished");
    }
    void HandleFolderEntered(std::unique_ptr<std::wstring> folder) override
    {
        Heard(L"folder " + *folder);
    }
    void HandleMatchesBuilt(std::unique_ptr<std::wstring> path,
                            std::unique_ptr<FileFindMatches> matches, FindReason incomplete) override
    {
        Heard(L"matches " + *path + L" " + std::to_wstring(matches->size()) + L" " +
              std::to_wstring(static_cast<int>(incomplete)));
    }
    int AskReplaceReadOnlyNow(const std::wstring& path) override
    {
        Heard(L"asked " + path);
        // Runs while the question is open, before the answer is returned, so a test can act at a
        // moment when the worker is still waiting.
        if (onAsk)
            onAsk();
        return answer;
    }

    void Heard(const std::wstring& what)
    {
        heard.push_back(what);
        // Once a call came from another thread the flag stays false, so one check at the end of a
        // test covers all the calls before it.
        onWindowThread = onWindowThread && std::this_thread::get_id() == windowThread;
    }

    CPageListener listener;
    std::vector<std::wstring> heard;
    std::vector<std::wstring> foundNames;
    // The thread that builds the page, which is also the one that creates its window and so
    // receives its messages.
    std::thread::id windowThread = std::this_thread::get_id();
    bool onWindowThread = true;
    int answer = CFinder::READ_ONLY_REPLACE_ALL;
    std::function<void()> onAsk;
};

std::unique_ptr<FileFindResults> Batch(std::initializer_list<const wchar_t*> names)
{
    auto batch = std::make_unique<FileFindResults>();
    for (const wchar_t* name : names) {
        auto record = std::make_unique<FileFindResult>();
        record->name = name;
        batch->push_back(std::move(record));
    }
    return batch;
}

// A worker thread that says when it is done, so that a test waits for it
// with a limit; at the limit it signals the stop so that joining cannot hang.
class CWorker {
public:
    // The thread starts in the body, when the event it signals at its end is already there. It
    // holds a pointer to this object, so the object has to stay where it is until the thread is
    // joined.
    CWorker(HANDLE stopping, std::function<void()> work)
        : m_stopping(stopping), m_done(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
        m_thread = std::thread([this, work] {
            work();
            ::SetEvent(m_done.Get());
        });
    }
    ~CWorker() { Finish(); }
    // True when the work ended by itself within the limit.
    bool Finish(DWORD timeoutMs = 10000)
    {
        // A later call, such as the destructor's after a test has called Finish, returns the first
        // outcome and does not wait again.
        if (!m_thread.joinable())
            return m_inTime;
        m_inTime = ::WaitForSingleObject(m_done.Get(), timeoutMs) == WAIT_OBJECT_0;
        // Only reached when the work did not end by itself. The result stays false although the
        // stop lets the thread end, so a test still sees the hang as a failure.
        if (!m_inTime)
            ::SetEvent(m_stopping);
        m_thread.join();
        return m_inTime;
    }

private:
    // Not owned: the event has to outlive the worker, so the tests declare it before the worker.
    HANDLE m_stopping;
    CKernelHandle m_done;
    std::thread m_thread;
    bool m_inTime = false;
};

CKernelHandle StoppingEvent()
{
    // Manual reset: once set it stays set, so a worker that begins to wait after the stop still
    // sees it.
    return CKernelHandle(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
}

}  // namespace

TEST(PageListener, ReportsOfAWorkerArriveInOrderOnTheWindowThread)
{
    CReceivingWindow page;
    ASSERT_NE(nullptr, page.GetHwnd());
    CKernelHandle stopping = StoppingEvent();
    CWorker worker(stopping.Get(), [&] {
        page.listener.OnFolderEntered(std::make_unique<std::wstring>(L"C:\\data"));
        page.listener.OnFilesFound(Batch({L"a.txt", L"b.txt"}));
        auto matches = std::make_unique<FileFindMatches>(3);
        page.listener.OnMatchesBuilt(std::make_unique<std::wstring>(L"C:\\data\\a.txt"),
                                     std::move(matches), FindReason::ErrorRead);
        page.listener.OnFinished(true);
    });
    ASSERT_TRUE(worker.Finish());
    PumpQueued();  // all four are queued: the worker has ended
    // 201 is the number of FindReason::ErrorRead, and 3 the size of the match list; the true given
    // to OnFinished arrives as "cancelled".
    const std::vector<std::wstring> expected = {
        L"folder C:\\data", L"found 2 a.txt", L"matches C:\\data\\a.txt 3 201", L"cancelled"};
    EXPECT_EQ(expected, page.heard);
    EXPECT_TRUE(page.onWindowThread);
    EXPECT_EQ(0u, page.listener.PendingCount());
}

TEST(PageListener, WindowDestroyedWithReportsQueuedFreesThemAndRefusesLaterOnes)
{
    CReceivingWindow page;
    page.listener.OnFilesFound(Batch({L"a.txt"}));
    page.listener.OnFolderEntered(std::make_unique<std::wstring>(L"C:\\data"));
    page.listener.OnMatchesBuilt(std::make_unique<std::wstring>(L"C:\\a"),
                                 std::make_unique<FileFindMatches>(), FindReason::None);
    // Nothing has been pumped yet, so the three reports still wait in the queue with their
    // payloads.
    EXPECT_EQ(3u, page.listener.PendingCount());
    ::DestroyWindow(page.GetHwnd());
    // The count drops to 0 with the destruction itself, before any pumping, so freeing the
    // payloads does not depend on the messages being handled.
    EXPECT_EQ(0u, page.listener.PendingCount());
    page.listener.OnFilesFound(Batch({L"late.txt"}));  // freed at once
    EXPECT_EQ(0u, page.listener.PendingCount());
    PumpQueued();
    EXPECT_TRUE(page.heard.empty());
}

namespace {

// A worker of a replace run that asks about one read-only file.
struct QuestionRun {
    // Members are built in the order they are declared, so page, event and answer are there when
    // the worker starts. They go in reverse order: the worker is joined first, while the listener
    // and the event it uses still exist.
    QuestionRun()
        : stopping(StoppingEvent()), worker(stopping.Get(), [this] {
              answer = page.listener.AskReplaceReadOnlyOrStop(L"C:\\ro.txt", stopping.Get());
          })
    {
    }
    CReceivingWindow page;
    CKernelHandle stopping;
    // Written by the worker's thread, so it may be read once Finish has joined that thread.
    int answer = -1;
    CWorker worker;  // last: it starts asking once the rest exists
};

}  // namespace

TEST(PageListener, ReadOnlyQuestionIsAskedOnTheWindowThreadAndItsAnswerReachesTheWorker)
{
    QuestionRun run;
    // The window's thread has to pump before it waits for the worker. Joining first would block
    // both, since the worker waits for an answer that only this thread can give.
    EXPECT_TRUE(PumpUntil([&] { return !run.page.heard.empty(); }));
    ASSERT_TRUE(run.worker.Finish());
    EXPECT_EQ(CFinder::READ_ONLY_REPLACE_ALL, run.answer);
    EXPECT_EQ(std::vector<std::wstring>{L"asked C:\\ro.txt"}, run.page.heard);
    EXPECT_TRUE(run.page.onWindowThread);
}

TEST(PageListener, StopWhileTheQuestionIsOpenReleasesTheWorkerWithSkip)
{
    QuestionRun run;
    // The user has the box in front of them when the run is stopped; the
    // worker ends without the answer, which comes too late.
    bool workerEndedFirst = false;
    // Stops the run and waits for the worker from inside the question. If the worker kept waiting
    // for the answer, Finish would reach its limit and return false.
    run.page.onAsk = [&] {
        ::SetEvent(run.stopping.Get());
        workerEndedFirst = run.worker.Finish();
    };
    EXPECT_TRUE(PumpUntil([&] { return !run.page.heard.empty(); }));
    EXPECT_TRUE(workerEndedFirst);
    // The window still returned READ_ONLY_REPLACE_ALL, but after the worker had gone.
    EXPECT_EQ(CFinder::READ_ONLY_SKIP_THIS, run.answer);
}

TEST(PageListener, QuestionOfAStoppedWorkerIsNotAsked)
{
    QuestionRun run;
    // Waits until the question is in the queue without handling it, so the stop certainly comes
    // between posting and asking.
    ASSERT_TRUE(WaitUntilQueued(run.page.GetHwnd(), UM_ASK_READ_ONLY));
    ::SetEvent(run.stopping.Get());
    EXPECT_TRUE(run.worker.Finish());
    EXPECT_EQ(CFinder::READ_ONLY_SKIP_THIS, run.answer);
    // The message is still in the queue after the worker has left. Handling it now must not bring
    // up a question that nobody waits for.
    PumpQueued();
    EXPECT_TRUE(run.page.heard.empty());
}

TEST(PageListener, WindowDestroyedWithTheQuestionQueuedReleasesTheWorkerWithSkip)
{
    QuestionRun run;
    ASSERT_TRUE(WaitUntilQueued(run.page.GetHwnd(), UM_ASK_READ_ONLY));
    ::DestroyWindow(run.page.GetHwnd());
    // True shows that the destroyed window alone released the worker, because Finish sets the stop
    // only after its limit has passed.
    EXPECT_TRUE(run.worker.Finish());  // without the stop
    EXPECT_EQ(CFinder::READ_ONLY_SKIP_THIS, run.answer);
    EXPECT_TRUE(run.page.heard.empty());
}

TEST(PageListener, FoldersEnteredWhileOneIsQueuedAreNotPosted)
{
    CReceivingWindow page;
    uint64_t now = 1000;
    // A clock of the test's own makes the spacing independent of how fast the test runs.
    page.listener.SetClock([&] { return now; });
    for (const wchar_t* folder : {L"C:\\a", L"C:\\a\\b", L"C:\\a\\c"}) {
        page.listener.OnFolderEntered(std::make_unique<std::wstring>(folder));
        // Each step is well over the spacing of 100, so the folder still queued is the one reason
        // why "C:\\a\\b" and "C:\\a\\c" are dropped.
        now += 500;  // not held back by the spacing
    }
    EXPECT_EQ(1u, page.listener.PendingCount());
    PumpQueued();
    // Once the queued one is handled, the next folder is posted again.
    page.listener.OnFolderEntered(std::make_unique<std::wstring>(L"C:\\d"));
    PumpQueued();
    const std::vector<std::wstring> expected = {L"folder C:\\a", L"folder C:\\d"};
    EXPECT_EQ(expected, page.heard);
    EXPECT_EQ(0u, page.listener.PendingCount());
}

TEST(PageListener, BatchesQueuedOneAfterAnotherComeAsOneInOrder)
{
    CReceivingWindow page;
    page.listener.OnFilesFound(Batch({L"a.txt", L"b.txt"}));
    page.listener.OnFilesFound(Batch({L"c.txt"}));
    page.listener.OnFolderEntered(std::make_unique<std::wstring>(L"C:\\data"));
    page.listener.OnFilesFound(Batch({L"d.txt"}));
    page.listener.OnFilesFound(std::make_unique<FileFindResults>());  // empty: not queued
    page.listener.OnFinished(false);
    // Three batches that are not empty, the folder and the end. Batches are joined when they are
    // handled, not when they are queued, so each still counts by itself here.
    EXPECT_EQ(5u, page.listener.PendingCount());
    PumpQueued();
    // The first two batches stand next to each other and come as one with three records. The
    // folder between them keeps "d.txt" apart; joining across it would change the order of the
    // reports.
    const std::vector<std::wstring> expected = {L"found 3 a.txt", L"folder C:\\data", L"found 1 d.txt",
                                                L"finished"};
    EXPECT_EQ(expected, page.heard);
    const std::vector<std::wstring> names = {L"a.txt", L"b.txt", L"c.txt", L"d.txt"};
    EXPECT_EQ(names, page.foundNames);
}

TEST(PageListener, DroppedRunReportsAreFreedWhileMatchListsStay)
{
    CReceivingWindow page;
    page.listener.OnFolderEntered(std::make_unique<std::wstring>(L"C:\\old"));
    page.listener.OnFilesFound(Batch({L"old.txt"}));
    page.listener.OnMatchesBuilt(std::make_unique<std::wstring>(L"C:\\a"),
                                 std::make_unique<FileFindMatches>(2), FindReason::None);
    page.listener.OnFinished(true);
    page.listener.DropRunReports();
    // Folder, files and end are gone from the four queued reports. The match list stays, as it is
    // not one of the run's reports.
    EXPECT_EQ(1u, page.listener.PendingCount());
    // The next run's folder is reported although the dropped one was never
    // handled.
    page.listener.OnFolderEntered(std::make_unique<std::wstring>(L"C:\\new"));
    PumpQueued();
    const std::vector<std::wstring> expected = {L"matches C:\\a 2 0", L"folder C:\\new"};
    EXPECT_EQ(expected, page.heard);
    EXPECT_EQ(0u, page.listener.PendingCount());
}

TEST(PageListener, FoldersEnteredSoonAfterTheLastReportedOneAreNotPosted)
{
    struct Case { const char* name; uint64_t after; bool posted; };
    // The limit itself counts as far enough: with the first folder at 7000, one at 7099 is dropped
    // and one at 7100 is posted.
    const Case cases[] = {
        {"the same moment", 0, false},
        {"just inside the spacing", 99, false},
        {"at the spacing", 100, true},
        {"long after", 5000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new page for each case, because the listener remembers when it last reported a folder.
        CReceivingWindow page;
        uint64_t now = 7000;
        page.listener.SetClock([&] { return now; });
        page.listener.OnFolderEntered(std::make_unique<std::wstring>(L"C:\\first"));
        PumpQueued();  // handled: only the spacing can hold the next one back
        now += c.after;
        page.listener.OnFolderEntered(std::make_unique<std::wstring>(L"C:\\next"));
        // Checked before pumping, so a folder held back is seen not to have been queued at all,
        // rather than ignored when it is handled.
        EXPECT_EQ(c.posted ? 1u : 0u, page.listener.PendingCount());
        PumpQueued();
        std::vector<std::wstring> expected = {L"folder C:\\first"};
        if (c.posted)
            expected.push_back(L"folder C:\\next");
        EXPECT_EQ(expected, page.heard);
    }
}
