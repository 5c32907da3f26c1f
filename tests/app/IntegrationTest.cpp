// The main window's notification-area icon (there while the window lives,
// its menu's Restore and Exit, its left press, the balloons of the pages) and
// its Options command.
#include "MainWndTestSupport.h"
#include "ModalDriver.h"
#include "ShellPlatformFake.h"

#include "resources/CommandIds.h"
#include "resources/MessageIds.h"

TEST_F(MainWindowTest, TrayIconFromCreationUntilTheWindowGoes)
{
    // Comes before the window, because the icon is added while the window is made and the fake has
    // to be there to note it.
    CShellPlatformFake shell;
    auto mainWnd = Open();
    HWND hwnd = mainWnd->GetHwnd();
    ASSERT_EQ(1u, shell.notified.size());
    EXPECT_EQ(DWORD(NIM_ADD), shell.notified[0].message);
    EXPECT_EQ(hwnd, shell.notified[0].data.hWnd);
    mainWnd->ShowTrayBalloon(L"Search for files completed");
    ASSERT_EQ(2u, shell.notified.size());
    EXPECT_EQ(DWORD(NIM_MODIFY), shell.notified[1].message);
    EXPECT_STREQ(L"Search for files completed", shell.notified[1].data.szInfo);
    Close(*mainWnd);
    // The exact count at each step shows that nothing else was sent: one add, one change, one
    // removal. The handle was saved earlier because the window is gone by now.
    ASSERT_EQ(3u, shell.notified.size());
    EXPECT_EQ(DWORD(NIM_DELETE), shell.notified[2].message);
    EXPECT_EQ(hwnd, shell.notified[2].data.hWnd);
}

TEST_F(MainWindowTest, TrayLeftPressAndRestoreBringTheHiddenWindowBack)
{
    CShellPlatformFake shell;
    auto mainWnd = Open();
    struct Case { LPARAM mouse; UINT chosen; };
    // A left press restores at once and needs no menu choice, hence the 0. A right press opens the
    // menu, where the fake answers with Restore.
    const Case cases[] = {{WM_LBUTTONDOWN, 0}, {WM_RBUTTONDOWN, ID_TRAY_RESTORE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mouse " << c.mouse);
        ::ShowWindow(mainWnd->GetHwnd(), SW_MINIMIZE);
        PumpMessages();
        // Minimising has to hide the window as well; if it stayed visible, the check after the
        // restore would prove nothing.
        ASSERT_FALSE(::IsWindowVisible(mainWnd->GetHwnd()));
        shell.onTrackMenu = [&c](HMENU, POINT, HWND) { return c.chosen; };
        // The first parameter is the icon's id, 1 for this window, and the second is the mouse
        // message; the id 2 further down is the foreign icon.
        mainWnd->SendMessage(UM_TRAY_NOTIFY, 1, c.mouse);
        PumpMessages();
        EXPECT_TRUE(::IsWindowVisible(mainWnd->GetHwnd()));
        EXPECT_FALSE(::IsIconic(mainWnd->GetHwnd()));
    }
    // A dismissed menu and another icon's message leave it hidden.
    ::ShowWindow(mainWnd->GetHwnd(), SW_MINIMIZE);
    PumpMessages();
    shell.onTrackMenu = [](HMENU, POINT, HWND) { return 0u; };
    mainWnd->SendMessage(UM_TRAY_NOTIFY, 1, WM_RBUTTONDOWN);
    mainWnd->SendMessage(UM_TRAY_NOTIFY, 2, WM_LBUTTONDOWN);
    PumpMessages();
    EXPECT_FALSE(::IsWindowVisible(mainWnd->GetHwnd()));
    Close(*mainWnd);
}

TEST_F(MainWindowTest, TrayExitEndsTheProgramAndSavesItsState)
{
    CShellPlatformFake shell;
    auto mainWnd = Open();
    HWND hwnd = mainWnd->GetHwnd();
    ::DeleteFileW((StorageFolder() + L"settings.xml").c_str());
    shell.onTrackMenu = [](HMENU, POINT, HWND) { return UINT(ID_FILE_EXIT); };
    mainWnd->SendMessage(UM_TRAY_NOTIFY, 1, WM_RBUTTONDOWN);
    PumpMessages();
    EXPECT_FALSE(::IsWindow(hwnd));
    // The file was deleted after the window opened, so finding it now shows that the exit wrote
    // it.
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW((StorageFolder() + L"settings.xml").c_str()));
    EXPECT_EQ(DWORD(NIM_DELETE), shell.notified.back().message);
}

TEST_F(MainWindowTest, OptionsCommandOpensTheOptionsDialogOverTheWindow)
{
    auto mainWnd = Open();
    std::wstring caption;
    RECT dialogRect = {};
    // The rectangle and caption are read while the dialog is still open, because its handle is no
    // longer valid after the cancel.
    CModalDriver driver(ModalKind::Dialog, mainWnd->GetHwnd(), [&](HWND dialog) {
        wchar_t text[50] = {};
        ::GetWindowTextW(dialog, text, 50);
        caption = text;
        ::GetWindowRect(dialog, &dialogRect);
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    Command(*mainWnd, ID_TOOLS_OPTIONS);
    ASSERT_TRUE(driver.Result());
    EXPECT_EQ(L"Options", caption);
    // Centred on the window, to the pixel that integer halves allow.
    RECT mainRect = {};
    ::GetWindowRect(mainWnd->GetHwnd(), &mainRect);
    int width = dialogRect.right - dialogRect.left;
    int height = dialogRect.bottom - dialogRect.top;
    // Each half is rounded by itself, and the order matters by a pixel. With a window 800 wide and
    // a dialog 401 wide this gives 400 - 200 = 200, while half of the difference, 399 / 2, would
    // give 199.
    EXPECT_EQ(mainRect.left + (mainRect.right - mainRect.left) / 2 - width / 2, dialogRect.left);
    EXPECT_EQ(mainRect.top + (mainRect.bottom - mainRect.top) / 2 - height / 2, dialogRect.top);
    Close(*mainWnd);
}
