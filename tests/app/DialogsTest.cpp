// The rename dialog, the About box and the help message, each driven inside
// its own modal loop.
#include "MainWndTestSupport.h"
#include "ModalDriver.h"
#include "ShellPlatformFake.h"

#include "app/AboutBox.h"
#include "app/RenameTabDialog.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "shell/HelpFile.h"

#include "Version.h"

#include <gtest/gtest.h>

namespace {

// Sends the dialog what a clicked button sends its parent. SendMessage waits for the handler, so
// the effect is complete when this returns.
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

// The callback runs inside the modal loop of DoModal, so the driver has to be set up before that
// call. It only notes what it sees in locals; the checks follow once the dialog has closed.
TEST(RenameTabDialog, OkTakesTheNewNameAndIsDisabledWhileEmpty)
{
    // Both flags start at the value that fails, so a callback that never set them cannot pass the
    // test.
    bool okWhenEmpty = true;
    bool okWithText = false;
    std::wstring shown;
    CModalDriver driver(ModalKind::Dialog, nullptr, [&](HWND dialog) {
        wchar_t text[100] = {};
        ::GetDlgItemTextW(dialog, IDC_RENAME_EDIT, text, 100);
        shown = text;
        TypeName(dialog, L"");
        okWhenEmpty = IsOkEnabled(dialog);
        TypeName(dialog, L"Sources");
        okWithText = IsOkEnabled(dialog);
        Click(dialog, IDOK);
    });
    CRenameTabDialog dialog(L"New page");
    // The cancel test expects 0 as well: the name, not this result, tells OK from Cancel.
    EXPECT_EQ(0, dialog.DoModal(nullptr));
    // An assertion that ends the test: if the dialog was not driven, the values below mean
    // nothing.
    ASSERT_TRUE(driver.Result());
    EXPECT_EQ(L"New page", shown);
    EXPECT_FALSE(okWhenEmpty);
    EXPECT_TRUE(okWithText);
    EXPECT_EQ(L"Sources", dialog.GetName());
}

// The edit is changed before the cancel, so a dialog that took over the name with each keystroke
// would fail here.
TEST(RenameTabDialog, CancelKeepsTheOldName)
{
    CModalDriver driver(ModalKind::Dialog, nullptr, [](HWND dialog) {
        TypeName(dialog, L"Something else");
        Click(dialog, IDCANCEL);
    });
    CRenameTabDialog dialog(L"Search (2)");
    EXPECT_EQ(0, dialog.DoModal(nullptr));
    ASSERT_TRUE(driver.Result());
    EXPECT_EQ(L"Search (2)", dialog.GetName());
}

// The dialog manager turns the Escape key into WM_COMMAND with IDCANCEL; the callback sends that
// command directly.
TEST(AboutBox, OpensWithItsTemplateAndClosesOnEscape)
{
    std::wstring caption;
    CModalDriver driver(ModalKind::Dialog, nullptr, [&](HWND dialog) {
        wchar_t text[100] = {};
        ::GetWindowTextW(dialog, text, 100);
        caption = text;
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    ShowAboutBox(nullptr);
    ASSERT_TRUE(driver.Result());
    EXPECT_EQ(L"About", caption);
}

TEST(AboutBox, ShowsTheWebPageAsABlueLinkToItself)
{
    std::wstring text;
    LONG_PTR style = 0;
    COLORREF colour = 0;
    CModalDriver driver(ModalKind::Dialog, nullptr, [&](HWND dialog) {
        HWND link = ::GetDlgItem(dialog, IDC_ABOUT_LINK);
        wchar_t buffer[200] = {};
        ::GetWindowTextW(link, buffer, 200);
        text = buffer;
        // A static control tells its parent about clicks only with SS_NOTIFY; without that style
        // the link would show but not react.
        style = ::GetWindowLongPtrW(link, GWL_STYLE);
        // Asks the dialog for the colour as a static control does before it draws. The handler
        // sets the text colour in the device context, so it has to be read back before the context
        // is released.
        HDC dc = ::GetDC(dialog);
        ::SendMessageW(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(link));
        colour = ::GetTextColor(dc);
        ::ReleaseDC(dialog, dc);
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    ShowAboutBox(nullptr);
    ASSERT_TRUE(driver.Result());
    // Position 0, so the control's text is the address itself, with no words before it.
    EXPECT_EQ(0u, text.find(L"https://"));
    EXPECT_NE(0, style & SS_NOTIFY);
    EXPECT_EQ(RGB(0, 0, 255), colour);
}

TEST(AboutBox, NamesTheLibrariesLinkedInAndWhereTheirLicencesAre)
{
    std::wstring text;
    CModalDriver driver(ModalKind::Dialog, nullptr, [&](HWND dialog) {
        wchar_t buffer[300] = {};
        ::GetDlgItemTextW(dialog, IDC_ABOUT_LIBRARIES, buffer, 300);
        text = buffer;
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    ShowAboutBox(nullptr);
    ASSERT_TRUE(driver.Result());
    // The full comparison also guards the buffer: a text of 300 characters or more would be cut
    // and no longer match.
    EXPECT_EQ(ReadLibrariesText(), text);
    // Each name is looked up by itself, so that a failure says which one is missing.
    for (const wchar_t* name : {L"tinyxml2 " L"" ORVANTA_TINYXML2_VERSION, L"PCRE2 " L"" ORVANTA_PCRE2_VERSION,
                                L"libarchive " L"" ORVANTA_LIBARCHIVE_VERSION, L"zlib", L"lz4",
                                L"poppler " L"" ORVANTA_POPPLER_VERSION, L"FreeType",
                                L"mingw-w64", L"GCC", L"\"Licences\""})
        EXPECT_NE(std::wstring::npos, text.find(name)) << "missing: " << testing::PrintToString(std::wstring(name));
}

// Presses Tab twice and notes the focus after each press. With two stops in the tab order the
// second press has to come back to the first.
TEST(AboutBox, TabGoesFromOkToTheLinkAndBack)
{
    HWND afterFirstTab = nullptr;
    HWND afterSecondTab = nullptr;
    HWND link = nullptr;
    HWND ok = nullptr;
    HWND first = nullptr;
    CModalDriver driver(ModalKind::Dialog, nullptr, [&](HWND dialog) {
        link = ::GetDlgItem(dialog, IDC_ABOUT_LINK);
        // The box's OK button carries the id IDCANCEL, so the same command closes the box for a
        // click and for Escape.
        ok = ::GetDlgItem(dialog, IDCANCEL);
        first = ::GetFocus();
        for (HWND* after : {&afterFirstTab, &afterSecondTab}) {
            // IsDialogMessage moves the focus itself when given a Tab key press, so a message made
            // by hand is enough and no real keyboard input is needed.
            MSG key = {::GetFocus(), WM_KEYDOWN, VK_TAB, 1};
            ::IsDialogMessageW(dialog, &key);
            *after = ::GetFocus();
        }
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    ShowAboutBox(nullptr);
    ASSERT_TRUE(driver.Result());
    EXPECT_EQ(ok, first);   // Enter closes the box rather than open the link
    EXPECT_EQ(link, afterFirstTab);
    EXPECT_EQ(ok, afterSecondTab);
}

TEST(AboutBox, VersionTextComesFromTheVersionResource)
{
    std::wstring version = ReadVersionText();
    // More than the 8 characters of "Version ", so that something follows the word and substr has
    // its full prefix to compare.
    ASSERT_GT(version.size(), 8u);
    EXPECT_EQ(L"Version ", version.substr(0, 8));
    EXPECT_NE(std::wstring::npos, version.find(L'.'));
    // Ties the text read at run time to the constant from the version header, so the two cannot
    // drift apart unnoticed.
    EXPECT_EQ(L"Version " L"" ORVANTA_VERSION_TEXT, version);
}

TEST_F(MainWindowTest, HelpSaysSoWhenTheHelpFileIsMissing)
{
    // Has to be in place before the command is sent and stays until the end of the test, so that
    // the command looks for a file that is not there.
    CHelpFileScope missing(L"C:\\nowhere\\Orvanta Help.chm");
    auto mainWnd = Open();
    std::wstring text;
    std::wstring caption;
    // The box belongs to the main window, which waits disabled behind it.
    CModalDriver driver(ModalKind::Dialog, mainWnd->GetHwnd(), [&](HWND box) {
        wchar_t buffer[600] = {};
        ::GetDlgItemTextW(box, 0xFFFF, buffer, 600);  // a message box's text
        text = buffer;
        ::GetWindowTextW(box, buffer, 600);
        caption = buffer;
        ::SendMessageW(box, WM_COMMAND, IDOK, 0);
    });
    // Returns only after the message box has closed, which the callback does from within the box's
    // own loop.
    mainWnd->SendMessage(WM_COMMAND, ID_HELP_TOPICS, 0);
    EXPECT_TRUE(driver.Result());
    EXPECT_EQ(L"Orvanta", caption);
    EXPECT_NE(std::wstring::npos, text.find(L"Orvanta Help.chm")) << testing::PrintToString(text);
    EXPECT_NE(std::wstring::npos, text.find(L"not found"));
    Close(*mainWnd);
}

TEST_F(MainWindowTest, HelpTopicsOpensTheHelpFileBesideTheProgram)
{
    auto mainWnd = Open();
    // The fake notes the launch in its executed list, where the test reads the file and
    // parameters. It has to exist before the command is sent.
    CShellPlatformFake shell;
    mainWnd->SendMessage(WM_COMMAND, ID_HELP_TOPICS, 0);
    // Ends the test when nothing was launched, since the lines below read element 0.
    ASSERT_EQ(1u, shell.executed.size());
    EXPECT_EQ(HelpFilePath(), shell.executed[0].file);
    EXPECT_EQ(L"", shell.executed[0].parameters);
    Close(*mainWnd);
}
