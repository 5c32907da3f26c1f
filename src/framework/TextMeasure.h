#pragma once
// Text as a control shows it: measured in the control's own font (the
// dialog font when it has none), so that a control can be made as wide as
// its longest text at whatever DPI it is drawn.

#include <windows.h>

#include <string>
#include <vector>

// Width in pixels of text in control's font.
int TextWidth(HWND control, const std::wstring& text);
// Width of the widest of texts.
int WidestTextWidth(HWND control, const std::vector<std::wstring>& texts);
// The font's average character width.
int AverageCharWidth(HWND control);
// The width an edit box's text area needs to stay usable: ten average
// characters (a folder name or a mask can be read and edited; a longer
// text scrolls) and the box's margins.
int UsableTextWidth(HWND edit);
// The widest short date (two-digit day and month) in the user's format.
std::wstring WidestShortDate();
