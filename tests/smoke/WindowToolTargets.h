#pragma once
// What orvanta_wintool looks for in a running orvanta.exe, and the reads that
// need a buffer in its address space (common-control messages with pointers
// are not carried across processes).

#include <windows.h>

#include <string>

// The first visible top-level window of the class, or null.
HWND FindVisibleTopLevel(const wchar_t* cls);
// The visible control with this id in the shown page, else anywhere in the
// main window; null when there is none.
HWND FindPageControl(HWND main, int id);
// The results tab strip of the shown page, or null.
HWND FindResultsTabStrip(HWND main);
// The first visible window of the class in the shown page, or null.
HWND FindPageChildOfClass(HWND main, const wchar_t* cls);
// The text of a status bar part; empty when it cannot be read.
std::wstring RemoteStatusText(HWND statusBar, int part);
// The rectangle of a tab strip's item, in the strip's client coordinates.
bool RemoteTabItemRect(HWND strip, int index, RECT& rect);
// The shown page's visible results list, or null.
HWND FindShownList(HWND main);
// The rectangle of a header's item, in the header's client coordinates.
bool RemoteHeaderItemRect(HWND header, int index, RECT& rect);
// The label rectangle of a list view's row, in the list's client coordinates.
bool RemoteListRowRect(HWND list, int row, RECT& rect);
// A button labelled text (ampersands ignored) in a visible dialog box of the
// main window's process, or null.
HWND FindMessageBoxButton(HWND main, const std::wstring& text);
// A dialog box of the main window's process that is not shown yet, or null.
HWND FindHiddenDialog(HWND main);
// The control with this id in the topmost visible dialog box of the main
// window's process (its pages included), or null.
HWND FindDialogControl(HWND main, int id);
