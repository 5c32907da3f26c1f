#pragma once
// Where things of a running orvanta.exe are on the screen, for the tour's
// real mouse and keys (xdotool) and for its checks of what real input did.
// Each prints its answer on standard output and returns an exit code: 0
// done, 1 not found or not so in time.

#include <windows.h>

#include <string>

// "X Y W H" of the visible control ID of the shown page, in screen pixels.
int PrintControlPlace(HWND main, int id);
// "X Y W H" of tab INDEX of the main window's tab strip, in screen pixels;
// 1 when the tab is scrolled out of sight.
int PrintTabPlace(HWND main, int index);
// "X Y W H" of the first visible window of the class inside the main window.
int PrintClassPlace(HWND main, const wchar_t* cls);
// Waits until the keyboard focus is on the control ID of the main window's
// thread; prints the focused control's id when the time runs out.
int WaitForFocus(HWND main, int id, int seconds);
// Waits until a tooltip of the program shows a text that begins with text.
int WaitForToolTip(HWND main, const std::wstring& text, int seconds);
// Waits for a pop-up menu of the program and checks that it opened just
// below the visible control ID (its top within a few pixels of the control's
// bottom, its left edge at the control's), printing both places.
int WaitForMenuBelow(HWND main, int id, int seconds);
