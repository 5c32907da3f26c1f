#pragma once
// A border drawn with the visual style of an edit box around a window that
// has a plain border (WS_BORDER or WS_EX_CLIENTEDGE): the matches preview's
// rich edit draws none of its own. The visual-styles library is loaded on
// first use and freed when the last bordered window is destroyed; without
// it, or while no theme is active, the window keeps its plain border.

#include <windows.h>

// False when nothing was done: hwnd is no window, already has the border,
// or the library or one of its entry points is missing.
bool ApplyThemedBorder(HWND hwnd);

// The same with another library, so that a missing one can be tried.
bool ApplyThemedBorderWith(HWND hwnd, const wchar_t* library);

// How many windows have the border now (the library is loaded while any do).
size_t ThemedBorderWindowCount();
// Whether the window's border is drawn themed right now.
bool HasThemedBorderDrawn(HWND hwnd);
