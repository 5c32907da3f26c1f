// The one message loop: what PreTranslate consumes is not dispatched, the
// rest is, and WM_QUIT ends it with its exit code.
#include "framework/Application.h"
#include "framework/Window.h"
#include "framework/WindowProcs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const wchar_t kLoopClass[] = L"OrvantaMessageLoopTest";
constexpr UINT kKept = WM_APP + 7;
constexpr UINT kPassed = WM_APP + 8;

class CLoopWindow : public CWindow {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kKept || message == kPassed)
            dispatched.push_back(message);
        return CWindow::WindowProc(message, wParam, lParam);
    }
    bool PreTranslateMessage(MSG* msg) override { return msg->message == kKept; }

    std::vector<UINT> dispatched;
};

}  // namespace

TEST(MessageLoop, ConsumedMessagesAreNotDispatchedAndQuitEndsWithItsCode)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = CommonWindowProc;
    wc.hInstance = GetApp().GetInstance();
    wc.lpszClassName = kLoopClass;
    ::RegisterClassW(&wc);
    CLoopWindow window;
    HWND hwnd = ::CreateWindowExW(0, kLoopClass, L"loop", WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                                  nullptr, GetApp().GetInstance(), &window);
    ASSERT_NE(nullptr, hwnd);
    // Everything is queued before the loop starts: it runs it in order.
    ::PostMessageW(hwnd, kKept, 0, 0);
    ::PostMessageW(hwnd, kPassed, 0, 0);
    ::PostQuitMessage(7);
    EXPECT_EQ(7, GetApp().RunMessageLoop(hwnd, 0));
    EXPECT_EQ(std::vector<UINT>{kPassed}, window.dispatched);
    ::DestroyWindow(hwnd);
}
