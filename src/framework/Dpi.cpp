/*
 * Finds the DPI of a window and rescales metrics, rectangles and child windows from one DPI to
 * another. The newer platform functions are looked up by name on first use. Where one is absent,
 * the DPI and metric queries fall back on the system DPI, and the dialog setting is left alone.
 */
#include "framework/Dpi.h"

namespace {

// Looked up by name: the per-monitor functions came with later platforms
// than the program runs on, and some are missing from others.
template <typename Function> Function UserFunction(const char* name)
{
    HMODULE user = ::GetModuleHandleW(L"user32.dll");
    // Null when the platform lacks the function, so callers test the pointer before using it.
    return user ? reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(user, name))) : nullptr;
}

UINT SystemDpi()
{
    HDC screen = ::GetDC(nullptr);
    int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kBaseDpi;
}

}  // namespace

UINT WindowDpi(HWND window)
{
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    // The static keeps the answer, null included, so the lookup runs once.
    static const GetDpiForWindowFn getDpi = UserFunction<GetDpiForWindowFn>("GetDpiForWindow");
    UINT dpi = getDpi && window ? getDpi(window) : 0;
    return dpi ? dpi : SystemDpi();
}

int SystemMetricForDpi(int index, UINT dpi)
{
    using GetMetricFn = int(WINAPI*)(int, UINT);
    static const GetMetricFn getMetric = UserFunction<GetMetricFn>("GetSystemMetricsForDpi");
    if (getMetric)
        return getMetric(index, dpi);
    // GetSystemMetrics is taken as a size at the system DPI: 20 at 96 becomes 30 at 144.
    return RescaleForDpi(::GetSystemMetrics(index), SystemDpi(), dpi);
}

void KeepDialogScalingOurs(HWND dialog)
{
    using SetBehaviourFn = BOOL(WINAPI*)(HWND, int, int);
    static const SetBehaviourFn setBehaviour = UserFunction<SetBehaviourFn>("SetDialogDpiChangeBehavior");
    const int disableAll = 1;  // DDC_DISABLE_ALL
    // The first value is the mask of bits to change, the second their new state, so both must
    // carry the flag.
    if (setBehaviour)
        setBehaviour(dialog, disableAll, disableAll);
}

RECT RescaleRect(const RECT& rect, UINT from, UINT to)
{
    // Edges are scaled rather than sizes, so two controls that share an edge still share it after
    // rounding.
    return RECT{RescaleForDpi(rect.left, from, to), RescaleForDpi(rect.top, from, to),
                RescaleForDpi(rect.right, from, to), RescaleForDpi(rect.bottom, from, to)};
}

void RescaleChildren(HWND parent, UINT from, UINT to)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT rc = {};
        ::GetWindowRect(child, &rc);
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
        // A drop-down list's window is as high as its open list.
        RECT dropped = {};
        // Only the height is used, since this rectangle is in screen coordinates. Controls of
        // other kinds answer 0 and keep their window's height.
        if (::SendMessageW(child, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)))
            rc.bottom = rc.top + (dropped.bottom - dropped.top);
        RECT scaled = RescaleRect(rc, from, to);
        ::MoveWindow(child, scaled.left, scaled.top, scaled.right - scaled.left, scaled.bottom - scaled.top, TRUE);
    }
}
