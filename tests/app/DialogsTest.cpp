// The rename dialog and the About box, driven from a timer inside their
// modal loops.
#include "MainWndTestSupport.h"

#include "app/AboutBox.h"
#include "app/RenameTabDialog.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// What the timer does once the dialog is up; the dialog is the active window.
std::function<void(HWND)> g_driver;

void CALLBACK DriveDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = ::GetActiveWindow();
    if (!dialog || !(::GetWindowLongPtrW(dialog, GWL_STYLE) & WS_POPUP))
        return;  // not up yet: the next tick tries again
    ::KillTimer(nullptr, timer);
    g_driver(dialog);
}

void Click(HWND dialog, int id)
{
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

void TypeName(HWND dialog, const wchar_t* text)
{
    // SetWindowText on an edit sends EN_CHANGE as typing does.
    ::SetDlgItemTextW(dialog, IDC_RENAME_EDIT, text);
}

bool IsOkEnabled(HWND dialog)
{
    return ::IsWindowEnabled(::GetDlgItem(dialog, IDOK)) != FALSE;
}

}  // namespace

TEST(RenameTabDialog, OkTakesTheNewNameAndIsDisabledWhileEmpty)
{
    bool okWhenEmpty = true;
    bool okWithText = false;
    std::wstring shown;
    g_driver = [&](HWND dialog) {
        wchar_t text[100] = {};
        ::GetDlgItemTextW(dialog, IDC_RENAME_EDIT, text, 100);
        shown = text;
        TypeName(dialog, L"");
        okWhenEmpty = IsOkEnabled(dialog);
        TypeName(dialog, L"Sources");
        okWithText = IsOkEnabled(dialog);
        Click(dialog, IDOK);
    };
    ::SetTimer(nullptr, 0, 10, DriveDialog);
    CRenameTabDialog dialog(L"New page");
    EXPECT_EQ(0, dialog.DoModal(nullptr));
    EXPECT_EQ(L"New page", shown);
    EXPECT_FALSE(okWhenEmpty);
    EXPECT_TRUE(okWithText);
    EXPECT_EQ(L"Sources", dialog.GetName());
}

TEST(RenameTabDialog, CancelKeepsTheOldName)
{
    g_driver = [](HWND dialog) {
        TypeName(dialog, L"Something else");
        Click(dialog, IDCANCEL);
    };
    ::SetTimer(nullptr, 0, 10, DriveDialog);
    CRenameTabDialog dialog(L"Search (2)");
    EXPECT_EQ(0, dialog.DoModal(nullptr));
    EXPECT_EQ(L"Search (2)", dialog.GetName());
}

TEST(AboutBox, OpensWithItsTemplateAndClosesOnEscape)
{
    bool opened = false;
    g_driver = [&](HWND dialog) {
        opened = true;
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    };
    ::SetTimer(nullptr, 0, 10, DriveDialog);
    ShowAboutBox(nullptr);
    EXPECT_TRUE(opened);
}

TEST(AboutBox, VersionTextComesFromTheVersionResource)
{
    std::wstring version = ReadVersionText();
    ASSERT_GT(version.size(), 8u);
    EXPECT_EQ(L"Version ", version.substr(0, 8));
    EXPECT_NE(std::wstring::npos, version.find(L'.'));
}

TEST_F(MainWindowTest, HelpSaysSoWhenTheHelpFileIsMissing)
{
    auto mainWnd = Open();
    std::wstring text;
    g_driver = [&](HWND box) {
        wchar_t buffer[600] = {};
        ::GetDlgItemTextW(box, 0xFFFF, buffer, 600);  // a message box's text
        text = buffer;
        ::SendMessageW(box, WM_COMMAND, IDOK, 0);
    };
    ::SetTimer(nullptr, 0, 10, DriveDialog);
    mainWnd->SendMessage(WM_COMMAND, ID_HELP_TOPICS, 0);
    EXPECT_NE(std::wstring::npos, text.find(L"Orvanta Help.chm")) << testing::PrintToString(text);
    EXPECT_NE(std::wstring::npos, text.find(L"not found"));
    Close(*mainWnd);
}
