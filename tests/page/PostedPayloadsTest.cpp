// Payloads posted to a window are taken back once by their handler; the
// ones never taken are freed exactly once, whatever happened to the window.
#include "PageTestWindow.h"

#include "page/PostedPayloads.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kPayloadMessage = WM_APP + 1;

// Counts its own destructions.
struct Counted {
    explicit Counted(int& freed, int number = 0) : m_freed(freed), value(number) {}
    ~Counted() { ++m_freed; }
    int& m_freed;
    int value;
};

class CTakingWindow : public CWindow {
public:
    explicit CTakingWindow(CPostedPayloads& payloads) : m_payloads(payloads)
    {
        CreateHiddenWindow(*this);
        m_payloads.SetWindow(m_hwnd);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kPayloadMessage) {
            if (std::unique_ptr<Counted> payload = m_payloads.Take<Counted>(wParam))
                taken.push_back(payload->value);
            return 0;
        }
        if (message == WM_DESTROY)
            m_payloads.Close();
        return CWindow::WindowProc(message, wParam, lParam);
    }
    std::vector<int> taken;

private:
    CPostedPayloads& m_payloads;
};

}  // namespace

TEST(PostedPayloads, HandlerTakesEachPayloadOnceAndOwnsIt)
{
    int freed = 0;
    CPostedPayloads payloads;
    CTakingWindow window(payloads);
    ASSERT_TRUE(payloads.Post(kPayloadMessage, std::make_unique<Counted>(freed, 1)));
    ASSERT_TRUE(payloads.Post(kPayloadMessage, std::make_unique<Counted>(freed, 2)));
    EXPECT_EQ(2u, payloads.PendingCount());
    PumpQueued();
    EXPECT_EQ((std::vector<int>{1, 2}), window.taken);
    EXPECT_EQ(2, freed);  // by the handler, when it let go
    EXPECT_EQ(0u, payloads.PendingCount());
    EXPECT_EQ(nullptr, payloads.Take<Counted>(1));  // a ticket gives once
    ::DestroyWindow(window.GetHwnd());
}

TEST(PostedPayloads, WrongTypeOrUnknownTicketGivesNothing)
{
    int freed = 0;
    CPostedPayloads payloads;
    CTakingWindow window(payloads);
    ASSERT_TRUE(payloads.Post(kPayloadMessage, std::make_unique<Counted>(freed)));
    MSG msg = {};
    ASSERT_TRUE(::PeekMessageW(&msg, window.GetHwnd(), kPayloadMessage, kPayloadMessage, PM_REMOVE));
    EXPECT_EQ(nullptr, payloads.Take<int>(msg.wParam));
    EXPECT_EQ(1, freed);  // taken out under the wrong type: freed, not leaked
    EXPECT_EQ(nullptr, payloads.Take<Counted>(msg.wParam + 1000));
    ::DestroyWindow(window.GetHwnd());
}

TEST(PostedPayloads, WindowDestroyedWithMessagesQueuedFreesEveryPayloadOnce)
{
    int freed = 0;
    CPostedPayloads payloads;
    CTakingWindow window(payloads);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(payloads.Post(kPayloadMessage, std::make_unique<Counted>(freed, i)));
    ::DestroyWindow(window.GetHwnd());
    EXPECT_EQ(3, freed);
    EXPECT_EQ(0u, payloads.PendingCount());
    // After the window: refused and freed at once, nothing left behind.
    EXPECT_FALSE(payloads.Post(kPayloadMessage, std::make_unique<Counted>(freed)));
    EXPECT_EQ(4, freed);
    PumpQueued();
    EXPECT_TRUE(window.taken.empty());
    EXPECT_EQ(4, freed);
}

TEST(PostedPayloads, WithoutAWindowOrWhenThePostFailsThePayloadIsFreed)
{
    int freed = 0;
    {
        CPostedPayloads payloads;
        EXPECT_FALSE(payloads.Post(kPayloadMessage, std::make_unique<Counted>(freed)));
        EXPECT_EQ(1, freed);
        // A handle that is no window: the platform refuses the post.
        payloads.SetWindow(reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7ff0)));
        EXPECT_FALSE(payloads.Post(kPayloadMessage, std::make_unique<Counted>(freed)));
        EXPECT_EQ(2, freed);
        EXPECT_EQ(0u, payloads.PendingCount());
    }
    EXPECT_EQ(2, freed);
}

TEST(PostedPayloads, WhatIsLeftGoesWithTheObject)
{
    int freed = 0;
    HWND hwnd = nullptr;
    CWindow plain;  // does not close the payloads when its window goes
    hwnd = CreateHiddenWindow(plain);
    {
        CPostedPayloads payloads;
        payloads.SetWindow(hwnd);
        ASSERT_TRUE(payloads.Post(kPayloadMessage, std::make_unique<Counted>(freed)));
        EXPECT_EQ(0, freed);
    }
    EXPECT_EQ(1, freed);
    ::DestroyWindow(hwnd);
    PumpQueued();  // the stale ticket reaches nobody
}
