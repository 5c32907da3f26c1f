#pragma once
// The two procedures through which the platform delivers every message to
// the object that serves the window. Every class the program registers uses
// CommonWindowProc; every dialog whose object is a CWindow is created with
// CommonDialogProc and the object as its init parameter.

#include <windows.h>

LRESULT CALLBACK CommonWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK CommonDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
