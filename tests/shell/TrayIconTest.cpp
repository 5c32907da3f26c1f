// The notification-area icon: what the shell is told, the menu, the callback.
#include "ModalDriver.h"
#include "ShellPlatformFake.h"
#include "framework/ResourceString.h"
#include "resources/CommandIds.h"
#include "resources/MessageIds.h"
#include "resources/StringIds.h"
#include "shell/TrayIcon.h"

#include <gtest/gtest.h>

namespace {

// A popup window that is never shown and lives as long as the object, so that the icon has a real
// window handle to report to. Declare it before the icon that uses it: locals are destroyed in
// reverse order, so the icon is then deleted while its window still exists.
class COwnerWindow {
public:
    COwnerWindow()
        : m_hwnd(::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr)) {}
    ~COwnerWindow() { ::DestroyWindow(m_hwnd); }
    HWND Get() const { return m_hwnd; }

private:
    HWND m_hwnd;
};

}  // namespace

TEST(TrayIcon, AddedWithItsIconTipAndCallbackThenDeleted)
{
    CShellPlatformFake shell;
    COwnerWindow owner;
    {
        // The block ends the icon's life before that of the fake, so the deletion can be checked
        // below.
        CTrayIcon icon;
        icon.Add(owner.Get());
        EXPECT_TRUE(icon.IsAdded());
        ASSERT_EQ(1u, shell.notified.size());
        // This refers to an element of the vector; another notification may move the elements, so
        // it is used only before the icon is destroyed.
        const NOTIFYICONDATAW& add = shell.notified[0].data;
        EXPECT_EQ(DWORD(NIM_ADD), shell.notified[0].message);
        EXPECT_EQ(owner.Get(), add.hWnd);
        // The shell knows an icon by its window and this number together, so the deletion has to
        // repeat both.
        EXPECT_EQ(1u, add.uID);
        EXPECT_EQ(UINT(NIF_MESSAGE | NIF_ICON | NIF_TIP), add.uFlags);
        EXPECT_EQ(UINT(UM_TRAY_NOTIFY), add.uCallbackMessage);
        EXPECT_NE(nullptr, add.hIcon);
        EXPECT_STREQ(L"Orvanta", add.szTip);
    }
    ASSERT_EQ(2u, shell.notified.size());   // the icon goes with its object
    EXPECT_EQ(DWORD(NIM_DELETE), shell.notified[1].message);
    EXPECT_EQ(owner.Get(), shell.notified[1].data.hWnd);
    EXPECT_EQ(1u, shell.notified[1].data.uID);
}

TEST(TrayIcon, BalloonsForAFindAndAReplaceRun)
{
    CShellPlatformFake shell;
    COwnerWindow owner;
    CTrayIcon icon;
    icon.ShowBalloon(L"before the icon");   // nothing to show it on
    EXPECT_TRUE(shell.notified.empty());
    icon.Add(owner.Get());
    struct Case { std::wstring text; std::wstring shown; };
    const Case cases[] = {
        {LoadResourceString(IDS_BALLOON_SEARCH_COMPLETED), L"Search for files completed"},
        {LoadResourceString(IDS_BALLOON_REPLACE_COMPLETED), L"Search and replace completed"},
        {std::wstring(300, L'x'), std::wstring(255, L'x')},   // cut to what the balloon holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown.size() << " characters");
        icon.ShowBalloon(c.text);
        // The add and the earlier balloons stay in the list, so the newest entry is the one to
        // check.
        const CShellPlatformFake::NotifyCall& call = shell.notified.back();
        EXPECT_EQ(DWORD(NIM_MODIFY), call.message);
        EXPECT_EQ(UINT(NIF_INFO), call.data.uFlags);
        EXPECT_EQ(1u, call.data.uID);
        // szInfo has room for 256 characters with its terminating zero, which is why 300
        // characters come out as 255.
        EXPECT_EQ(c.shown, call.data.szInfo);
        EXPECT_STREQ(L"Orvanta", call.data.szInfoTitle);
        EXPECT_EQ(DWORD(NIIF_INFO), call.data.dwInfoFlags);
        EXPECT_EQ(4000u, call.data.uTimeout);
    }
}

// No menu appears in this test: the hook notes the items it is given and returns the case's choice
// as if the user had picked it.
TEST(TrayIcon, LeftPressRestoresRightPressOffersRestoreAndExit)
{
    CShellPlatformFake shell;
    COwnerWindow owner;
    CTrayIcon icon;
    icon.Add(owner.Get());
    // Here chosen is the menu's answer, 0 when nothing was picked, and menus is how often the menu
    // should have been opened.
    struct Case { WPARAM id; UINT mouse; UINT chosen; TrayCommand expected; int menus; };
    const Case cases[] = {
        {1, WM_LBUTTONDOWN, 0, TrayCommand::Restore, 0},
        {2, WM_LBUTTONDOWN, 0, TrayCommand::None, 0},        // not our icon
        {1, WM_MOUSEMOVE, 0, TrayCommand::None, 0},
        {1, WM_LBUTTONUP, 0, TrayCommand::None, 0},
        {1, WM_RBUTTONDOWN, ID_TRAY_RESTORE, TrayCommand::Restore, 1},
        {1, WM_RBUTTONDOWN, ID_FILE_EXIT, TrayCommand::Exit, 1},
        {1, WM_RBUTTONDOWN, 0, TrayCommand::None, 1},         // the menu dismissed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "icon " << c.id << " mouse " << c.mouse << " chosen " << c.chosen);
        std::vector<std::pair<UINT, std::wstring>> items;
        HWND menuOwner = nullptr;
        // The fake is shared by all the cases, so its count starts again for each.
        shell.menusTracked = 0;
        // Set anew in each round because it refers to items and menuOwner, which live for one
        // round only. The menu is read during the call, while its handle is sure to be valid.
        shell.onTrackMenu = [&](HMENU menu, POINT, HWND by) {
            menuOwner = by;
            for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
                wchar_t text[50] = {};
                ::GetMenuStringW(menu, static_cast<UINT>(i), text, 50, MF_BYPOSITION);
                items.push_back({::GetMenuItemID(menu, i), text});
            }
            return c.chosen;
        };
        EXPECT_EQ(c.expected, icon.OnCallback(c.id, c.mouse));
        EXPECT_EQ(c.menus, shell.menusTracked);
        if (c.menus == 0)
            continue;
        EXPECT_EQ(owner.Get(), menuOwner);
        ASSERT_EQ(3u, items.size());
        EXPECT_EQ(std::make_pair(UINT(ID_TRAY_RESTORE), std::wstring(L"&Restore")), items[0]);
        EXPECT_EQ(std::wstring(), items[1].second);   // the separator
        EXPECT_EQ(std::make_pair(UINT(ID_FILE_EXIT), std::wstring(L"E&xit")), items[2]);
    }
}

TEST(TrayIcon, ThePlatformMenuAnswersTheKeys)
{
    CShellPlatformFake shell;
    // Puts the real menu call back in place of the fake's, so a true menu loop runs while icon
    // calls are still recorded. This has to follow the fake's construction, which would otherwise
    // overwrite it.
    GetShellPlatform().trackMenu = PlatformShellCalls().trackMenu;
    COwnerWindow owner;
    ::ShowWindow(owner.Get(), SW_SHOWNOACTIVATE);
    CTrayIcon icon;
    icon.Add(owner.Get());
    struct Case { std::vector<WPARAM> keys; TrayCommand expected; };
    // The menu opens with nothing selected, so one VK_DOWN reaches Restore and a second reaches
    // Exit.
    const Case cases[] = {
        {{VK_DOWN, VK_RETURN}, TrayCommand::Restore},
        {{VK_DOWN, VK_DOWN, VK_RETURN}, TrayCommand::Exit},   // the separator is passed over
        {{VK_ESCAPE}, TrayCommand::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keys.size() << " keys");
        // The driver has to be set up first, because OnCallback does not return until the menu
        // closes. The keys are posted, not sent, so that the menu's own message loop picks them
        // up.
        CModalDriver driver(ModalKind::Menu, owner.Get(), [&c](HWND shown) {
            for (WPARAM key : c.keys)
                ::PostMessageW(shown, WM_KEYDOWN, key, 0);
        });
        EXPECT_EQ(c.expected, icon.OnCallback(1, WM_RBUTTONDOWN));
        EXPECT_TRUE(driver.Result());
    }
}
