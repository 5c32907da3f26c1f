#pragma once
// Rectangle conversions between screen and client coordinates.

#include <windows.h>

void ScreenToClientRect(HWND hwnd, RECT* rect);
void ClientToScreenRect(HWND hwnd, RECT* rect);
