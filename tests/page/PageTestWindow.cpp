/*
 * Makes hidden test windows and waits on the calling thread's message queue up to a deadline.
 * PumpUntil and PumpUntilSignalled share one loop, which empties the queue, tests the condition
 * and then sleeps until something arrives. WaitUntilQueued sleeps the same way but leaves the
 * awaited message in the queue.
 */
#include "PageTestWindow.h"

#include "framework/Application.h"
#include "framework/WindowProcs.h"

namespace {

const wchar_t kTestClass[] = L"OrvantaPageTest";

DWORD Remaining(ULONGLONG deadline)
{
    ULONGLONG now = ::GetTickCount64();
    // Compared before subtracting, since the unsigned difference would wrap: deadline 1000 and now
    // 1005 must give 0, not a huge wait.
    return now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
}

}  // namespace

HWND CreateHiddenWindow(CWindow& window)
{
    // Registering again on later calls fails, which is ignored because the first registration
    // still serves.
    WNDCLASSW wc = {};
    wc.lpfnWndProc = CommonWindowProc;
    wc.hInstance = GetApp().GetInstance();
    wc.lpszClassName = kTestClass;
    ::RegisterClassW(&wc);
    return ::CreateWindowExW(0, kTestClass, L"hidden", WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                             nullptr, GetApp().GetInstance(), &window);
}

void PumpQueued()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageW(&msg);
}

namespace {

// Dispatches until done() holds; the wait also wakes when the event (if
// any) is signalled.
bool PumpUntilOr(const std::function<bool()>& done, HANDLE event, DWORD timeoutMs)
{
    ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    for (;;) {
        // Comes before the time check, so even a timeout of 0 dispatches what is queued and tests
        // done() once.
        PumpQueued();
        if (done())
            return true;
        DWORD left = Remaining(deadline);
        if (left == 0)
            return false;
        // Wakes for a message that arrives after the last look at the queue.
        ::MsgWaitForMultipleObjectsEx(event ? 1 : 0, event ? &event : nullptr, left, QS_ALLINPUT, 0);
    }
}

}  // namespace

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    return PumpUntilOr(done, nullptr, timeoutMs);
}

bool PumpUntilSignalled(HANDLE event, DWORD timeoutMs)
{
    return PumpUntilOr([event] { return ::WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }, event, timeoutMs);
}

bool WaitUntilQueued(HWND window, UINT message, DWORD timeoutMs)
{
    ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    for (;;) {
        MSG msg;
        if (::PeekMessageW(&msg, window, message, message, PM_NOREMOVE))
            return true;
        DWORD left = Remaining(deadline);
        if (left == 0)
            return false;
        ::MsgWaitForMultipleObjectsEx(0, nullptr, left, QS_POSTMESSAGE, 0);
    }
}
