/*
 * Replaces a window's plain border with one drawn by the visual-styles library, by subclassing the
 * window and handling its non-client messages. ApplyThemedBorderWith loads the library, enters the
 * window in g_windows and installs BorderProc, which looks up the window's state for each message.
 * UpdateState decides whether the window is themed, WM_NCCALCSIZE reserves the frame and stores
 * its widths, and WM_NCPAINT draws with those widths. The library stays loaded while g_windows has
 * entries. The map and the function table are globals without a lock, so the calls belong on one
 * thread.
 */
#include "controls/ThemedBorder.h"

#include <commctrl.h>
#include <richedit.h>
#include <uxtheme.h>

#include <map>

namespace {

// The "edit" class's text part and its states.
constexpr int kEditText = 1;
constexpr int kStateNormal = 1;
constexpr int kStateDisabled = 4;
constexpr int kStateReadOnly = 6;
constexpr UINT_PTR kSubclassId = 0x7468656d;  // one subclass per window

// Entry points are looked up at run time, so the program starts without the library. After LoadApi
// either all the pointers are set or all are null.
struct ThemeApi {
    HMODULE library = nullptr;
    HTHEME(WINAPI* openThemeData)(HWND, LPCWSTR) = nullptr;
    HRESULT(WINAPI* closeThemeData)(HTHEME) = nullptr;
    HRESULT(WINAPI* drawThemeBackground)(HTHEME, HDC, int, int, LPCRECT, LPCRECT) = nullptr;
    HRESULT(WINAPI* getThemeBackgroundContentRect)(HTHEME, HDC, int, int, LPCRECT, LPRECT) = nullptr;
    BOOL(WINAPI* isThemeActive)() = nullptr;
    HRESULT(WINAPI* drawThemeParentBackground)(HWND, HDC, const RECT*) = nullptr;
    BOOL(WINAPI* isThemeBackgroundPartiallyTransparent)(HTHEME, int, int) = nullptr;
};

// borders holds the frame's width on each side, not a rectangle; OnNcCalcSize sets it while the
// window is themed.
struct BorderState {
    bool themed = false;
    RECT borders = {};
};

ThemeApi g_api;
std::map<HWND, BorderState> g_windows;

template <typename T> bool Resolve(T& entry, const char* name)
{
    entry = reinterpret_cast<T>(reinterpret_cast<void*>(::GetProcAddress(g_api.library, name)));
    return entry != nullptr;
}

void UnloadApi()
{
    if (g_api.library)
        ::FreeLibrary(g_api.library);
    g_api = ThemeApi();
}

bool LoadApi(const wchar_t* name)
{
    // A library already loaded is kept whatever name is passed; name counts only when none is
    // loaded.
    if (g_api.library)
        return true;
    g_api.library = ::LoadLibraryW(name);
    if (!g_api.library)
        return false;
    bool complete = Resolve(g_api.openThemeData, "OpenThemeData") &&
                    Resolve(g_api.closeThemeData, "CloseThemeData") &&
                    Resolve(g_api.drawThemeBackground, "DrawThemeBackground") &&
                    Resolve(g_api.getThemeBackgroundContentRect, "GetThemeBackgroundContentRect") &&
                    Resolve(g_api.isThemeActive, "IsThemeActive") &&
                    Resolve(g_api.drawThemeParentBackground, "DrawThemeParentBackground") &&
                    Resolve(g_api.isThemeBackgroundPartiallyTransparent,
                            "IsThemeBackgroundPartiallyTransparent");
    if (!complete)
        UnloadApi();
    return complete;
}

// SWP_FRAMECHANGED forces a WM_NCCALCSIZE although the size stays the same, so new border widths
// take effect before the repaint.
void FrameChanged(HWND hwnd)
{
    ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// A window with a plain border (or themed before) becomes themed while a
// theme is active; its plain border styles go, so the edit draws none.
void UpdateState(HWND hwnd, BorderState& state)
{
    LONG_PTR style = ::GetWindowLongPtrW(hwnd, GWL_STYLE);
    LONG_PTR exStyle = ::GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    bool bordered = (style & WS_BORDER) || (exStyle & WS_EX_CLIENTEDGE) || state.themed;
    // Must be set before the styles are removed: the nested WM_STYLECHANGED call may find no
    // border style left and then stays themed only through state.themed.
    state.themed = bordered && g_api.isThemeActive();
    if (state.themed) {
        // Setting the styles sends WM_STYLECHANGED, which comes back here
        // and finds them gone.
        if (style & WS_BORDER)
            ::SetWindowLongPtrW(hwnd, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_BORDER));
        if (exStyle & WS_EX_CLIENTEDGE)
            ::SetWindowLongPtrW(hwnd, GWL_EXSTYLE, exStyle & ~static_cast<LONG_PTR>(WS_EX_CLIENTEDGE));
    }
    FrameChanged(hwnd);
}

LRESULT OnNcCalcSize(HWND hwnd, BorderState& state, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = ::DefSubclassProc(hwnd, WM_NCCALCSIZE, wParam, lParam);
    // With wParam zero, lParam points to a plain RECT, not to NCCALCSIZE_PARAMS, so the code below
    // must not run.
    if (!wParam || !state.themed)
        return result;
    RECT& proposed = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
    HTHEME theme = g_api.openThemeData(hwnd, L"edit");
    if (!theme)
        return result;
    RECT content = {};
    HDC dc = ::GetDC(hwnd);
    HRESULT asked = g_api.getThemeBackgroundContentRect(theme, dc, kEditText, kStateNormal, &proposed, &content);
    ::ReleaseDC(hwnd, dc);
    g_api.closeThemeData(theme);
    if (FAILED(asked))
        return result;
    ::InflateRect(&content, -1, -1);
    // For a proposed area 0,0 to 100,40 and a theme content of 1,1 to 99,39, the inflate by -1
    // gives 2,2 to 98,38, so each border is 2 wide.
    state.borders = RECT{content.left - proposed.left, content.top - proposed.top,
                         proposed.right - content.right, proposed.bottom - content.bottom};
    proposed = content;
    return WVR_REDRAW;
}

int ThemeState(HWND hwnd)
{
    // Disabled is tested first, so it wins over read-only.
    if (!::IsWindowEnabled(hwnd))
        return kStateDisabled;
    if (::SendMessageW(hwnd, EM_GETOPTIONS, 0, 0) & ECO_READONLY)
        return kStateReadOnly;
    return kStateNormal;
}

// Draws in window coordinates with the inside clipped out, so the text isn't painted over: borders
// of 2 in a 100 by 40 window exclude 2,2 to 98,38.
void PaintBorder(HWND hwnd, const BorderState& state)
{
    HTHEME theme = g_api.openThemeData(hwnd, L"edit");
    if (!theme)
        return;
    HDC dc = ::GetWindowDC(hwnd);
    RECT window = {};
    ::GetWindowRect(hwnd, &window);
    ::OffsetRect(&window, -window.left, -window.top);
    ::ExcludeClipRect(dc, state.borders.left, state.borders.top, window.right - state.borders.right,
                      window.bottom - state.borders.bottom);
    int themeState = ThemeState(hwnd);
    // Where the theme's background is partly transparent, the parent's must be drawn underneath
    // first, or old pixels would show through.
    if (g_api.isThemeBackgroundPartiallyTransparent(theme, kEditText, themeState))
        g_api.drawThemeParentBackground(hwnd, dc, &window);
    g_api.drawThemeBackground(theme, dc, kEditText, themeState, &window, nullptr);
    ::ReleaseDC(hwnd, dc);
    g_api.closeThemeData(theme);
}

void Forget(HWND hwnd)
{
    g_windows.erase(hwnd);
    if (g_windows.empty())
        UnloadApi();
}

LRESULT CALLBACK BorderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    auto found = g_windows.find(hwnd);
    if (found == g_windows.end())
        return ::DefSubclassProc(hwnd, message, wParam, lParam);
    BorderState& state = found->second;
    switch (message) {
    case WM_NCCALCSIZE:
        return OnNcCalcSize(hwnd, state, wParam, lParam);
    case WM_NCPAINT: {
        // The default paints first, so that the themed frame ends up on top.
        LRESULT result = ::DefSubclassProc(hwnd, message, wParam, lParam);
        if (!state.themed)
            return result;
        PaintBorder(hwnd, state);
        return 0;
    }
    case WM_STYLECHANGED:
    case WM_THEMECHANGED: {
        LRESULT result = ::DefSubclassProc(hwnd, message, wParam, lParam);
        UpdateState(hwnd, state);
        return result;
    }
    case WM_ENABLE:
        ::RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        break;
    case WM_DESTROY: {
        ::RemoveWindowSubclass(hwnd, BorderProc, kSubclassId);
        LRESULT result = ::DefSubclassProc(hwnd, message, wParam, lParam);
        // Must come last: it destroys the entry that state refers to and may unload the library.
        Forget(hwnd);
        return result;
    }
    default:
        break;
    }
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

bool ApplyThemedBorderWith(HWND hwnd, const wchar_t* library)
{
    if (!::IsWindow(hwnd) || g_windows.count(hwnd))
        return false;
    if (!LoadApi(library))
        return false;
    // Entered before subclassing, because BorderProc only acts on windows it finds here. If
    // subclassing fails, Forget takes the entry out again and unloads the library when no other
    // window uses it.
    g_windows[hwnd] = BorderState();
    if (!::SetWindowSubclass(hwnd, BorderProc, kSubclassId, 0)) {
        Forget(hwnd);
        return false;
    }
    UpdateState(hwnd, g_windows[hwnd]);
    return true;
}

bool ApplyThemedBorder(HWND hwnd)
{
    return ApplyThemedBorderWith(hwnd, L"UxTheme.dll");
}

size_t ThemedBorderWindowCount()
{
    return g_windows.size();
}

bool HasThemedBorderDrawn(HWND hwnd)
{
    auto found = g_windows.find(hwnd);
    return found != g_windows.end() && found->second.themed;
}
