#pragma once
// The banner across the top of a dialog: bitmap 151's first column repeated
// over a band 50 pixels high, an icon at (10, 10), a bold title and a
// subtitle in white. Called from WM_PAINT with the paint context.

#include <windows.h>

#include <string>

constexpr int kBannerHeight = 50;

void DrawDialogBanner(HWND hwnd, HDC hdc, const std::wstring& title,
                      const std::wstring& subtitle, int iconId);
