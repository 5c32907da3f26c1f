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

    ICriteriaPanelHost& m_host;

private:
    const SearchCriteria* m_initial = nullptr;
};
