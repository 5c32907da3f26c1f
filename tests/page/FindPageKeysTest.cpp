/*
 * Checks the search page's keys and edit commands: copying from the matches view, Tab between
 * panels, clearing the criteria, the state of the Edit menu, and Ctrl+A and Delete in the found
 * list. Key messages are built by hand and given straight to the page's PreTranslateMessage, while
 * the modifiers come from the thread's key state, which therefore has to be set before the key is
 * sent. The result tells whether the page consumed the key or lets it go on to its target. The
 * list tests work on two found files and a shell that only notes what it is asked to delete.
 */
#include "PageTestSupport.h"

#include "resources/CommandIds.h"
#include "resources/ControlIds.h"

#include <gtest/gtest.h>

namespace {

class FindPageKeys : public PageTest {
protected:
    // The keys held down for GetKeyState on this thread.
    void Hold(std::initializer_list<int> keys)
    {
        // Starts from all keys up, so each call replaces the set held before, and an empty list
        // releases everything.
        BYTE state[256] = {};
        for (int key : keys)
            state[key] = 0x80;
        ::SetKeyboardState(state);
    }
    bool KeyDown(CFindPage& page, HWND target, WPARAM key)
    {
        // The message is never dispatched, so the target window's own handling of the key does not
        // run: whatever changes is the page's doing.
        MSG msg = {target, WM_KEYDOWN, key, 1};
        return page.PreTranslateMessage(&msg);
    }
    std::wstring ClipboardText()
    {
        // No text on the clipboard gives an empty string, while a clipboard that cannot be opened
        // gives the marker below. A case that expects nothing copied therefore cannot pass just
        // because the clipboard was busy.
        std::wstring text;
        if (!::OpenClipboard(nullptr))
            return L"(no clipboard)";
        if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
            if (const wchar_t* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
                // Copied while the memory is locked; the handle belongs to the clipboard and is
                // not freed here.
                text = chars;
                ::GlobalUnlock(data);
            }
        }
        ::CloseClipboard();
        return text;
    }
    void EmptyClipboard()
    {
        if (::OpenClipboard(nullptr)) {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
    }
    // The key state belongs to the thread and outlives the test, so a modifier left down would
    // reach the next one.
    void TearDown() override { Hold({}); }
};

TEST_F(FindPageKeys, CopyKeysInTheMatchesViewCopyItsSelection)
{
    struct Case { const char* name; std::initializer_list<int> held; WPARAM key; bool copies; };
    const Case cases[] = {
        {"Ctrl+C", {VK_CONTROL}, 'C', true},
        {"Ctrl with the lower-case code", {VK_CONTROL}, 0x63, true},
        {"Shift+Insert", {VK_SHIFT}, VK_INSERT, true},
        {"C alone", {}, 'C', false},
        {"Ctrl+X", {VK_CONTROL}, 'X', false},
    };
    CFindPage& page = OpenPage(TreeCriteria(L"*.txt", L"needle"));
    // The selection runs from 3 up to but not including 9. In "3: a needle in a line" index 3 is
    // the "a" and index 8 the "d", which gives the six characters "a need".
    HWND view = page.GetMatchesView();
    ::SetWindowTextW(view, L"3: a needle in a line");
    ::SendMessageW(view, EM_SETSEL, 3, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, or the text of the case before would still be there when a key
        // that must not copy is checked.
        EmptyClipboard();
        Hold(c.held);
        EXPECT_FALSE(KeyDown(page, view, c.key));   // the key goes on as well
        EXPECT_EQ(c.copies ? L"a need" : L"", ClipboardText());
    }
}

TEST_F(FindPageKeys, TabFromAPanelsLastControlGoesOnToTheNextPanel)
{
    CFindPage& page = OpenPage(TreeCriteria(L"*.txt", L"needle"));
    CFindActionDialog& panel = page.GetActionPanel();
    CFindGeneralDialog& general = page.GetCriteriaPanels().General();
    HWND find = panel.GetDlgItem(IDC_FIND);
    HWND clearResults = panel.GetDlgItem(IDC_CLEAR_RESULTS);
    HWND pathBox = general.GetDlgItem(IDC_PATH_BOX);
    // The cycle is General, Advanced, action: from the action panel's last
    // control the focus wraps round to the General panel's first.
    ::SetFocus(clearResults);
    Hold({});
    // True, because the page moves the focus itself and the dialog must not act on the same Tab
    // again. The active panel has to follow the focus.
    EXPECT_TRUE(KeyDown(page, clearResults, VK_TAB));
    EXPECT_EQ(pathBox, ::GetFocus());
    EXPECT_EQ(general.GetHwnd(), GetApp().GetActivePanel());
    // Shift+Tab from a panel's first control goes to the previous panel's last.
    Hold({VK_SHIFT});
    EXPECT_TRUE(KeyDown(page, pathBox, VK_TAB));
    EXPECT_EQ(clearResults, ::GetFocus());
    EXPECT_EQ(panel.GetHwnd(), GetApp().GetActivePanel());
    // Tab inside a panel is the dialog's own.
    Hold({});
    ::SetFocus(find);
    EXPECT_FALSE(KeyDown(page, find, VK_TAB));
}

TEST_F(FindPageKeys, ClearCriteriaEmptiesThemAndDisablesTheActionButton)
{
    CFindPage& page = OpenPage(TreeCriteria(L"*.txt", L"needle"));
    // Checked beforehand, so that the disabled button at the end is known to come from the
    // clearing.
    ASSERT_TRUE(IsActionEnabled(page, IDC_FIND));
    page.GetActionPanel().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CLEAR_CRITERIA, BN_CLICKED), 0);
    SearchCriteria cleared;
    page.CollectCriteria(cleared);
    EXPECT_EQ(L"", cleared.path);
    EXPECT_EQ(L"", cleared.text);
    // Include subfolders is on again, but disabled without a path, and a
    // disabled option counts as off.
    EXPECT_FALSE(cleared.include_subfolders);
    CFlatButton& subfolders = page.GetCriteriaPanels().General().Option(IDC_OPT_SUBFOLDERS);
    EXPECT_FALSE(subfolders.IsEnabled());
    subfolders.SetEnabled(true);
    EXPECT_TRUE(subfolders.IsChecked());
    EXPECT_EQ(L"Find", ActionButtonText(page));
    EXPECT_FALSE(IsActionEnabled(page, IDC_FIND));
}

}  // namespace

namespace {

// Records what the lists ask of the shell; deletes remove nothing.
class CRecordingShell : public CInertShell {
public:
    DeleteResult Delete(HWND owner, const std::vector<std::wstring>& paths, DeleteMode mode) override
    {
        // Paths from several calls add up in one vector; the result handed back is the inert
        // base's.
        deleted.insert(deleted.end(), paths.begin(), paths.end());
        return CInertShell::Delete(owner, paths, mode);
    }

    std::vector<std::wstring> deleted;
};

class FindPageListKeys : public FindPageKeys {
protected:
    CFindPage& FoundTwo()
    {
        m_tree.File(L"a.txt", "needle");
        m_tree.File(L"b.txt", "needle");
        CFindPage& page = OpenPage(TreeCriteria(L"*.txt", L"needle"));
        EXPECT_TRUE(RunToEnd(page));
        // Only the Found list gets the recording shell; the Skipped and Errors lists keep the one
        // they have.
        page.GetList(FindResultKind::Found).SetShell(&m_shell);
        return page;
    }
    // An enabled item gives 0. An id that is not in the menu gives 0xFFFFFFFF, which the mask
    // turns into the same value as a grayed item.
    UINT ItemState(HMENU menu, UINT id) { return ::GetMenuState(menu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED); }
    void SelectRow(HWND list, int row)
    {
        LVITEMW item = {};
        // The mask names the bits to change, so this row becomes selected and focused and its
        // other state bits stay as they are.
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }

    CRecordingShell m_shell;
};

TEST_F(FindPageListKeys, EditMenuFollowsTheSelectionAndRowsOfTheCurrentList)
{
    CFindPage& page = FoundTwo();
    HMENU edit = ::GetSubMenu(::GetMenu(m_main->GetHwnd()), 1);
    // A select of -1 leaves the selection alone. selectionItems is the state expected of Cut, Copy
    // and Delete, selectAll that of Select All, which depends on the list having rows and not on a
    // selection.
    struct Case { const char* name; int tab; int select; UINT selectionItems; UINT selectAll; };
    const UINT grayed = MF_GRAYED | MF_DISABLED;
    // The order matters: the row selected by the second case is not deselected again, so the case
    // without a selection comes first.
    const Case cases[] = {
        {"Found, nothing selected", 0, -1, grayed, 0},
        {"Found, a row selected", 0, 1, 0, 0},
        {"Skipped, an empty list", 1, -1, grayed, grayed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickResultsTab(page, c.tab);
        if (c.select >= 0)
            SelectRow(page.GetList(FindResultKind::Found).GetHwnd(), c.select);
        // The system sends WM_INITMENU before it opens a menu; sent by hand, it makes the window
        // refresh the item states without showing anything.
        m_main->SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(::GetMenu(m_main->GetHwnd())), 0);
        for (UINT id : {UINT(ID_EDIT_CUT), UINT(ID_EDIT_COPY), UINT(ID_EDIT_DELETE)})
            EXPECT_EQ(c.selectionItems, ItemState(edit, id));
        EXPECT_EQ(c.selectAll, ItemState(edit, ID_EDIT_SELECT_ALL));
    }
}

TEST_F(FindPageListKeys, CtrlAInTheListSelectsEveryRowDeleteActsOnTheSelectionAndKeepsTheFocus)
{
    CFindPage& page = FoundTwo();
    CFilesListControl& list = page.GetList(FindResultKind::Found);
    ::SetFocus(list.GetHwnd());
    Hold({VK_CONTROL});
    EXPECT_TRUE(KeyDown(page, list.GetHwnd(), 'A'));   // the accelerator consumes it
    EXPECT_EQ(2, list.GetSelectedCount());
    Hold({});
    // False although the delete has been carried out: the page acts on the key and still lets it
    // go on. Both paths are with the shell by the time the call returns.
    EXPECT_FALSE(KeyDown(page, list.GetHwnd(), VK_DELETE));
    EXPECT_EQ(2u, m_shell.deleted.size());
    EXPECT_EQ(list.GetHwnd(), ::GetFocus());
}

}  // namespace
