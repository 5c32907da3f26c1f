// The Options dialog driven in its own modal loop: its pages, OK and Cancel.
#include "ModalDriver.h"
#include "OptionsTestSupport.h"
#include "ShellPlatformFake.h"
#include "TestTree.h"
#include "framework/MessageBox.h"
#include "options/OptionsDialog.h"
#include "resources/ControlIds.h"
#include "resources/ResourceIds.h"
#include "shell/HelpFile.h"
#include "shell/SystemIntegration.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shlwapi.h>

namespace {

// Moves the tab control to index and then tells the dialog. TCM_SETCURSEL changes the selection
// without sending TCN_SELCHANGE to the parent, so the notification is built and sent by hand;
// without it the dialog would not hear of the change and would go on showing the old page.
void SelectTab(HWND dialog, int index)
{
    HWND tabs = ::GetDlgItem(dialog, IDC_OPTIONS_TABS);
    ::SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    // The handler gets the header as lParam, as from a real tab control: the sending window, its
    // id and the code. SendMessageW returns after the handler has run, so the page has been
    // switched when SelectTab returns.
    NMHDR header = {tabs, static_cast<UINT_PTR>(IDC_OPTIONS_TABS), static_cast<UINT>(TCN_SELCHANGE)};
    ::SendMessageW(dialog, WM_NOTIFY, IDC_OPTIONS_TABS, reinterpret_cast<LPARAM>(&header));
}

// A page is a child window of the dialog whose control id is the id of its own dialog template, so
// GetDlgItem finds it. Controls on a page have to be looked up in the page and not in the dialog,
// because GetDlgItem searches direct children.
HWND Page(HWND dialog, int templateId)
{
    return ::GetDlgItem(dialog, templateId);
}

// Works on the real registry of the current user. In the run key it deletes this program's value
// and leaves the other values there, while the verb key goes with its subkeys. A key or value that
// does not exist is no error, so it can be called on a clean registry.
void CleanRegistry()
{
    HKEY run = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &run) == ERROR_SUCCESS) {
        ::RegDeleteValueW(run, kRunValueName);
        ::RegCloseKey(run);
    }
    ::SHDeleteKeyW(HKEY_CURRENT_USER, kVerbKey);
}

// The dialog run once with drive acting inside it.
void RunDialog(Settings& settings, CSystemIntegration& integration, const CModalDriver::Drive& drive)
{
    // The driver has to exist before DoModal, which does not return until the dialog has ended.
    // For the same reason a drive must finish by closing the dialog, with OK or Cancel, or the
    // test would hang in the modal loop.
    CModalDriver driver(ModalKind::Dialog, nullptr, drive);
    COptionsDialog(settings, integration).DoModal(nullptr);
    EXPECT_TRUE(driver.Result());
}

// Cleans the registry before and after each test, so that a test neither starts from what an
// earlier run left behind nor leaves entries for the user who runs it.
class OptionsDialogTest : public testing::Test, public COptionsTest {
protected:
    OptionsDialogTest() { CleanRegistry(); }
    ~OptionsDialogTest() override { CleanRegistry(); }
    CSystemIntegration m_integration;
};

}  // namespace

TEST_F(OptionsDialogTest, OpensOnGeneralAndShowsOnePageAtATime)
{
    // Filled inside the modal loop and compared after it, since the windows are gone once DoModal
    // has returned.
    std::vector<std::vector<bool>> shown;
    std::wstring caption;
    std::vector<std::wstring> tabs;
    RunDialog(GetSettings(), m_integration, [&](HWND dialog) {
        wchar_t text[50] = {};
        ::GetWindowTextW(dialog, text, 50);
        caption = text;
        HWND tabControl = ::GetDlgItem(dialog, IDC_OPTIONS_TABS);
        for (int i = 0; i < TabCtrl_GetItemCount(tabControl); ++i) {
            wchar_t title[50] = {};
            // TCIF_TEXT asks for the title alone; the control copies it into the buffer given,
            // which has room for 49 characters and the terminator.
            TCITEMW item = {TCIF_TEXT};
            item.pszText = title;
            item.cchTextMax = 50;
            TabCtrl_GetItem(tabControl, i, &item);
            tabs.push_back(title);
        }
        // Adds one row with the visibility of General, Display and Skip files, in that order.
        auto record = [&] {
            shown.push_back({IsVisible(Page(dialog, IDD_OPTIONS_GENERAL)), IsVisible(Page(dialog, IDD_OPTIONS_DISPLAY)),
                             IsVisible(Page(dialog, IDD_OPTIONS_SKIP))});
        };
        record();
        for (int index : {2, 1, 7, 0}) {   // 7: no such tab, nothing changes
            SelectTab(dialog, index);
            record();
        }
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(L"Options", caption);
    EXPECT_EQ((std::vector<std::wstring>{L"General", L"Display", L"Skip files"}), tabs);
    // One row for the state at opening and one after each of the tabs 2, 1, 7 and 0. The fourth
    // row repeats the third because index 7 leaves the Display page up.
    const std::vector<std::vector<bool>> expected = {
        {true, false, false}, {false, false, true}, {false, true, false}, {false, true, false}, {true, false, false}};
    EXPECT_EQ(expected, shown);
}

TEST_F(OptionsDialogTest, DisplayNumbersOnOkOnly)
{
    struct Case { const char* name; std::wstring typed; int expected; };
    // The last two numbers fail at different limits: 3000000000 still fits 32 unsigned bits (up to
    // 4294967295) but not a signed int (up to 2147483647), while 99999999999 fits neither. Both
    // leave the old 100, as an empty box does, whereas 0 is a value like any other.
    const Case cases[] = {
        {"a number", L"250", 250},
        {"zero is taken", L"0", 0},
        {"empty keeps the old value", L"", 100},
        {"letters are refused as they are typed", L"12ab3", 123},
        {"above what the setting holds", L"3000000000", 100},
        {"above what the box can read", L"99999999999", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool ok : {false, true}) {
            // A fresh record for every run: the expected 100 and 5 are its starting values, and an
            // OK run would otherwise change them for the next one.
            COptionsTest test;
            Settings& settings = test.GetSettings();
            std::wstring shownBefore;
            RunDialog(settings, m_integration, [&](HWND dialog) {
                HWND page = Page(dialog, IDD_OPTIONS_DISPLAY);
                shownBefore = TextOf(page, IDC_DISPLAY_MAX_MATCHES);
                ::SetDlgItemTextW(page, IDC_DISPLAY_MAX_MATCHES, L"");
                // Typed as WM_CHAR messages after the box has been emptied, because the edit
                // filters characters as they arrive: "12ab3" leaves 123. Text set with
                // SetDlgItemTextW would get past that filter.
                Type(::GetDlgItem(page, IDC_DISPLAY_MAX_MATCHES), c.typed);
                ::SetDlgItemTextW(page, IDC_DISPLAY_PREVIEW_LIMIT, L"7");
                Click(dialog, ok ? IDOK : IDCANCEL);
            });
            EXPECT_EQ(L"100", shownBefore);
            EXPECT_EQ(ok ? c.expected : 100, settings.max_number_matches) << (ok ? "OK" : "Cancel");
            // The preview limit of 7 is stored on OK in every case, so a match number that is not
            // taken does not hold back the other field.
            EXPECT_EQ(ok ? 7 : 5, settings.limit_file_preview);
        }
    }
}

TEST_F(OptionsDialogTest, OkWritesTheSettingsFileOnceCancelNever)
{
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        COptionsTest test;
        // The settings file is deleted before the dialog opens, so a file found afterwards was
        // written by the dialog.
        Settings& settings = test.GetSettings();
        ::DeleteFileW(test.SettingsFile().c_str());
        RunDialog(settings, m_integration, [&](HWND dialog) {
            // The pages are changed without selecting their tabs, which works because all three
            // exist as soon as the dialog is open; OK has to collect from hidden pages too.
            SetChecked(Page(dialog, IDD_OPTIONS_GENERAL), IDC_GENERAL_DONT_SAVE_TABS, true);
            SetChecked(Page(dialog, IDD_OPTIONS_SKIP), IDC_SKIP_NULL_AS_BINARY, false);
            SetChecked(Page(dialog, IDD_OPTIONS_SKIP), IDC_SKIP_IGNORE_FILES, false);
            ::SetDlgItemTextW(Page(dialog, IDD_OPTIONS_DISPLAY), IDC_DISPLAY_PREVIEW_LIMIT, L"9");
            Click(dialog, ok ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(ok, Exists(test.SettingsFile()));
        EXPECT_EQ(ok, settings.dont_save_unnamed_tabs);
        // Both skip options start as true and the drive unchecks them, so after OK they are false
        // and after Cancel still true.
        EXPECT_EQ(!ok, settings.treat_null_as_binary);
        EXPECT_EQ(!ok, settings.ignore_files);
        if (!ok)
            continue;
        // A second record loaded from the same folder shows that the values reached the disk and
        // not just the record in memory.
        Settings reread;
        reread.storage_folder = settings.storage_folder;
        reread.LoadSettings();
        EXPECT_TRUE(reread.dont_save_unnamed_tabs);
        EXPECT_FALSE(reread.treat_null_as_binary);
        EXPECT_FALSE(reread.ignore_files);
        EXPECT_EQ(9, reread.limit_file_preview);
    }
}

TEST_F(OptionsDialogTest, GeneralPageWritesTheRegistryOnOk)
{
    struct Case { bool autostart; bool verb; bool ok; };
    // The cases build on each other, as the registry is not cleaned between them: the first sets
    // both entries, the second removes both, the third is cancelled and leaves them absent, and
    // the fourth sets autostart alone.
    const Case cases[] = {
        {true, true, true}, {false, false, true}, {true, true, false}, {true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "autostart " << c.autostart << " verb " << c.verb << " ok " << c.ok);
        CSystemIntegration integration;
        // Read before the dialog opens; the boxes must start out showing this state.
        integration.Read();
        bool shownAutostart = !integration.RunCommand().empty();
        bool shownVerb = integration.HasExplorerVerb();
        bool boxAutostart = false;
        bool boxVerb = false;
        RunDialog(GetSettings(), integration, [&](HWND dialog) {
            HWND page = Page(dialog, IDD_OPTIONS_GENERAL);
            boxAutostart = IsChecked(page, IDC_GENERAL_AUTOSTART);
            boxVerb = IsChecked(page, IDC_GENERAL_EXPLORER_VERB);
            SetChecked(page, IDC_GENERAL_AUTOSTART, c.autostart);
            SetChecked(page, IDC_GENERAL_EXPLORER_VERB, c.verb);
            Click(dialog, c.ok ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(shownAutostart, boxAutostart);
        EXPECT_EQ(shownVerb, boxVerb);
        CSystemIntegration after;
        after.Read();
        // After Cancel the state found before the dialog is expected again, whatever the boxes
        // were set to.
        bool autostart = c.ok ? c.autostart : shownAutostart;
        bool verb = c.ok ? c.verb : shownVerb;
        EXPECT_EQ(autostart ? AutostartCommand(ProgramPath()) : L"", after.RunCommand());
        EXPECT_EQ(verb, after.HasExplorerVerb());
        // The object handed to the dialog has to agree with the registry as well, not only one
        // that has read it afresh.
        EXPECT_EQ(verb, integration.HasExplorerVerb());
    }
}

TEST_F(OptionsDialogTest, TheGeneralPageSaysIntegrate)
{
    std::wstring label;
    RunDialog(GetSettings(), m_integration, [&](HWND dialog) {
        label = TextOf(Page(dialog, IDD_OPTIONS_GENERAL), IDC_GENERAL_EXPLORER_VERB);
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(L"Integrate Orvanta into Explorer folder's context menu", label);
}

TEST_F(OptionsDialogTest, HistoryResetStaysDoneAfterCancel)
{
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        COptionsTest test;
        Settings& settings = test.GetSettings();
        settings.AddToHistory(HISTORY_TEXT, L"needle");
        std::wstring asked;
        // Stands in for the message box, so no window opens: it keeps the question and gives the
        // answer of this pass.
        SetMessageBoxSeam([&](HWND, const std::wstring& text, UINT) {
            asked = text;
            return answer;
        });
        RunDialog(settings, m_integration, [&](HWND dialog) {
            Click(Page(dialog, IDD_OPTIONS_DISPLAY), IDC_DISPLAY_RESET_HISTORY);
            Click(dialog, IDCANCEL);
        });
        // Removed before the pass ends, because the lambda refers to local variables that go out
        // of scope.
        SetMessageBoxSeam(nullptr);
        EXPECT_EQ(L"Do you really want to reset history lists?", asked);
        std::vector<std::wstring> entries;
        settings.GetHistory(HISTORY_TEXT, entries);
        // Cancel follows in both passes, so an empty list after Yes shows that the reset does not
        // wait for OK.
        EXPECT_EQ(answer == IDYES, entries.empty());
    }
}

TEST_F(OptionsDialogTest, HelpFromAPageOpensThatPagesTopic)
{
    CTestTree tree;
    tree.File(L"Orvanta Help.chm", "ITSF");
    const std::wstring help = tree.Path(L"Orvanta Help.chm");
    CHelpFileScope scope(help);
    struct Case { int tab; int page; int control; const wchar_t* topic; };
    const Case cases[] = {
        {0, IDD_OPTIONS_GENERAL, IDC_GENERAL_AUTOSTART, L"options-general.html"},
        {1, IDD_OPTIONS_DISPLAY, IDC_DISPLAY_MAX_MATCHES, L"options-display.html"},
        {2, IDD_OPTIONS_SKIP, IDC_SKIP_IGNORE_FILES, L"options-skip-files.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab);
        // New for each case, so the count below covers the two requests of this page alone.
        CShellPlatformFake shell;
        RunDialog(GetSettings(), m_integration, [&](HWND dialog) {
            SelectTab(dialog, c.tab);
            // What F1 in a control of the page, or the caption's help button
            // clicked on it, sends; the control's window passes it up.
            HWND control = ::GetDlgItem(Page(dialog, c.page), c.control);
            HELPINFO info = {sizeof info, HELPINFO_WINDOW, c.control, control, 0, {}};
            ::SendMessageW(control, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
            Click(dialog, IDHELP);
            Click(dialog, IDCANCEL);
        });
        ASSERT_EQ(2u, shell.executed.size()) << "the help key and the Help button";
        for (const ExecuteCall& call : shell.executed) {
            EXPECT_EQ(L"hh.exe", call.file);
            // The whole argument is in quotes because the file name holds a blank; for the Display
            // page it ends in "Orvanta Help.chm::/options-display.html" and the closing quote.
            EXPECT_EQ(L"\"" + help + L"::/" + c.topic + L"\"", call.parameters);
        }
    }
}
