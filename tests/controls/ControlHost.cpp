/*
 * Creates the top-level window that control tests place their children in, and clears up after it.
 * The constructor registers the window class on first use, creates the window and attaches a
 * CWindow object to it. The destructor detaches that object, destroys the window and empties the
 * thread's queue, so the next test starts without leftovers.
 */
#include "ControlHost.h"

#include <commctrl.h>

namespace {

const wchar_t kHostClass[] = L"OrvantaControlsTestHost";

// The flag makes later hosts reuse the class, because registering the same name twice fails.
void RegisterHostClass()
{
    static bool registered = false;
    if (registered)
        return;
    INITCOMMONCONTROLSEX controls = {sizeof(controls),
                                     ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kHostClass;
    ::RegisterClassExW(&wc);
    registered = true;
}

}  // namespace

CControlHost::CControlHost(int x, int y, int width, int height)
{
    RegisterHostClass();
    // Topmost, so that the point tests of the controls find them and not a
    // window of another test that runs at the same time.
    m_hwnd = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kHostClass, L"host",
                               WS_POPUP | WS_VISIBLE, x, y, width, height, nullptr, nullptr,
                               ::GetModuleHandleW(nullptr), nullptr);
    m_object.Attach(m_hwnd, false);
}

CControlHost::~CControlHost()
{
    HWND hwnd = m_hwnd;
    m_object.Detach();
    ::DestroyWindow(hwnd);
    MSG msg;
    // A null window matches messages for all windows of this thread. They are dropped, not
    // dispatched.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {}
}

HWND CControlHost::AddChild(const wchar_t* className, DWORD style, const RECT& rect, int id,
                            const wchar_t* text, DWORD exStyle)
{
    // For a child window the menu parameter carries the id. RECT{10, 10, 34, 32} gives a child 24
    // wide and 22 high.
    return ::CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, rect.left,
                             rect.top, rect.right - rect.left, rect.bottom - rect.top, m_hwnd,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             ::GetModuleHandleW(nullptr), nullptr);
}

std::vector<MSG> CControlHost::TakePosted(UINT message)
{
    std::vector<MSG> taken;
    MSG msg;
    while (::PeekMessageW(&msg, m_hwnd, message, message, PM_REMOVE))
        taken.push_back(msg);
    return taken;
}

POINT ScreenPoint(HWND hwnd, int x, int y)
{
    POINT point = {x, y};
    ::ClientToScreen(hwnd, &point);
    return point;
}
