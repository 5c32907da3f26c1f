#pragma once
// The fonts of the program's windows at one DPI: the dialog font of the
// panels, tabs, lists and status bar ("MS Shell Dlg", 8 points, as the
// dialog templates name it) and the fixed font of the file view ("Courier
// New", 10 points). Made anew when a window's DPI changes; the windows that
// use them are given the new ones before the old ones go.

#include "framework/UniqueHandle.h"

#include <windows.h>

class CUiFonts {
public:
    explicit CUiFonts(UINT dpi);
    UINT Dpi() const { return m_dpi; }
    HFONT Dialog() const { return m_dialog.Get(); }
    HFONT Fixed() const { return m_fixed.Get(); }

    // The height of a font of that many points at dpi, as LOGFONT takes it.
    static LONG HeightForPoints(int points, UINT dpi);

private:
    UINT m_dpi;
    CFontHandle m_dialog;
    CFontHandle m_fixed;
};

// Sets font on window and each of its children (not deeper: a child
// dialog sets its own), redrawing them.
void SetFontOfChildren(HWND window, HFONT font);
