// CFindPage: its keys (accelerators, Delete, copy in the matches view, Tab
// between the criteria panels), the commands it passes to the current list
// and the Edit menu state.
#include "page/FindPage.h"

#include "framework/Application.h"
#include "resources/CommandIds.h"

#include <commctrl.h>

#include <cwctype>
#include <vector>

namespace {

bool IsHeld(int key)
{
    // The high bit says the key is down; the low bit is the toggle state, which the mask keeps out
    // of the answer.
    return (::GetKeyState(key) & 0x8000) != 0;
}

bool IsTabStop(HWND hwnd)
{
    // IsWindowVisible is also false when a parent is hidden, so the controls of a hidden panel do
    // not count as tab stops.
    return ::IsWindowVisible(hwnd) && ::IsWindowEnabled(hwnd) &&
           (::GetWindowLongW(hwnd, GWL_STYLE) & WS_TABSTOP) != 0;
}

// The first (forward false) or last (forward true) tab stop among the
// direct children of parent, or null.
HWND EdgeTabStop(HWND parent, bool last)
{
    HWND edge = nullptr;
    // GW_HWNDNEXT follows the Z order, which dialogs also use as their tab order. For the last
    // stop the loop runs to the end and keeps the latest match, so a parent without tab stops
    // gives null either way.
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!IsTabStop(child))
            continue;
        if (!last)
            return child;
        edge = child;
    }
    return edge;
}

void SetMenuItemEnabled(HMENU menu, UINT id, bool enabled)
{
    ::EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
}

}  // namespace

CFilesListControl& CFindPage::CurrentList()
{
    // Any index other than 1 or 2 means the found list, so callers get a list even when no tab is
    // selected.
    switch (GetSelectedResultsTab()) {
    case 1: return m_skippedList;
    case 2: return m_errorList;
    default: return m_foundList;
    }
}

void CFindPage::ForwardCommand(WPARAM wParam, LPARAM lParam)
{
    // The page takes the replace, undo and export commands itself; the others go to the list with
    // their parameters unchanged.
    if (RunReplaceCommand(LOWORD(wParam)))
        return;
    HWND list = CurrentList().GetHwnd();
    if (!list)
        return;
    // SendMessageW returns only when the list has handled the command, so the flag is up for
    // exactly that time. A posted command would find it already cleared.
    m_selectAllRunning = LOWORD(wParam) == ID_EDIT_SELECT_ALL;
    ::SendMessageW(list, WM_COMMAND, wParam, lParam);
    m_selectAllRunning = false;
}

bool CFindPage::PreTranslateMessage(MSG* msg)
{
    HWND list = CurrentList().GetHwnd();
    // Accelerators count only for keys sent to the list, so the same keys keep their usual meaning
    // in an edit box. Their commands go to the page's window, and true ends the handling of the
    // key here.
    if (list && msg->hwnd == list && m_accelerators &&
        ::TranslateAcceleratorW(m_hwnd, m_accelerators, msg))
        return true;
    if (msg->message != WM_KEYDOWN)
        return false;
    if (msg->wParam == VK_DELETE && list && ::GetFocus() == list) {
        // The command is handled before this call returns. The focus is then put back on the list
        // in case the handling moved it, and false lets the key go on to its normal dispatch.
        SendMessage(WM_COMMAND, ID_EDIT_DELETE, 0);
        ::SetFocus(list);
        return false;
    }
    bool copyKey = (msg->wParam == VK_INSERT && IsHeld(VK_SHIFT)) ||
                   (IsHeld(VK_CONTROL) && std::towlower(static_cast<wint_t>(msg->wParam)) == L'c');
    if (copyKey && msg->hwnd == m_matchesView.GetHwnd()) {
        m_matchesView.SendMessage(WM_COPY);
        return false;
    }
    if (msg->wParam == VK_TAB)
        return MoveFocusBetweenPanels(*msg);
    return false;
}

bool CFindPage::MoveFocusBetweenPanels(const MSG&)
{
    bool forward = !IsHeld(VK_SHIFT);
    HWND focused = ::GetFocus();
    if (!focused)
        return false;
    // Only a Tab that would leave the panel is taken over: from its last stop forward, or from its
    // first with Shift. Elsewhere false leaves the key to the usual handling.
    HWND parent = ::GetParent(focused);
    if (!parent || focused != EdgeTabStop(parent, forward))
        return false;
    // The cycle General, Advanced (while it is shown), action.
    std::vector<HWND> panels = {m_panels.General().GetHwnd()};
    if (m_host.IsAdvancedVisible())
        panels.push_back(m_panels.Advanced().GetHwnd());
    panels.push_back(m_actionPanel.GetHwnd());
    size_t at = 0;
    while (at < panels.size() && panels[at] != parent)
        ++at;
    if (at == panels.size())
        return false;
    // Adding size - 1 steps back without taking the unsigned index below zero: with three panels,
    // Shift+Tab from General gives (0 + 2) % 3 = 2, the action panel, and Tab from there gives (2
    // + 1) % 3 = 0.
    HWND next = panels[(at + (forward ? 1 : panels.size() - 1)) % panels.size()];
    // Going forward enters at the first stop, going back at the last. A panel without a stop
    // leaves the focus where it is, yet becomes the active panel and the key is used up.
    if (HWND target = EdgeTabStop(next, !forward))
        ::SetFocus(target);
    GetApp().SetActivePanel(next);
    return true;
}

void CFindPage::KeepKeyboardDuringRun()
{
    HWND focus = ::GetFocus();
    m_focusBeforeRun = nullptr;
    if (!focus || !::IsWindowVisible(m_hwnd))
        return;
    // IsChild looks at every depth, so the edit field inside a combo box counts too. A focus
    // outside both panels is not recorded and stays where it is.
    for (HWND panel : {m_panels.General().GetHwnd(), m_panels.Advanced().GetHwnd()}) {
        if (::IsChild(panel, focus))
            m_focusBeforeRun = focus;
    }
    if (!m_focusBeforeRun)
        return;
    m_actionPanel.FocusActionButton();
    GetApp().SetActivePanel(m_actionPanel.GetHwnd());
}

void CFindPage::GiveKeyboardBackAfterRun()
{
    HWND back = m_focusBeforeRun;
    // Cleared before the checks, so a focus once declined is not given back after a later run.
    m_focusBeforeRun = nullptr;
    // Only while the user left the focus where the run put it.
    if (!back || !m_actionPanel.HasFocusOnActionButton() || !::IsWindowEnabled(back) ||
        !::IsWindowVisible(back))
        return;
    ::SetFocus(back);
    HWND advanced = m_panels.Advanced().GetHwnd();
    GetApp().SetActivePanel(::IsChild(advanced, back) ? advanced : m_panels.General().GetHwnd());
}

void CFindPage::OnInitMenu(HMENU menu)
{
    // GetMenuState gives -1 for a missing item; a menu without Copy is left alone.
    if (::GetMenuState(menu, ID_EDIT_COPY, MF_BYCOMMAND) == static_cast<UINT>(-1))
        return;
    CFilesListControl& list = CurrentList();
    bool selected = !list.GetSelectedPaths().empty();
    bool rows = list.GetRowCount() > 0;
    SetMenuItemEnabled(menu, ID_EDIT_CUT, selected);
    SetMenuItemEnabled(menu, ID_EDIT_COPY, selected);
    SetMenuItemEnabled(menu, ID_EDIT_DELETE, selected);
    SetMenuItemEnabled(menu, ID_EDIT_SELECT_ALL, rows);
    const ReplaceCommandStates replace = GetReplaceCommandStates();
    SetMenuItemEnabled(menu, ID_EDIT_PREVIEW_REPLACE, replace.preview);
    SetMenuItemEnabled(menu, ID_EDIT_REPLACE_SELECTED, replace.selected);
    SetMenuItemEnabled(menu, ID_EDIT_UNDO_REPLACE, replace.undo);
    SetMenuItemEnabled(menu, ID_FILE_EXPORT, CanExport(false));
    SetMenuItemEnabled(menu, ID_FILE_EXPORT_SELECTED, CanExport(true));
}
