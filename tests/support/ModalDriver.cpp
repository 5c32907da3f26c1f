/*
 * Catches a modal window as it is created, runs the caller's drive inside that window's loop and
 * ends the window when it stays open too long. System callbacks carry no object, so they reach the
 * driver through t_driver. OnCbt passes new windows to Created, which posts the marker;
 * OnDriverMessage hands the marker to Taken, which runs the drive; OnGuard hands over to
 * EndOpenWindows. These run on the thread that made the driver, so the members need no lock, and
 * Result reads what they recorded.
 */
#include "ModalDriver.h"

#include <cwchar>

namespace {

// Hook procedures get no context: the driver of this thread.
thread_local CModalDriver* t_driver = nullptr;

const wchar_t kDriverClass[] = L"OrvantaModalDriver";
constexpr UINT kMarker = WM_APP + 77;   // to the driver's own window only

const wchar_t* ClassOf(ModalKind kind)
{
    return kind == ModalKind::Dialog ? L"#32770" : L"#32768";
}

bool HasClass(HWND window, const wchar_t* expected)
{
    wchar_t name[32] = {};
    return ::GetClassNameW(window, name, 32) > 0 && std::wcscmp(name, expected) == 0;
}

std::string Narrow(const std::wstring& text)
{
    const int size = static_cast<int>(text.size());
    // This call only measures: the length is given, so no terminator is counted, and empty text
    // yields 0 bytes and an empty result.
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(bytes > 0 ? bytes : 0, '\0');
    if (bytes > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

}  // namespace

CModalDriver::CModalDriver(ModalKind kind, HWND owner, Drive drive)
    : m_kind(kind), m_owner(owner), m_drive(std::move(drive))
{
    // A refused driver makes nothing and leaves t_driver alone, so the first one keeps working and
    // this one's Result fails.
    if (t_driver) {
        m_failure = L"another modal driver is active on this thread";
        return;
    }
    t_driver = this;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = OnDriverMessage;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kDriverClass;
    ::RegisterClassW(&wc);  // fails harmlessly once registered
    m_driverWindow = ::CreateWindowExW(0, kDriverClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                       wc.hInstance, nullptr);
    m_cbtHook = ::SetWindowsHookExW(WH_CBT, OnCbt, nullptr, ::GetCurrentThreadId());
    // Without a window the id passed in is ignored, so the returned one must be kept to kill the
    // timer. OnGuard runs when a message loop of this thread dispatches the tick.
    m_guard = ::SetTimer(nullptr, 0, kGuardMs, OnGuard);
    if (!m_driverWindow || !m_cbtHook || !m_guard)
        m_failure = L"cannot make the driver's window, hook and guard timer";
}

CModalDriver::~CModalDriver()
{
    if (t_driver != this)
        return;
    if (m_guard)
        ::KillTimer(nullptr, m_guard);
    if (m_cbtHook)
        ::UnhookWindowsHookEx(m_cbtHook);
    if (m_driverWindow)
        ::DestroyWindow(m_driverWindow);  // a marker still queued goes with it
    t_driver = nullptr;
}

testing::AssertionResult CModalDriver::Result() const
{
    std::wstring others;
    for (HWND other : m_others)
        others += L"; also " + Describe(other);
    if (!m_failure.empty())
        return testing::AssertionFailure() << Narrow(m_failure);  // names every window itself
    if (!m_window)
        return testing::AssertionFailure()
               << "no " << Narrow(ClassOf(m_kind)) << " window owned by " << m_owner
               << " was opened on this thread" << Narrow(others);
    if (!m_driven)
        return testing::AssertionFailure() << Narrow(Describe(m_window))
                                           << " opened, but its modal loop took no message";
    return testing::AssertionSuccess();
}

LRESULT CALLBACK CModalDriver::OnCbt(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && t_driver) {
        const CREATESTRUCTW* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        // Child dialogs (panels inside a dialog) are not modal windows.
        if (!(create->style & WS_CHILD))
            t_driver->Created(reinterpret_cast<HWND>(wParam), create->hwndParent);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK CModalDriver::OnDriverMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kMarker && t_driver && hwnd == t_driver->m_driverWindow) {
        t_driver->Taken();
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

void CALLBACK CModalDriver::OnGuard(HWND, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(nullptr, timer);
    CModalDriver* driver = t_driver;
    // KillTimer does not take back a tick already queued, so this one may come from an earlier
    // driver; the id tells them apart.
    if (!driver || timer != driver->m_guard)
        return;
    driver->m_guard = 0;
    driver->EndOpenWindows();
}

void CModalDriver::Created(HWND window, HWND owner)
{
    if (!HasClass(window, ClassOf(m_kind)))
        return;
    // The first match wins: a second dialog with the same owner, perhaps opened by the drive, is
    // only noted here, so it is not driven but the guard can still end it.
    if (m_window || owner != m_owner) {
        m_others.push_back(window);
        return;
    }
    m_window = window;
    // Posted now, taken and dispatched first by the window's own modal loop.
    ::PostMessageW(m_driverWindow, kMarker, 0, 0);
}

void CModalDriver::Taken()
{
    if (!m_window || m_driven)
        return;
    // Set before the call, because the drive may run a loop of its own in which the guard fires
    // and reports whether the window was driven.
    m_driven = true;
    m_drive(m_window);
}

// The guard: whatever modal window of the class is still open is ended, and
// the test says which one.
void CModalDriver::EndOpenWindows()
{
    std::vector<HWND> open;
    if (m_window && ::IsWindow(m_window))
        open.push_back(m_window);
    for (HWND other : m_others)
        if (::IsWindow(other))
            open.push_back(other);
    if (open.empty())
        return;
    std::wstring names;
    for (HWND window : open) {
        names += (names.empty() ? L"" : L", ") + Describe(window);
        if (m_kind == ModalKind::Dialog)
            ::EndDialog(window, IDCANCEL);
    }
    // EndMenu takes no window and ends the thread's active menu, so it is called once, after the
    // names are gathered.
    if (m_kind == ModalKind::Menu)
        ::EndMenu();
    m_failure = L"still open " + std::to_wstring(kGuardMs / 1000) +
                L" s after the driver was made, so ended: " + names +
                (m_driven ? L" (it was driven)" : L" (never driven)");
    // Fails the test at once, even if Result is not checked afterwards.
    ADD_FAILURE() << Narrow(m_failure);
}

std::wstring CModalDriver::Describe(HWND window) const
{
    wchar_t text[200] = {};
    ::GetWindowTextW(window, text, 200);
    wchar_t handles[64] = {};
    std::swprintf(handles, 64, L" %p owned by %p", static_cast<void*>(window),
                  static_cast<void*>(::GetWindow(window, GW_OWNER)));
    return std::wstring(ClassOf(m_kind)) + L" \"" + text + L"\"" + handles;
}
