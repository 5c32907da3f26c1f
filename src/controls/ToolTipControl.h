#pragma once
// A platform tooltip window owned by a dialog or control. Tools are whole
// control windows; a tool added with LPSTR_TEXTCALLBACKW asks the control
// itself for its text: the TTN_GETDISPINFOW goes to the control's parent,
// which the framework reflects to the control named in the tool's lParam.

#include "framework/Window.h"

#include <commctrl.h>

#include <string>

class CToolTipControl : public CWindow {
public:
    // Creates the tooltip owned by parent, topmost. False when no window
    // could be made; the object then does nothing.
    bool Create(HWND parent);
    // text: the tool's fixed text, or LPSTR_TEXTCALLBACKW.
    void AddTool(HWND control, const wchar_t* text);
    void Activate(bool active);
    // A tool of the control's that shows only when told, where told: for
    // parts of a window that get no client mouse messages (a frame).
    void AddTrackingTool(HWND control);
    // Shows the tracking tool with the text, its top left corner at a screen point.
    void ShowTrackingTip(HWND control, const std::wstring& text, POINT at);
    void HideTrackingTip(HWND control);
};
