// Reports queued for a window come to its handler in order behind one
// wake-up, a bounded number per turn; what is never taken is freed once.
#include "PageTestWindow.h"

#include "page/PostedQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr UINT kFirstMessage = WM_APP + 1;
constexpr UINT kSecondMessage = WM_APP + 2;

// Counts its own destructions.
struct Counted {
    Counted(int& freed, int number) : m_freed(freed), value(number) {}
    ~Counted() { ++m_freed; }
    int& m_freed;
    int value;
};

using CountedQueue = CPostedQueue<std::unique_ptr<Counted>>;

// Takes a turn for every wake-up and keeps what each turn gave.
class CDrainingWindow : public CWindow {
public:
    CDrainingWindow(CountedQueue& queue, size_t perTurn) : m_queue(queue), m_perTurn(perTurn)
    {
        CreateHiddenWindow(*this);
        m_queue.SetWindow(m_hwnd);
    }
    ~CDrainingWindow() override
    {
        if (m_hwnd)
            ::DestroyWindow(m_hwnd);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kFirstMessage || message == kSecondMessage) {
            std::vector<int> turn;
            for (std::unique_ptr<Counted>& item : m_queue.TakeTurn(m_perTurn))
                turn.push_back(item->value);
            turns.push_back(turn);
            wakeUps.push_back(message);
            return 0;
        }
        if (message == WM_DESTROY)
            m_queue.Close();
        return CWindow::WindowProc(message, wParam, lParam);
    }

    std::vector<std::vector<int>> turns;
    std::vector<UINT> wakeUps;

private:
    CountedQueue& m_queue;
    size_t m_perTurn;
};

// The wake-ups queued for the window now, taken out and not handled.
int TakeQueuedWakeUps(HWND window)
{
    int count = 0;
    MSG msg;
    while (::PeekMessageW(&msg, window, kFirstMessage, kSecondMessage, PM_REMOVE))
        ++count;
    return count;
}

// Pushes the numbers first to last, each under the same wake-up message.
void PushNumbers(CountedQueue& queue, int& freed, int first, int last)
{
    for (int i = first; i <= last; ++i)
        ASSERT_TRUE(queue.Push(std::make_unique<Counted>(freed, i), kFirstMessage));
}

}  // namespace

TEST(PostedQueue, ManyPushesShareOneWakeUpAndComeInOrder)
{
    int freed = 0;
    CountedQueue queue;
    CDrainingWindow window(queue, 100);
    PushNumbers(queue, freed, 1, 3);
    EXPECT_EQ(3u, queue.PendingCount());
    MSG msg;
    ASSERT_TRUE(::PeekMessageW(&msg, window.GetHwnd(), kFirstMessage, kSecondMessage, PM_REMOVE));
    EXPECT_EQ(0, TakeQueuedWakeUps(window.GetHwnd()));  // only the first push posted
    ::DispatchMessageW(&msg);
    EXPECT_EQ((std::vector<std::vector<int>>{{1, 2, 3}}), window.turns);
    EXPECT_EQ(3, freed);
    // Once the window has caught up, the next push posts again.
    ASSERT_TRUE(queue.Push(std::make_unique<Counted>(freed, 4), kSecondMessage));
    PumpQueued();
    EXPECT_EQ((std::vector<std::vector<int>>{{1, 2, 3}, {4}}), window.turns);
    EXPECT_EQ((std::vector<UINT>{kFirstMessage, kSecondMessage}), window.wakeUps);
    EXPECT_EQ(0u, queue.PendingCount());
}

TEST(PostedQueue, TurnsAreBoundedAndWhatStaysGetsTheWakeUpOfItsFirstItem)
{
    int freed = 0;
    CountedQueue queue;
    CDrainingWindow window(queue, 2);
    const UINT messages[] = {kFirstMessage, kFirstMessage, kSecondMessage, kFirstMessage, kSecondMessage};
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(queue.Push(std::make_unique<Counted>(freed, i), messages[i]));
    // One turn per dispatch: another message in the queue comes before the
    // next turn.
    for (size_t turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE(testing::Message() << "turn " << turn);
        MSG msg;
        ASSERT_TRUE(::PeekMessageW(&msg, window.GetHwnd(), kFirstMessage, kSecondMessage, PM_REMOVE));
        ::DispatchMessageW(&msg);
        EXPECT_EQ(turn, window.turns.size());
    }
    EXPECT_EQ(0, TakeQueuedWakeUps(window.GetHwnd()));
    EXPECT_EQ((std::vector<std::vector<int>>{{0, 1}, {2, 3}, {4}}), window.turns);
    EXPECT_EQ((std::vector<UINT>{kFirstMessage, kSecondMessage, kSecondMessage}), window.wakeUps);
    EXPECT_EQ(5, freed);
}

TEST(PostedQueue, RemovedItemsAreFreedAndAWakeUpThatFindsNothingGivesNothing)
{
    int freed = 0;
    CountedQueue queue;
    CDrainingWindow window(queue, 100);
    PushNumbers(queue, freed, 0, 3);
    queue.RemoveIf([](const std::unique_ptr<Counted>& item) { return item->value % 2 == 0; });
    EXPECT_EQ(2, freed);
    EXPECT_EQ(2u, queue.PendingCount());
    PumpQueued();
    EXPECT_EQ((std::vector<std::vector<int>>{{1, 3}}), window.turns);

    // Everything removed while the wake-up is on its way; a push after the
    // removal rides on that wake-up, which then gives it alone.
    ASSERT_TRUE(queue.Push(std::make_unique<Counted>(freed, 5), kFirstMessage));
    queue.RemoveIf([](const std::unique_ptr<Counted>&) { return true; });
    ASSERT_TRUE(queue.Push(std::make_unique<Counted>(freed, 6), kFirstMessage));
    MSG msg;
    ASSERT_TRUE(::PeekMessageW(&msg, window.GetHwnd(), kFirstMessage, kSecondMessage, PM_REMOVE));
    EXPECT_EQ(0, TakeQueuedWakeUps(window.GetHwnd()));
    ::DispatchMessageW(&msg);
    EXPECT_EQ((std::vector<int>{6}), window.turns.back());
    ::SendMessageW(window.GetHwnd(), kFirstMessage, 0, 0);  // a stale wake-up: nothing left
    EXPECT_TRUE(window.turns.back().empty());
    EXPECT_EQ(6, freed);
}

TEST(PostedQueue, WindowDestroyedWithItemsQueuedFreesEachOnceAndRefusesLaterOnes)
{
    int freed = 0;
    CountedQueue queue;
    CDrainingWindow window(queue, 100);
    PushNumbers(queue, freed, 0, 2);
    ::DestroyWindow(window.GetHwnd());
    EXPECT_EQ(3, freed);
    EXPECT_EQ(0u, queue.PendingCount());
    EXPECT_FALSE(queue.Push(std::make_unique<Counted>(freed, 9), kFirstMessage));
    EXPECT_EQ(4, freed);
    PumpQueued();
    EXPECT_TRUE(window.turns.empty());
}

TEST(PostedQueue, WithoutAWindowOrWhenThePostFailsTheItemsAreFreed)
{
    int freed = 0;
    {
        CountedQueue queue;
        EXPECT_FALSE(queue.Push(std::make_unique<Counted>(freed, 1), kFirstMessage));
        EXPECT_EQ(1, freed);
        // A handle that is no window: the platform refuses the post.
        queue.SetWindow(reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7ff0)));
        EXPECT_FALSE(queue.Push(std::make_unique<Counted>(freed, 2), kFirstMessage));
        EXPECT_EQ(2, freed);
        EXPECT_EQ(0u, queue.PendingCount());
        // Refused posts leave no wake-up counted as on its way: the next
        // push tries again (and is refused again).
        EXPECT_FALSE(queue.Push(std::make_unique<Counted>(freed, 3), kFirstMessage));
        EXPECT_EQ(3, freed);
    }
    EXPECT_EQ(3, freed);
}

TEST(PostedQueue, WhatIsLeftGoesWithTheObject)
{
    int freed = 0;
    CWindow plain;  // does not close the queue when its window goes
    HWND hwnd = CreateHiddenWindow(plain);
    {
        CountedQueue queue;
        queue.SetWindow(hwnd);
        ASSERT_TRUE(queue.Push(std::make_unique<Counted>(freed, 1), kFirstMessage));
        EXPECT_EQ(0, freed);
    }
    EXPECT_EQ(1, freed);
    ::DestroyWindow(hwnd);
    PumpQueued();  // the wake-up reaches nobody
}
