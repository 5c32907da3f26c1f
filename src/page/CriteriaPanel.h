#pragma once
// What the General and the Advanced panel share: each is a modeless child
// dialog of its page, filled from the page's initial criteria while it is
// created; Enter in either runs the page's default action, and a click into
// either makes it the panel the message loop gives the keyboard to.

#include "engine/walk/Finder.h"
#include "framework/Window.h"
#include "page/ICriteriaPanelHost.h"

class CCriteriaPanel : public CWindow {
public:
    bool PreTranslateMessage(MSG* msg) override;

    // The DPI the panel is laid out at: that of its window when it was made.
    UINT Dpi() const { return m_dpi; }
    // Lays the panel out again at dpi, its controls in font (which the
    // caller keeps while the panel lives or until the next call).
    void SetDpi(UINT dpi, HFONT font);
    // The narrowest the panel can be at its DPI with every control still
    // as wide as its text needs.
    virtual int MinimumWidth() const = 0;

protected:
    explicit CCriteriaPanel(ICriteriaPanelHost& host) : m_host(host) {}
    // The dialog of a template as a hidden child of page; initial is what
    // the panel fills itself from at WM_INITDIALOG (null: nothing).
    bool CreatePanel(HWND page, int dialogId, const SearchCriteria* initial);
    const SearchCriteria* InitialCriteria() const { return m_initial; }
    // WM_MOUSEACTIVATE as a dialog procedure answers it.
    INT_PTR OnMouseActivate(WPARAM wParam, LPARAM lParam);
    // The drop-down of a history list (HistoryKind) for a box; nothing for
    // an empty list.
    void ShowHistory(int kind, CWindow& box);
    // A check that failed: the warning, then the focus on the field at
    // fault. Answers false, for the collection to return.
    bool Refuse(const std::wstring& message, HWND field);

    // The controls were moved and sized from one DPI to the other; the
    // panel scales what it keeps of their places and its pictures.
    virtual void OnDpiChanged(UINT from, UINT to) = 0;
    // The width a box needs to stay usable: its frame and its own buttons,
    // and room for a few characters of its font.
    int UsableBoxWidth(HWND box) const;
    // How much narrower the panel can get before box is narrower than it
    // needs (negative: it is too narrow already).
    int SlackOf(HWND box) const;

    ICriteriaPanelHost& m_host;

private:
    UINT m_dpi = 96;
    const SearchCriteria* m_initial = nullptr;
};
