#pragma once
// An edit box with small buttons drawn in its frame at the right end, each
// with a caption or an icon, a command and a tooltip. The buttons take their
// room off the text area (WM_NCCALCSIZE) and are placed from right to left
// in the order they are added: the first is the rightmost. A click (press
// and release on the same button) posts WM_COMMAND with the button's
// command id, high word 0 and lParam 0, to the edit's parent. From the
// keyboard, F4 or Alt+Down clicks the last button added (the leftmost).
// A button's tooltip shows below it once the pointer has rested on it for
// the tooltip's usual delay (kToolTipTimer), until the pointer leaves it.

#include "controls/Edit.h"
#include "controls/ToolTipControl.h"

#include <string>
#include <vector>

class CButtonedEdit : public CEdit {
public:
    static constexpr int kSpacing = 2;
    // The edit's timer that shows the tooltip of the button under the pointer.
    static constexpr UINT_PTR kToolTipTimer = 0x4F42;

    struct EmbeddedButton {
        std::wstring caption;   // drawn centred; may be empty
        int firstIconId = 0;    // drawn while the edit is enabled; 0: no icon
        int secondIconId = 0;   // drawn while the edit is disabled
        int width = 16;
        int commandId = 0;
        std::wstring tooltip;
    };

    CButtonedEdit() = default;
    ~CButtonedEdit() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnAttached() override;

    void AddButton(const EmbeddedButton& button);
    size_t GetButtonCount() const { return m_buttons.size(); }
    const EmbeddedButton& GetButton(int index) const { return m_buttons.at(static_cast<size_t>(index)).look; }
    // The rectangle of button index relative to the window's top-left corner.
    RECT GetButtonRect(int index) const;
    // The button under a point in screen coordinates, or -1.
    int ButtonFromScreenPoint(POINT screen) const;
    // The tooltip of the button under a screen point; empty for none.
    const std::wstring& ToolTipTextAt(POINT screen) const;
    bool IsButtonPressed(int index) const { return m_buttons.at(static_cast<size_t>(index)).pressed; }
    // The tooltip window, for tests; null when none could be made.
    HWND GetToolTip() const { return m_toolTip.GetHwnd(); }
    // The room all buttons take off the text area, spacing included.
    int ButtonsWidth() const;
    // Button widths and icons follow the DPI the edit is drawn at; the
    // widths given to AddButton are those of 96 DPI.
    void SetDpi(UINT dpi);
    UINT Dpi() const { return m_dpi; }

private:
    struct Button {
        EmbeddedButton look;
        bool pressed = false;
    };

    int ButtonWidth(const Button& button) const;
    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    void OnNcPaint() const;
    void DrawButton(HDC dc, const Button& button, const RECT& rc) const;
    void OnNcMouseMove(LPARAM lParam);
    void ShowHoverTip();
    void EndHover();
    void OnNcButtonDown(LPARAM lParam);
    void OnLeftButtonUp(LPARAM lParam);
    void RecalcFrame();
    bool IsButtonKey(UINT message, WPARAM key) const;
    void PostCommand(int index);

    RECT m_frame = {};   // left, top, right, bottom frame widths
    std::vector<Button> m_buttons;
    CToolTipControl m_toolTip;
    int m_hoverIndex = -1;
    UINT m_dpi = 96;
};
