#pragma once
// A flat icon button (16 by 16 at 96 DPI, larger at higher DPI) on an owner-drawn platform button: a frame
// only while hovered, pressed or on, optionally a toggle with two states
// (one image) or three (a second image for state 2), and a tooltip text per
// state. A click posts UM_FLAT_BUTTON_CLICK (wParam the button window) to
// the button's parent. The button draws itself when its parent's
// WM_DRAWITEM reaches it, reflected or forwarded.
//
// The space bar clicks a focused button as the mouse does.
//
// The enabled flag is the button's own: a disabled button keeps its window
// enabled (its tooltip still shows), is drawn grayed without a frame,
// ignores clicks, is no tab stop meanwhile and counts as off (GetState 0,
// IsChecked false) while keeping its state for later.

#include "framework/UniqueHandle.h"
#include "framework/Window.h"

#include <string>

class CFlatButton : public CWindow {
public:
    explicit CFlatButton(bool toggle) : m_toggle(toggle) {}
    bool IsEnabled() override;
    ~CFlatButton() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnReflectedNotify(NMHDR* header, LRESULT& result) override;
    bool OnReflectedDrawItem(DRAWITEMSTRUCT* item, LRESULT& result) override;

    using CWindow::Attach;
    // The first text is the tooltip of states 0 and 1 (and while disabled)
    // and the button window's text; the second that of state 2.
    void Attach(HWND button, int iconId, const std::wstring& firstText,
                const std::wstring& secondText);
    // The texts from the string table; an id of 0 gives an empty text.
    void Attach(HWND button, int iconId, UINT firstTextId, UINT secondTextId);

    void SetImage(int iconId);
    // Makes the button a three-state one when it is a toggle.
    void SetSecondImage(int iconId);
    void SetState(int state);
    void SetChecked(bool checked) { SetState(checked ? 1 : 0); }
    int GetState() const { return m_enabled ? m_state : 0; }
    bool IsChecked() const { return m_enabled && m_state != 0; }
    void SetEnabled(bool enabled);
    bool IsHovered() const { return m_hover; }
    bool IsPressed() const { return m_pressed; }
    // The icons at the size of that DPI (the button's own DPI until then).
    void SetDpi(UINT dpi);
    // The side of the icons drawn, in pixels.
    int ImageSize() const;
    // The tooltip text of the current state.
    const std::wstring& GetToolTipText() const;

    // Paints the button into the item's device context.
    void Draw(const DRAWITEMSTRUCT& item) const;

private:
    void Repaint();
    // WS_TABSTOP while enabled, for a button made with it.
    void ApplyTabStop();
    void PostClick();
    void OnMouseMove(LPARAM lParam);
    void OnLeftButtonUp();
    void OnDoubleClick();
    void OnCaptureChanged(HWND newCapture);

    HWND m_notify = nullptr;
    HICON m_firstImage = nullptr;      // shared: never destroyed
    CIconHandle m_secondImage;
    std::wstring m_firstText;
    std::wstring m_secondText;
    bool m_hover = false;
    bool m_pressed = false;
    bool m_enabled = true;
    bool m_tabStop = false;   // the window was made a tab stop
    int m_state = 0;
    int m_firstIconId = 0;
    int m_secondIconId = 0;
    UINT m_dpi = 96;
    const bool m_toggle;
};
