#pragma once
// Dots per inch of a window and the sizes that follow from them. Lengths in
// the program are written for 96 DPI (100 %) and scaled to a window's DPI,
// which with per-monitor awareness is that of the monitor it is on and
// changes when it moves (WM_DPICHANGED). Platforms older than the per-
// monitor functions answer with the system DPI.

#include <windows.h>

constexpr UINT kBaseDpi = 96;

// A length of 96 DPI at dpi, rounded to the nearest pixel.
inline int ScaleForDpi(int length, UINT dpi)
{
    return ::MulDiv(length, static_cast<int>(dpi), static_cast<int>(kBaseDpi));
}

// A length at one DPI moved to another (a control laid out at from, now at to).
inline int RescaleForDpi(int length, UINT from, UINT to)
{
    return ::MulDiv(length, static_cast<int>(to), static_cast<int>(from));
}

// The DPI the window is drawn at; the system's when it cannot be told.
UINT WindowDpi(HWND window);
// GetSystemMetrics at dpi (a scroll bar's width, an edge).
int SystemMetricForDpi(int index, UINT dpi);
// The platform scales dialogs and their fonts by itself when their monitor
// changes; a panel that scales its controls itself opts out, or both would.
void KeepDialogScalingOurs(HWND dialog);
// Moves and sizes every child of parent (not deeper) from one DPI to the
// other; a drop-down list keeps the height of its open list in proportion.
void RescaleChildren(HWND parent, UINT from, UINT to);
// The same for a rectangle, edge by edge.
RECT RescaleRect(const RECT& rect, UINT from, UINT to);
