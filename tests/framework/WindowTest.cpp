// Binding of objects to windows: creation, attaching, subclassing, the
// common procedures and their notification routing, teardown.
#include "framework/Application.h"
#include "framework/Window.h"
#include "framework/WindowProcs.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Drives CWindow objects through real windows and checks the map from handle to object, message
// routing and teardown. Most windows are of one test class served by CommonWindowProc, with the
// object passed as the creation parameter; the subclass tests use a plain EDIT control, which has
// a procedure of its own. Recording objects note what reaches them. Messages are sent rather than
// posted, so the records can be checked as soon as the call returns. Inner scopes end an object's
// life before its window is examined.
const wchar_t kTestClass[] = L"OrvantaFrameworkTest";

// Runs before each bound window is created. Registering the same name again in one process fails
// and changes nothing, so the result is not looked at.
void RegisterTestClass()
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = CommonWindowProc;
    wc.hInstance = GetApp().GetInstance();
    wc.lpszClassName = kTestClass;
    ::RegisterClassW(&wc);
}

// Records what reaches it.
class CRecordingWindow : public CWindow {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Recorded before the base class sees it, so a message counts whatever the base class then
        // does with it.
        messages.push_back(message);
        return CWindow::WindowProc(message, wParam, lParam);
    }
    // False leaves the notification unanswered, so it still goes on to WindowProc, where the
    // routing test looks for it.
    bool OnNotify(NMHDR*, LRESULT&) override { ++notifies; return false; }
    bool OnReflectedNotify(NMHDR*, LRESULT&) override { ++reflected; return false; }
    void OnAttached() override { ++attached; }

    bool Received(UINT message) const
    {
        for (UINT m : messages) {
            if (m == message)
                return true;
        }
        return false;
    }

    std::vector<UINT> messages;
    int notifies = 0;
    int reflected = 0;
    int attached = 0;
};

// The object's address travels as the last creation argument, from which the common procedure can
// bind it. With a parent the window is a child, and so is destroyed along with that parent.
HWND CreateBound(CWindow& window, HWND parent = nullptr)
{
    RegisterTestClass();
    DWORD style = parent ? WS_CHILD : WS_OVERLAPPED;
    return ::CreateWindowExW(0, kTestClass, L"test", style, 10, 20, 200, 100, parent, nullptr,
                             GetApp().GetInstance(), &window);
}

}  // namespace

TEST(WindowBinding, CreatedWindowIsBoundAtCreateAndMessagesBeforeGoToDefault)
{
    CRecordingWindow window;
    HWND hwnd = CreateBound(window);
    ASSERT_NE(nullptr, hwnd);
    EXPECT_EQ(&window, GetApp().Lookup(hwnd));
    EXPECT_EQ(hwnd, window.GetHwnd());
    ASSERT_FALSE(window.messages.empty());
    // The platform sends WM_NCCREATE and WM_NCCALCSIZE ahead of WM_CREATE, when no object is bound
    // yet, so neither may appear in the record.
    EXPECT_EQ(static_cast<UINT>(WM_CREATE), window.messages.front());
    EXPECT_FALSE(window.Received(WM_NCCREATE));
    EXPECT_FALSE(window.Received(WM_NCCALCSIZE));

    // The creator's Attach: the object already serves the window.
    window.Attach(hwnd, true);
    EXPECT_FALSE(window.IsWrapperOnly());
    // The class already uses the common procedure, so there is none to replace or give back later.
    EXPECT_FALSE(window.IsSubclassed());
    // One call in all, counting the creation and the Attach together.
    EXPECT_EQ(1, window.attached);
    EXPECT_EQ(&window, GetApp().Lookup(hwnd));
    ::DestroyWindow(hwnd);
}

TEST(WindowBinding, SecondAttachIsWrapperOnlyAndLeavesTheWindowAlone)
{
    CRecordingWindow first;
    HWND hwnd = CreateBound(first);
    ASSERT_NE(nullptr, hwnd);
    {
        CRecordingWindow second;
        // Ownership is asked for, but the first object already serves this window, so the second
        // gets neither ownership nor the map entry.
        second.Attach(hwnd, true);
        EXPECT_TRUE(second.IsWrapperOnly());
        EXPECT_FALSE(second.OwnsWindow());
        EXPECT_EQ(1, second.attached);
        EXPECT_EQ(&first, GetApp().Lookup(hwnd));
    }
    // The end of the second object must neither destroy the window nor remove the first object's
    // entry.
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_EQ(&first, GetApp().Lookup(hwnd));
    // Cleared so that only a message sent after the second object is gone can satisfy the check.
    first.messages.clear();
    ::SendMessageW(hwnd, WM_USER + 5, 0, 0);
    EXPECT_TRUE(first.Received(WM_USER + 5));
    ::DestroyWindow(hwnd);
}

TEST(WindowBinding, OwningObjectDestroysItsWindowAndUnmapsIt)
{
    // Kept outside the scope so that the handle can still be tested once its owner is gone.
    HWND hwnd = nullptr;
    {
        CRecordingWindow window;
        hwnd = CreateBound(window);
        window.Attach(hwnd, true);
    }
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(nullptr, GetApp().Lookup(hwnd));
}

TEST(WindowBinding, DestroyedWindowLeavesNoEntryBehind)
{
    CRecordingWindow window;
    HWND hwnd = CreateBound(window);
    ::DestroyWindow(hwnd);
    EXPECT_EQ(nullptr, GetApp().Lookup(hwnd));
    // The object outlives its window here, so it must drop the handle as well as its map entry.
    EXPECT_EQ(nullptr, window.GetHwnd());
}

TEST(WindowSubclass, DestroyedObjectGivesTheControlItsProcedureBack)
{
    HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPED, 0, 0, 100, 20, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, edit);
    // Read before attaching, as the value that must be back in place after the wrapper ends.
    LONG_PTR original = ::GetWindowLongPtrW(edit, GWLP_WNDPROC);
    {
        CRecordingWindow wrapper;
        wrapper.Attach(edit, false);
        EXPECT_TRUE(wrapper.IsSubclassed());
        // Unlike the test class, EDIT has its own procedure, so attaching swaps in the common one.
        EXPECT_EQ(reinterpret_cast<LONG_PTR>(CommonWindowProc), ::GetWindowLongPtrW(edit, GWLP_WNDPROC));
        EXPECT_EQ(&wrapper, GetApp().Lookup(edit));
        // Unhandled messages reach the edit's own procedure.
        wrapper.SetText(L"through the wrapper");
        EXPECT_TRUE(wrapper.Received(WM_SETTEXT));
        // The text comes back only if both setting and getting it were passed on to the edit's own
        // procedure.
        EXPECT_EQ(L"through the wrapper", wrapper.GetText());
    }
    EXPECT_EQ(original, ::GetWindowLongPtrW(edit, GWLP_WNDPROC));
    EXPECT_EQ(nullptr, GetApp().Lookup(edit));
    EXPECT_TRUE(::IsWindow(edit));
    ::SetWindowTextW(edit, L"still an edit");
    wchar_t text[32] = {};
    ::GetWindowTextW(edit, text, 32);
    EXPECT_STREQ(L"still an edit", text);
    ::DestroyWindow(edit);
}

TEST(WindowSubclass, DetachRestoresAndUnmaps)
{
    HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPED, 0, 0, 100, 20, nullptr,
                                  nullptr, nullptr, nullptr);
    LONG_PTR original = ::GetWindowLongPtrW(edit, GWLP_WNDPROC);
    CRecordingWindow wrapper;
    // Attached as owner on purpose: Detach must also give up the right to destroy the window.
    wrapper.Attach(edit, true);
    wrapper.Detach();
    EXPECT_EQ(nullptr, wrapper.GetHwnd());
    EXPECT_EQ(original, ::GetWindowLongPtrW(edit, GWLP_WNDPROC));
    EXPECT_EQ(nullptr, GetApp().Lookup(edit));
    EXPECT_TRUE(::IsWindow(edit));  // detached, not destroyed
    ::DestroyWindow(edit);
}

TEST(WindowNotify, NullNotifyAnswersZeroWithoutAnyHandler)
{
    CRecordingWindow window;
    HWND hwnd = CreateBound(window);
    window.messages.clear();
    // A null parameter carries no header to route by, so the answer is zero and neither OnNotify
    // nor WindowProc is called.
    EXPECT_EQ(0, ::SendMessageW(hwnd, WM_NOTIFY, 0, 0));
    EXPECT_EQ(0, window.notifies);
    EXPECT_FALSE(window.Received(WM_NOTIFY));
    ::DestroyWindow(hwnd);
}

TEST(WindowNotify, NotificationReachesReceiverAndIsReflectedToItsSource)
{
    CRecordingWindow parent;
    HWND parentHwnd = CreateBound(parent);
    CRecordingWindow child;
    HWND childHwnd = CreateBound(child, parentHwnd);
    // The header names the child as the source, which is how the parent's procedure finds the
    // object to reflect to.
    NMHDR header = {childHwnd, 7, static_cast<UINT>(NM_CLICK)};
    ::SendMessageW(parentHwnd, WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header));
    EXPECT_EQ(1, parent.notifies);
    EXPECT_TRUE(parent.Received(WM_NOTIFY));
    EXPECT_EQ(1, child.reflected);
    EXPECT_EQ(0, parent.reflected);
    ::DestroyWindow(parentHwnd);
}

TEST(WindowNotify, TooltipTextRequestIsReflectedToTheControlInItsParameter)
{
    CRecordingWindow parent;
    HWND parentHwnd = CreateBound(parent);
    CRecordingWindow tooltip;
    HWND tooltipHwnd = CreateBound(tooltip, parentHwnd);
    CRecordingWindow control;
    HWND controlHwnd = CreateBound(control, parentHwnd);
    NMTTDISPINFOW info = {};
    info.hdr.hwndFrom = tooltipHwnd;
    info.hdr.code = TTN_GETDISPINFOW;
    // The header's source is the tooltip, but lParam names the control the text is for. Reflection
    // follows lParam, so the control counts one and the tooltip none.
    info.lParam = reinterpret_cast<LPARAM>(controlHwnd);
    ::SendMessageW(parentHwnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(1, control.reflected);
    EXPECT_EQ(0, tooltip.reflected);
    ::DestroyWindow(parentHwnd);
}

namespace {

class CConsumingWindow : public CRecordingWindow {
public:
    // Counts the offer before answering, so a consumed message is counted too.
    bool PreTranslateMessage(MSG*) override { ++offered; return consume; }
    bool consume = false;
    int offered = 0;
};

}  // namespace

TEST(WindowPreTranslate, OfferedFromTheWindowUpToTheTopUntilConsumed)
{
    CConsumingWindow top;
    HWND topHwnd = CreateBound(top);
    CConsumingWindow middle;
    HWND middleHwnd = CreateBound(middle, topHwnd);
    // No object is bound to this innermost window, so the walk has to pass over it to reach middle
    // and then top.
    HWND inner = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, middleHwnd,
                                   nullptr, nullptr, nullptr);
    MSG msg = {};
    msg.hwnd = inner;
    msg.message = WM_KEYDOWN;
    // Called directly with a message that was never queued. Neither object consumes it, so both
    // are offered it once.
    EXPECT_FALSE(GetApp().PreTranslate(&msg));
    EXPECT_EQ(1, middle.offered);
    EXPECT_EQ(1, top.offered);

    middle.consume = true;
    // Middle consumes its second offer, which ends the walk, so top stays at one.
    EXPECT_TRUE(GetApp().PreTranslate(&msg));
    EXPECT_EQ(2, middle.offered);
    EXPECT_EQ(1, top.offered);  // consumed below it
    ::DestroyWindow(topHwnd);
}

TEST(WindowText, SetTextThrowsWhenThePlatformRefuses)
{
    CWindow nothing;
    // The handle is made up, so that setting the text fails. It is attached without ownership and
    // detached before the object ends.
    nothing.Attach(reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7ff0)), false);
    EXPECT_THROW(nothing.SetText(L"x"), std::runtime_error);
    nothing.Detach();
}

TEST(OsGeneration, ClassifiesVersions)
{
    struct Case { DWORD platform, major, minor; int expected; };
    // Among NT versions, 5.1 gives 2, 5.2 gives 3, and both 6.0 and 10.0 give 4; 5.0 and 4.0 give
    // 0.
    const Case cases[] = {
        {VER_PLATFORM_WIN32_NT, 5, 0, 0},
        {VER_PLATFORM_WIN32_NT, 5, 1, 2},
        {VER_PLATFORM_WIN32_NT, 5, 2, 3},
        {VER_PLATFORM_WIN32_NT, 6, 0, 4},
        {VER_PLATFORM_WIN32_NT, 10, 0, 4},
        {VER_PLATFORM_WIN32_NT, 4, 0, 0},
        {VER_PLATFORM_WIN32_WINDOWS, 6, 0, 0},  // not NT: never classified
    };
    for (const Case& c : cases) {
        // Names the platform and version of the row in a failure message.
        SCOPED_TRACE(testing::Message() << c.platform << " " << c.major << "." << c.minor);
        EXPECT_EQ(c.expected, CApplication::ClassifyOsVersion(c.platform, c.major, c.minor));
    }
    int generation = GetApp().GetOsGeneration();
    // The system running the test is not known in advance, so only membership in the set of
    // answers from the table is checked.
    EXPECT_TRUE(generation == 0 || generation == 2 || generation == 3 || generation == 4);
}
