/*
 * Fills the picker's background and then lets the control draw over it in the same paint cycle.
 * The date is read and set through the control's own messages.
 */
#include "controls/DateTimeControl.h"

#include <commctrl.h>

LRESULT CDateTimeControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills the background itself
    case WM_PAINT:
        // A nonzero wParam already carries a DC to draw into, so the control handles that message
        // directly.
        if (wParam == 0)
            return OnPaint();
        break;
    default:
        break;
    }
    return CWindow::WindowProc(message, wParam, lParam);
}

LRESULT CDateTimeControl::OnPaint()
{
    PAINTSTRUCT paint = {};
    HDC dc = ::BeginPaint(m_hwnd, &paint);
    int colour = ::IsWindowEnabled(m_hwnd) ? COLOR_WINDOW : COLOR_BTNFACE;
    ::FillRect(dc, &paint.rcPaint, ::GetSysColorBrush(colour));
    // Passing the DC makes the control draw into it, over the fill, instead of starting a paint of
    // its own.
    CWindow::WindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    ::EndPaint(m_hwnd, &paint);
    return 0;
}

bool CDateTimeControl::GetDate(SYSTEMTIME& date) const
{
    return SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date)) == GDT_VALID;
}

void CDateTimeControl::SetDate(const SYSTEMTIME& date)
{
    SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date));
}
