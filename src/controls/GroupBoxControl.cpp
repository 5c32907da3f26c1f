/*
 * Takes over the painting of a group box when the system asks for it: the rectangles of
 * overlapping windows are cut out of the clip region, the rest is filled with the button face
 * colour, and the base class then draws into the same device context. A WM_PAINT whose wParam
 * already carries a context goes straight to the base class.
 */
#include "controls/GroupBoxControl.h"

namespace {

struct CoverSearch {
    HWND groupBox;
    RECT groupRect;  // screen coordinates
    std::vector<RECT>* covered;
};

BOOL CALLBACK CollectCovering(HWND child, LPARAM lParam)
{
    auto* search = reinterpret_cast<CoverSearch*>(lParam);
    if (child == search->groupBox || !::IsWindowVisible(child))
        return TRUE;
    RECT rc = {};
    RECT overlap = {};
    ::GetWindowRect(child, &rc);
    if (!::IntersectRect(&overlap, &rc, &search->groupRect))
        return TRUE;
    ::MapWindowPoints(nullptr, search->groupBox, reinterpret_cast<POINT*>(&rc), 2);
    search->covered->push_back(rc);
    return TRUE;
}

}  // namespace

LRESULT CGroupBoxControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT && wParam == 0)
        return OnPaint();
    return CWindow::WindowProc(message, wParam, lParam);
}

std::vector<RECT> CGroupBoxControl::CoveredRects() const
{
    std::vector<RECT> covered;
    CoverSearch search = {m_hwnd, {}, &covered};
    ::GetWindowRect(m_hwnd, &search.groupRect);
    ::EnumChildWindows(GetParent(), CollectCovering, reinterpret_cast<LPARAM>(&search));
    return covered;
}

LRESULT CGroupBoxControl::OnPaint()
{
    PAINTSTRUCT paint = {};
    HDC dc = ::BeginPaint(m_hwnd, &paint);
    // The clip must be cut first, since both the fill and the base class's painting go through it.
    for (const RECT& rc : CoveredRects())
        ::ExcludeClipRect(dc, rc.left, rc.top, rc.right, rc.bottom);
    ::FillRect(dc, &paint.rcPaint, ::GetSysColorBrush(COLOR_BTNFACE));
    CWindow::WindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    ::EndPaint(m_hwnd, &paint);
    return 0;
}
