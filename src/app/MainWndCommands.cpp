// The menu commands, notifications and hand-over of CMainWnd.
#include "app/MainWnd.h"

#include "app/AboutBox.h"
#include "app/HandOver.h"
#include "framework/Application.h"
#include "framework/ResourceString.h"
#include "options/OptionsDialog.h"
#include "page/FindPage.h"
#include "shell/HelpFile.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/ResourceIds.h"
#include "resources/StringIds.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <vector>

// The low word of wParam is the command id, whether a menu item, an accelerator or a control sent
// it. Edit and export commands go on to the selected page with both parameters unchanged, and are
// dropped when no page is selected.
void CMainWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ID_HELP_ABOUT:
        ShowAboutBox(m_hwnd);
        break;
    case ID_EDIT_SELECT_ALL:
    case ID_EDIT_DELETE:
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
    case ID_EDIT_PREVIEW_REPLACE:
    case ID_EDIT_REPLACE_SELECTED:
    case ID_EDIT_UNDO_REPLACE:
    case ID_FILE_EXPORT:
    case ID_FILE_EXPORT_SELECTED:
        if (CFindPage* page = SelectedPage())
            page->SendMessage(WM_COMMAND, wParam, lParam);
        break;
    // The Undo button reports its own control id to this window. It is turned into the page's undo
    // command with a zero lParam, so the page sees the same message as from the menu item and
    // needs to know nothing of the button.
    case IDC_STATUS_UNDO:
        if (CFindPage* page = SelectedPage())
            page->SendMessage(WM_COMMAND, ID_EDIT_UNDO_REPLACE, 0);
        break;
    case ID_PAGES_NEXT:
        SelectNextPage();
        break;
    case ID_PAGES_PREVIOUS:
        SelectPreviousPage();
        break;
    case ID_PAGES_CLOSE:
        // The accelerator reaches here even while the menu item is greyed;
        // the last page stays.
        if (m_pages.Count() >= 2)
            ClosePage(CurrentPageId());
        break;
    case ID_PAGES_NEW:
        CreatePage(nullptr, nullptr, std::wstring());
        break;
    case ID_FILE_EXIT:
        ::DestroyWindow(m_hwnd);
        break;
    case ID_VIEW_ADVANCED:
        ToggleAdvanced();
        break;
    case ID_HELP_TOPICS:
        OpenHelp(m_hwnd, HelpTopic::Contents);
        break;
    case ID_PAGES_DUPLICATE:
        DuplicatePage();
        break;
    case ID_TOOLS_OPTIONS:
        COptionsDialog(m_settings, m_integration).DoModal(m_hwnd);
        break;
    default:
        break;
    }
}

void CMainWnd::OnInitMenu(HMENU menu)
{
    // GetMenuState answers -1 for a menu without the item, so a menu that lacks the page commands
    // is left alone.
    if (::GetMenuState(menu, ID_PAGES_NEXT, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
        // With one page there is nothing to switch to and the last page must stay, so all three
        // items are greyed; from two pages on they are enabled again.
        UINT state = MF_BYCOMMAND | (m_pages.Count() == 1 ? MF_GRAYED : MF_ENABLED);
        for (UINT command : {ID_PAGES_NEXT, ID_PAGES_PREVIOUS, ID_PAGES_CLOSE})
            ::EnableMenuItem(menu, command, state);
    }
    if (CFindPage* page = SelectedPage())
        page->SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
}

// Opens a new page for a double click level with the tabs. Only the height is compared: with the
// first tab from 2 to 22 in window coordinates, a click at y = 10 opens a page at whatever x, and
// one at y = 40 does nothing. Without a tab there is no rectangle to compare with, and nothing
// opens.
void CMainWnd::OnDoubleClick(LPARAM lParam)
{
    RECT first = {};
    if (!m_tabs.SendMessage(TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first)))
        return;
    ::MapWindowPoints(m_tabs.GetHwnd(), m_hwnd, reinterpret_cast<POINT*>(&first), 2);
    int y = GET_Y_LPARAM(lParam);
    if (y >= first.top && y <= first.bottom)
        CreatePage(nullptr, nullptr, std::wstring());
}

// The flag is flipped first, because the menu check mark, the page and IsAdvancedVisible follow
// it. Only the selected page is told here.
void CMainWnd::ToggleAdvanced()
{
    m_advancedVisible = !m_advancedVisible;
    CheckAdvancedItem();
    if (CFindPage* page = SelectedPage())
        page->SetAdvancedVisible(m_advancedVisible);
    // This comes after the page has changed its panel, since MinimumTrackSize asks the page for
    // its smallest size. The window can only grow here; hiding the panel does not shrink it back.
    KeepMinimumSize();
}

// Answers true only for tab strip messages it has handled. A user's tab change arrives in two
// steps: TCN_SELCHANGING while the old tab is still selected, then TCN_SELCHANGE with the new one.
bool CMainWnd::OnNotify(NMHDR* header, LRESULT& result)
{
    if (header->hwndFrom != m_tabs.GetHwnd())
        return false;
    result = 0;  // a selection change is never refused
    switch (header->code) {
    case TCN_SELCHANGING:
        // This is the last moment the old page's id can be read from the strip; the next
        // notification needs it to hide that page.
        m_previousSelection = CurrentPageId();
        return true;
    case TCN_SELCHANGE:
        SwitchToSelectedTab(m_previousSelection);
        return true;
    case NM_RCLICK:
        ShowTabMenu();
        return true;
    default:
        return false;
    }
}

// The popup belongs to the loaded menu and is destroyed with it, so a caller must keep the
// returned handle for as long as it uses the popup.
CMenuHandle CMainWnd::LoadTabMenu() const
{
    CMenuHandle menu(::LoadMenuW(GetApp().GetInstance(), MAKEINTRESOURCEW(IDR_TAB_MENU)));
    HMENU popup = ::GetSubMenu(menu.Get(), 0);
    if (popup && m_pages.Count() == 1) {
        ::EnableMenuItem(popup, ID_TAB_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        ::EnableMenuItem(popup, ID_TAB_CLOSE_OTHERS, MF_BYCOMMAND | MF_GRAYED);
    }
    return menu;
}

void CMainWnd::ShowTabMenu()
{
    CMenuHandle menu = LoadTabMenu();
    HMENU popup = ::GetSubMenu(menu.Get(), 0);
    if (!popup)
        return;
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    // TPM_RETURNCMD makes the call return the chosen id instead of sending WM_COMMAND. Dismissing
    // the menu gives 0, which matches no case in RunTabMenuCommand.
    RunTabMenuCommand(static_cast<UINT>(::TrackPopupMenu(popup, TPM_RETURNCMD, cursor.x, cursor.y,
                                                         0, m_tabs.GetHwnd(), nullptr)));
}

// The commands act on the selected tab. Closing does not count the pages here: the greyed item
// from LoadTabMenu is what keeps the last one.
void CMainWnd::RunTabMenuCommand(UINT command)
{
    switch (command) {
    case ID_TAB_CLOSE:
        ClosePage(CurrentPageId());
        break;
    case ID_TAB_CLOSE_OTHERS:
        CloseOtherPages();
        break;
    case ID_TAB_NEW:
        CreatePage(nullptr, nullptr, std::wstring());
        break;
    case ID_TAB_RENAME:
        RenameSelectedPage();
        break;
    case ID_TAB_DUPLICATE:
        DuplicatePage();
        break;
    default:
        break;
    }
}

// A block that yields a folder opens a page on it, subfolders included, under the default name and
// without results. The answer is 1 either way, so it does not tell the sender whether a page was
// opened.
LRESULT CMainWnd::OnCopyData(const COPYDATASTRUCT* data)
{
    std::optional<std::wstring> folder = ReadHandOverBlock(data);
    if (folder) {
        PageData page;
        page.criteria.path = *folder;
        page.criteria.include_subfolders = true;
        CreatePage(nullptr, &page, std::wstring());
    }
    return 1;
}
