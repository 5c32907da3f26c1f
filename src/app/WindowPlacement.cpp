/*
 * Fits a rectangle into a work area by treating the horizontal and vertical axes alike and
 * separately. The work area comes from the nearest monitor, with the system's work area and then
 * the full primary screen as fallbacks.
 */
#include "app/WindowPlacement.h"

namespace {

// One axis: the low and high edges of the window inside [first, last).
void ClampAxis(LONG& low, LONG& high, LONG first, LONG last)
{
    LONG size = high - low;
    if (size > last - first)
        size = last - first;
    // With a window from 1800 to 2600 on an axis from 0 to 1920, the size stays 800, low becomes
    // 1120 and high 1920. The size was limited first, so moving low back here cannot push it below
    // first.
    if (low + size > last)
        low = last - size;
    if (low < first)
        low = first;
    high = low + size;
}

}  // namespace

RECT ClampToWorkArea(const RECT& stored, const RECT& work)
{
    RECT rect = stored;
    ClampAxis(rect.left, rect.right, work.left, work.right);
    ClampAxis(rect.top, rect.bottom, work.top, work.bottom);
    return rect;
}

RECT NearestWorkArea(const RECT& rect)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    HMONITOR monitor = ::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST);
    if (monitor && ::GetMonitorInfoW(monitor, &info))
        return info.rcWork;
    RECT work = {};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        work = RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    return work;
}
