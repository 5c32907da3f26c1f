/*
 * Gives a tab control flicker-free painting through a bitmap, reordering of tabs by dragging, and
 * a close request on a middle click. A drag holds the mouse capture and is settled when the
 * capture goes, so a released button and a capture taken by another window end the same way.
 * Messages that can change whether the tabs overflow go to the base class first, and the scroll
 * arrows are repainted after it.
 */
#include "controls/TabControl.h"

#include "framework/SelectObject.h"
#include "framework/UniqueHandle.h"
#include "resources/MessageIds.h"

#include <commctrl.h>
#include <windowsx.h>

CTabControl::~CTabControl() = default;

void CTabControl::OnAttached()
{
    m_dragging = false;
    m_dragCursor = nullptr;
    Subclass();
}

LRESULT CTabControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // painted with everything else in WM_PAINT
    case WM_PAINT:
        return OnPaint();
    case WM_LBUTTONDOWN:
        OnLeftButtonDown(lParam);
        break;
    case WM_LBUTTONUP:
        // Releasing the capture sends WM_CAPTURECHANGED at once, and the tab is moved there.
        if (m_dragging)
            ::ReleaseCapture();
        break;
    case WM_CAPTURECHANGED:
        if (m_dragging)
            OnCaptureChanged();
        break;
    case WM_MBUTTONDOWN:
        OnMiddleButtonDown(lParam);
        break;
    case TCM_INSERTITEMW:
    case TCM_DELETEITEM:
    case TCM_SETCURSEL:
    case WM_SIZE: {
        LRESULT result = CWindow::WindowProc(message, wParam, lParam);
        RepaintScrollArrows();
        return result;
    }
    default:
        break;
    }
    return CWindow::WindowProc(message, wParam, lParam);
}

void CTabControl::RepaintScrollArrows() const
{
    // When the tabs overflow the control shows scroll arrows, a child window
    // of its own, which it made while the strip was on screen: nothing paints
    // them until the pointer passes over them, and the first tabs seem out
    // of reach.
    for (HWND child = ::GetWindow(m_hwnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[32] = {};
        ::GetClassNameW(child, name, 32);
        if (::IsWindowVisible(child) && ::lstrcmpiW(name, UPDOWN_CLASSW) == 0)
            ::InvalidateRect(child, nullptr, TRUE);
    }
}

LRESULT CTabControl::OnPaint()
{
    PAINTSTRUCT paint = {};
    HDC screen = ::BeginPaint(m_hwnd, &paint);
    RECT client = {};
    ::GetClientRect(m_hwnd, &client);
    CMemoryDc memory(::CreateCompatibleDC(screen));
    CBitmapHandle bitmap(::CreateCompatibleBitmap(screen, client.right, client.bottom));
    if (memory.IsValid() && bitmap.IsValid()) {
        CSelectObject select(memory.Get(), bitmap.Get());
        ::FillRect(memory.Get(), &client, ::GetSysColorBrush(COLOR_BTNFACE));
        // The base class paints into the bitmap, so the screen receives only the finished picture.
        CWindow::WindowProc(WM_PAINT, reinterpret_cast<WPARAM>(memory.Get()), 0);
        ::BitBlt(screen, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
    }
    ::EndPaint(m_hwnd, &paint);
    return 0;
}

void CTabControl::OnLeftButtonDown(LPARAM lParam)
{
    POINT press = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    POINT screen = press;
    ::ClientToScreen(m_hwnd, &screen);
    // DragDetect waits until the pointer has moved far enough or the button is released, so a
    // plain click leaves here without starting a drag.
    if (!::DragDetect(m_hwnd, screen))
        return;
    m_dragging = true;
    m_dragIndex = HitTest(press);
    // A drop outside every tab keeps this value, and MoveTab does nothing for equal indexes.
    m_dropIndex = m_dragIndex;
    if (m_dragCursor)
        ::SetCursor(m_dragCursor);
    ::SetCapture(m_hwnd);
}

void CTabControl::OnCaptureChanged()
{
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(m_hwnd, &cursor);
    int hit = HitTest(cursor);
    if (hit != -1)
        m_dropIndex = hit;
    // A press beside every tab starts no tab's drag.
    if (m_dragIndex != -1)
        MoveTab(m_dragIndex, m_dropIndex);
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    m_dragging = false;
}

void CTabControl::OnMiddleButtonDown(LPARAM lParam)
{
    // A lone tab cannot be closed this way.
    if (GetItemCount() < 2)
        return;
    int hit = HitTest(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    if (hit != -1)
        ::PostMessageW(GetParent(), UM_CLOSE_PAGE, static_cast<WPARAM>(hit), 0);
}

// Deleting before inserting makes to the tab's final index in both directions. With A B C D,
// moving 0 to 2 gives B C A D, and moving 3 to 1 gives A D B C.
void CTabControl::MoveTab(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= GetItemCount())
        return;
    wchar_t text[kMaxTabText + 1] = {};
    TCITEMW item = {};
    item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM;
    item.pszText = text;
    item.cchTextMax = kMaxTabText + 1;
    // The item must be read before it is deleted; when that fails, the tab stays where it is.
    if (!SendMessage(TCM_GETITEMW, static_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&item)))
        return;
    // Asked before the delete, after which the index from can belong to another tab.
    bool wasSelected = GetCurSel() == from;
    SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(from), 0);
    int inserted = static_cast<int>(
        SendMessage(TCM_INSERTITEMW, static_cast<WPARAM>(to), reinterpret_cast<LPARAM>(&item)));
    ::UpdateWindow(m_hwnd);
    if (wasSelected && inserted != -1)
        SetCurSel(inserted);
}
