/*
 * Converts a rectangle in place by viewing its left-top and right-bottom corners as two points,
 * each converted on its own.
 */
#include "framework/Geometry.h"

void ScreenToClientRect(HWND hwnd, RECT* rect)
{
    POINT* corners = reinterpret_cast<POINT*>(rect);
    ::ScreenToClient(hwnd, &corners[0]);
    ::ScreenToClient(hwnd, &corners[1]);
}

void ClientToScreenRect(HWND hwnd, RECT* rect)
{
    POINT* corners = reinterpret_cast<POINT*>(rect);
    ::ClientToScreen(hwnd, &corners[0]);
    ::ClientToScreen(hwnd, &corners[1]);
}
