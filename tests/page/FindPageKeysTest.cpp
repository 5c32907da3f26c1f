#include "PageTestSupport.h"

#include "resources/ControlIds.h"

#include <gtest/gtest.h>

namespace {

class FindPageKeys : public PageTest {
protected:
    // The keys held down for GetKeyState on this thread.
    void Hold(std::initializer_list<int> keys)
    {
        BYTE state[256] = {};
        for (int key : keys)
            state[key] = 0x80;
        ::SetKeyboardState(state);
    }
    bool KeyDown(CFindPage& page, HWND target, WPARAM key)
    {
        MSG msg = {target, WM_KEYDOWN, key, 1};
        return page.PreTranslateMessage(&msg);
    }
    std::wstring ClipboardText()
    {
        std::wstring text;
        if (!::OpenClipboard(nullptr))
            return L"(no clipboard)";
        if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
            if (const wchar_t* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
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
    HWND view = page.GetMatchesView();
    ::SetWindowTextW(view, L"3: a needle in a line");
    ::SendMessageW(view, EM_SETSEL, 3, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyClipboard();
        Hold(c.held);
        EXPECT_FALSE(KeyDown(page, view, c.key));   // the key goes on as well
        EXPECT_EQ(c.copies ? L"a need" : L"", ClipboardText());
    }
}

TEST_F(FindPageKeys, TabFromTheLastControlOfTheOnlyPanelWrapsToItsFirst)
{
    CFindPage& page = OpenPage(TreeCriteria(L"*.txt", L"needle"));
    CFindActionDialog& panel = page.GetActionPanel();
    HWND find = panel.GetDlgItem(IDC_FIND);
    HWND clearResults = panel.GetDlgItem(IDC_CLEAR_RESULTS);
    ::SetFocus(clearResults);
    Hold({});
    EXPECT_TRUE(KeyDown(page, clearResults, VK_TAB));
    EXPECT_EQ(find, ::GetFocus());
    EXPECT_EQ(panel.GetHwnd(), GetApp().GetActivePanel());
    // Shift+Tab from the first goes to the last; Tab inside the panel is the
    // dialog's own.
    Hold({VK_SHIFT});
    EXPECT_TRUE(KeyDown(page, find, VK_TAB));
    EXPECT_EQ(clearResults, ::GetFocus());
    Hold({});
    ::SetFocus(find);
    EXPECT_FALSE(KeyDown(page, find, VK_TAB));
}

TEST_F(FindPageKeys, ClearCriteriaEmptiesThemAndDisablesTheActionButton)
{
    CFindPage& page = OpenPage(TreeCriteria(L"*.txt", L"needle"));
    ASSERT_TRUE(IsActionEnabled(page, IDC_FIND));
    page.GetActionPanel().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CLEAR_CRITERIA, BN_CLICKED), 0);
    CFinder::FileFindParamsIn cleared;
    page.CollectCriteria(cleared);
    EXPECT_EQ(L"", cleared.path);
    EXPECT_EQ(L"", cleared.text);
    EXPECT_TRUE(cleared.include_subfolders);
    EXPECT_EQ(L"Find", ActionButtonText(page));
    EXPECT_FALSE(IsActionEnabled(page, IDC_FIND));
}

}  // namespace
