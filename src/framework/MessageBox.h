#pragma once
// The program's own message boxes, with its caption. A test puts a function
// of its own in place of the box, to see what the box would say and to
// answer it, without a window that nobody can click.

#include <windows.h>

#include <functional>
#include <string>

// MessageBoxW with the caption "Orvanta"; returns the button chosen.
int ShowMessageBox(HWND owner, const std::wstring& text, UINT type);

// While set, called instead of the box with the same arguments, on the
// calling thread; its result is the answer. An empty function brings the
// real box back.
using MessageBoxSeam = std::function<int(HWND owner, const std::wstring& text, UINT type)>;
void SetMessageBoxSeam(MessageBoxSeam seam);
