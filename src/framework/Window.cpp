/*
 * Binds objects to window handles through the application's map, and reads or changes a window's
 * text, size and position. The common procedures look a handle up in that map, so an object gets
 * messages only while registered there. Attach chooses between serving a window and merely
 * wrapping it. Detach and the destructor undo a binding through Unbind, which a wrapper skips. A
 * window that dies first goes through OnWindowGone instead, which clears the handle so that later
 * cleanup finds nothing to do.
 */
#include "framework/Window.h"

#include "framework/Application.h"
#include "framework/Geometry.h"
#include "framework/WindowProcs.h"

#include <stdexcept>
#include <vector>

namespace {

bool RoutesToCommonProc(HWND hwnd)
{
    return reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == CommonWindowProc;
}

}  // namespace

bool CWindow::IsEnabled()
{
    return ::IsWindowEnabled(m_hwnd) == TRUE;
}

CWindow::~CWindow()
{
    // From here on the object is a plain CWindow: messages that destroying
    // the window sends reach only the base WindowProc.
    if (m_ownsWindow && m_hwnd)
        ::DestroyWindow(m_hwnd);
    // Destroying an owned window normally ends in OnWindowGone, which nulls m_hwnd, so Unbind
    // returns at once. Its real work is for a window that outlives its object.
    if (!m_wrapperOnly)
        Unbind();
    m_hwnd = nullptr;
    CWindow::OnDetached();
}

LRESULT CWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A subclassed window of the program's own classes has no saved procedure and so falls through
    // to DefWindowProcW.
    if (m_subclassed && m_savedProc)
        return ::CallWindowProcW(m_savedProc, m_hwnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hwnd, message, wParam, lParam);
}

INT_PTR CWindow::DialogProc(UINT, WPARAM, LPARAM)
{
    return 0;
}

bool CWindow::PreTranslateMessage(MSG*)
{
    return false;
}

bool CWindow::OnNotify(NMHDR*, LRESULT&) { return false; }
bool CWindow::OnReflectedNotify(NMHDR*, LRESULT&) { return false; }
void CWindow::OnAttached() {}
void CWindow::OnDetached() {}
bool CWindow::OnReflectedCommand(UINT, LRESULT&) { return false; }
bool CWindow::OnReflectedCtlColor(UINT, HDC, LRESULT&) { return false; }
bool CWindow::OnReflectedDrawItem(DRAWITEMSTRUCT*, LRESULT&) { return false; }
bool CWindow::OnReflectedMeasureItem(MEASUREITEMSTRUCT*, LRESULT&) { return false; }

void CWindow::Attach(HWND hwnd, bool ownsWindow)
{
    m_hwnd = hwnd;
    CWindow* serving = GetApp().Lookup(hwnd);
    if (serving && serving != this) {
        // The handle keeps its serving object: a wrapper is not registered, leaves the procedure
        // alone and must not destroy the window.
        m_wrapperOnly = true;
        m_ownsWindow = false;
        OnAttached();
        return;
    }
    // serving == this: bound at WM_CREATE; the object serves the window
    // and owns it as the creator says, so its destruction cannot leave a
    // map entry that points at a deleted object.
    m_ownsWindow = ownsWindow;
    if (!serving)
        Subclass();
    OnAttached();
}

void CWindow::Subclass()
{
    if (!m_hwnd || m_subclassed || m_wrapperOnly)
        return;
    m_subclassed = true;
    // Register before the procedure is swapped: CommonWindowProc passes messages of an unknown
    // handle to DefWindowProcW, which would bypass the control's own procedure.
    GetApp().Register(m_hwnd, this);
    // A window of the program's own classes already has the common
    // procedure; keeping it as the saved one would recurse for ever.
    if (!RoutesToCommonProc(m_hwnd)) {
        m_savedProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
            m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CommonWindowProc)));
    }
}

void CWindow::Detach()
{
    if (!m_wrapperOnly)
        Unbind();
    // Cleared before OnDetached, so an override sees a null handle. The window itself is not
    // destroyed, even if it was owned.
    m_hwnd = nullptr;
    m_wrapperOnly = false;
    m_ownsWindow = false;
    OnDetached();
}

void CWindow::Unbind()
{
    if (!m_hwnd)
        return;
    if (m_subclassed) {
        // Restore only while the common procedure is still the outermost one; otherwise this would
        // cut off a procedure installed on top of it.
        if (m_savedProc && ::IsWindow(m_hwnd) && RoutesToCommonProc(m_hwnd))
            ::SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_savedProc));
        m_subclassed = false;
        m_savedProc = nullptr;
    }
    // The entry is removed only if it is this object's own.
    if (GetApp().Lookup(m_hwnd) == this)
        GetApp().Unregister(m_hwnd);
}

void CWindow::BindCreated(HWND hwnd)
{
    m_hwnd = hwnd;
    // Sets neither ownership nor the subclassed flag; a later Attach by the creator settles
    // ownership.
    GetApp().Register(hwnd, this);
}

void CWindow::OnWindowGone()
{
    // The handle is dead: forget it so that nothing later destroys, unmaps
    // or messages a handle the platform may hand out again.
    if (GetApp().Lookup(m_hwnd) == this)
        GetApp().Unregister(m_hwnd);
    m_subclassed = false;
    m_savedProc = nullptr;
    m_ownsWindow = false;
    m_hwnd = nullptr;
}

LRESULT CWindow::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageW(m_hwnd, message, wParam, lParam);
}

HWND CWindow::GetDlgItem(int id) const
{
    return ::GetDlgItem(m_hwnd, id);
}

HWND CWindow::GetParent() const
{
    return ::GetParent(m_hwnd);
}

void CWindow::Enable(bool enable)
{
    ::EnableWindow(m_hwnd, enable ? TRUE : FALSE);
}

void CWindow::SetText(const std::wstring& text)
{
    if (!::SetWindowTextW(m_hwnd, text.c_str()))
        throw std::runtime_error("SetText failed");
}

std::wstring CWindow::GetText() const
{
    int length = ::GetWindowTextLengthW(m_hwnd);
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
    int copied = ::GetWindowTextW(m_hwnd, buffer.data(), length + 1);
    // The length asked for beforehand may exceed the real text, so the count actually copied
    // decides the size.
    return std::wstring(buffer.data(), copied > 0 ? static_cast<size_t>(copied) : 0);
}

namespace {

bool IsChild(HWND hwnd)
{
    return (::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) != 0;
}

RECT WindowRectInParent(HWND hwnd)
{
    RECT rc = {};
    ::GetWindowRect(hwnd, &rc);
    if (IsChild(hwnd))
        ScreenToClientRect(::GetParent(hwnd), &rc);
    return rc;
}

WINDOWPLACEMENT PlacementOf(HWND hwnd)
{
    WINDOWPLACEMENT placement = {};
    // GetWindowPlacement requires the length to be filled in beforehand.
    placement.length = sizeof(placement);
    ::GetWindowPlacement(hwnd, &placement);
    return placement;
}

}  // namespace

int CWindow::Left() const
{
    return WindowRectInParent(m_hwnd).left;
}

int CWindow::Top() const
{
    return WindowRectInParent(m_hwnd).top;
}

int CWindow::NormalLeft() const
{
    return PlacementOf(m_hwnd).rcNormalPosition.left;
}

int CWindow::Width() const
{
    RECT rc = {};
    ::GetWindowRect(m_hwnd, &rc);
    return rc.right - rc.left;
}

int CWindow::Height() const
{
    WINDOWPLACEMENT placement = PlacementOf(m_hwnd);
    if (placement.flags & (WPF_SETMINPOSITION | WPF_RESTORETOMAXIMIZED)) {
        RECT rc = {};
        ::GetWindowRect(m_hwnd, &rc);
        return rc.bottom - rc.top;
    }
    return placement.rcNormalPosition.bottom - placement.rcNormalPosition.top;
}

void CWindow::MoveTo(int x, int y)
{
    if (x == -1)
        x = NormalLeft();
    if (y == -1)
        y = Top();
    ::MoveWindow(m_hwnd, x, y, Width(), Height(), TRUE);
}

void CWindow::Resize(int width, int height)
{
    if (width == -1)
        width = Width();
    if (height == -1) {
        height = Height();
    } else if (!IsChild(m_hwnd)) {
        RECT window = {};
        RECT client = {};
        ::GetWindowRect(m_hwnd, &window);
        ::GetClientRect(m_hwnd, &client);
        // Adds the frame, caption and menu: a window 400 high with a client area of 361 has 39
        // extra, so asking for 300 gives 339. The -1 case skips this because Height() already
        // includes them.
        height += (window.bottom - window.top) - (client.bottom - client.top);
    }
    ::MoveWindow(m_hwnd, NormalLeft(), Top(), width, height, TRUE);
}
