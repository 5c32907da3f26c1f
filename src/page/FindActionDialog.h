#pragma once
// The action panel (dialog 202): "Find" or "Replace" at one place, which read
// "Cancel" while a run is under way, "Preview replace", "Clear criteria" and
// "Clear results".
// A modeless child of its page, created hidden; the page lays it out.

#include "controls/GroupBoxControl.h"
#include "framework/Window.h"

class CFindPage;

class CFindActionDialog : public CWindow {
public:
    // Which button is shown and what it does.
    enum class Mode { Find = 0, Replace = 1, CancelFind = 2, CancelReplace = 3 };

    explicit CFindActionDialog(CFindPage& page) : m_page(page) {}
    ~CFindActionDialog() override;

    // False when the dialog could not be created.
    bool Create(HWND parent);
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    Mode GetMode() const { return m_mode; }
    // Shows and labels the mode's button; acts only on a change of mode.
    void SetMode(Mode mode);
    // Enables or disables the mode's button and shows it; hides the other.
    void EnableActionButton(bool enable);
    void EnableClearCriteria(bool enable);
    // "Preview replace": enabled while Replace is offered and can run.
    void EnablePreview(bool enable);
    // The keyboard focus on the mode's button, as the dialog's default one,
    // so that Enter presses it.
    void FocusActionButton();
    bool HasFocusOnActionButton() const;
    // Lays the panel out again at dpi (that of its window when it was
    // made until then), its buttons in font, which the caller keeps.
    void SetDpi(UINT dpi, HFONT font);

private:
    void OnCommand(int id);
    INT_PTR OnMouseActivate(WPARAM wParam, LPARAM lParam);
    int ModeButton() const;

    CFindPage& m_page;
    CGroupBoxControl m_group;
    Mode m_mode = Mode::Find;
    UINT m_dpi = 96;
};
