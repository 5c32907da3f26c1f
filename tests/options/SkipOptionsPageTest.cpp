// The Skip-files page on a window of its own, and the Add-extension dialog.
#include "ModalDriver.h"
#include "OptionsTestSupport.h"
#include "options/SkipOptionsPage.h"
#include "resources/ControlIds.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class SkipOptionsPageTest : public testing::Test, public COptionsTest {
protected:
    SkipOptionsPageTest()
        : m_parent(::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 500, 300, nullptr, nullptr, nullptr, nullptr)),
          m_page(GetSettings())
    {
        GetSettings().SetSkipExtensions({L"jpg", L"exe", L"zip"});
        EXPECT_TRUE(m_page.Create(m_parent));
    }
    ~SkipOptionsPageTest() override { ::DestroyWindow(m_parent); }

    HWND Page() const { return m_page.GetHwnd(); }
    HWND List() const { return ::GetDlgItem(Page(), IDC_SKIP_LIST); }
    int Selection() const { return static_cast<int>(::SendMessageW(List(), LB_GETCURSEL, 0, 0)); }
    void Select(int index)
    {
        ::SendMessageW(List(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessageW(Page(), WM_COMMAND, MAKEWPARAM(IDC_SKIP_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(List()));
    }
    // A message box the call opens, answered; its text. A box or dialog of
    // the page is owned by its top-level window.
    std::wstring Answer(int button, const std::function<void()>& call)
    {
        std::wstring text;
        CModalDriver driver(ModalKind::Dialog, m_parent, [&](HWND box) {
            text = MessageBoxText(box);
            ::EndDialog(box, button);
        });
        call();
        EXPECT_TRUE(driver.Result());
        return text;
    }

    HWND m_parent;
    CSkipOptionsPage m_page;
};

std::vector<std::wstring> Sorted(std::vector<std::wstring> texts)
{
    std::sort(texts.begin(), texts.end());
    return texts;
}

}  // namespace

TEST_F(SkipOptionsPageTest, ShowsTheSettingsSortedWithDeleteOnlyForASelection)
{
    EXPECT_EQ((std::vector<std::wstring>{L"exe", L"jpg", L"zip"}), ListTexts(List()));
    EXPECT_TRUE(IsChecked(Page(), IDC_SKIP_IGNORE_FILES));
    EXPECT_TRUE(IsChecked(Page(), IDC_SKIP_NULL_AS_BINARY));
    EXPECT_FALSE(IsEnabled(Page(), IDC_SKIP_DELETE));
    Select(1);
    EXPECT_TRUE(IsEnabled(Page(), IDC_SKIP_DELETE));
    for (int id : {IDC_SKIP_LIST, IDC_SKIP_ADD, IDC_SKIP_RESET})
        EXPECT_TRUE(IsEnabled(Page(), id));
}

TEST_F(SkipOptionsPageTest, UncheckingDisablesTheListButKeepsIt)
{
    Select(0);
    SetChecked(Page(), IDC_SKIP_IGNORE_FILES, false);
    for (int id : {IDC_SKIP_LIST, IDC_SKIP_ADD, IDC_SKIP_RESET, IDC_SKIP_DELETE})
        EXPECT_FALSE(IsEnabled(Page(), id)) << "control " << id;
    SetChecked(Page(), IDC_SKIP_IGNORE_FILES, true);
    EXPECT_EQ((std::vector<std::wstring>{L"exe", L"jpg", L"zip"}), ListTexts(List()));
    EXPECT_TRUE(IsEnabled(Page(), IDC_SKIP_LIST));
}

TEST_F(SkipOptionsPageTest, AddedEntriesAreLowerCaseAndDuplicatesRefused)
{
    struct Case { std::wstring typed; bool added; std::wstring stored; };
    const Case cases[] = {
        {L"JPG", false, L"jpg"},        // already there, in another case
        {L"Md", true, L"md"},
        {L".TXT", true, L".txt"},       // taken as it is: the dot stays
        {L"md", false, L"md"},
        {L" md", true, L" md"},         // blanks stay too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "typed \"" << std::string(c.typed.begin(), c.typed.end()) << "\"");
        size_t before = m_page.WorkingList().size();
        if (c.added) {
            m_page.AddExtension(c.typed);
            EXPECT_EQ(before + 1, m_page.WorkingList().size());
            EXPECT_EQ(c.stored, m_page.WorkingList().back());
            wchar_t selected[50] = {};
            ::SendMessageW(List(), LB_GETTEXT, static_cast<WPARAM>(Selection()), reinterpret_cast<LPARAM>(selected));
            EXPECT_EQ(c.stored, selected);
            EXPECT_TRUE(IsEnabled(Page(), IDC_SKIP_DELETE));
        } else {
            std::wstring text = Answer(IDOK, [&] { m_page.AddExtension(c.typed); });
            EXPECT_EQ(L"This extension is already in the list", text);
            EXPECT_EQ(before, m_page.WorkingList().size());
        }
    }
    EXPECT_EQ(Sorted(m_page.WorkingList()), ListTexts(List()));
    SkipExtensionList stored;
    GetSettings().GetSkipExtensions(stored);
    EXPECT_EQ(3u, stored.size());   // only OK applies the working copy
}

TEST_F(SkipOptionsPageTest, DeletingSelectsTheNextOrTheLastAndNothingWhenEmpty)
{
    Select(2);   // zip, the last
    m_page.DeleteSelected();
    EXPECT_EQ((std::vector<std::wstring>{L"exe", L"jpg"}), ListTexts(List()));
    EXPECT_EQ(1, Selection());
    Select(0);
    m_page.DeleteSelected();
    EXPECT_EQ(std::vector<std::wstring>{L"jpg"}, ListTexts(List()));
    EXPECT_EQ(0, Selection());
    m_page.DeleteSelected();
    EXPECT_TRUE(ListTexts(List()).empty());
    EXPECT_EQ(LB_ERR, Selection());
    EXPECT_FALSE(IsEnabled(Page(), IDC_SKIP_DELETE));
    EXPECT_TRUE(m_page.WorkingList().empty());
    m_page.DeleteSelected();   // nothing selected: nothing happens
    EXPECT_TRUE(m_page.WorkingList().empty());
}

TEST_F(SkipOptionsPageTest, ResetAsksThenPutsTheDefaultsIntoTheSettingsAtOnce)
{
    m_page.AddExtension(L"md");
    std::wstring asked = Answer(IDNO, [&] { Click(Page(), IDC_SKIP_RESET); });
    EXPECT_EQ(L"Do you really want to reset file handling settings to the default values?", asked);
    EXPECT_EQ(4u, m_page.WorkingList().size());

    Answer(IDYES, [&] { Click(Page(), IDC_SKIP_RESET); });
    SkipExtensionList stored;
    GetSettings().GetSkipExtensions(stored);
    EXPECT_EQ(GetSettings().default_skip_extensions, stored);
    EXPECT_EQ(GetSettings().default_skip_extensions, m_page.WorkingList());
    EXPECT_EQ(Sorted(GetSettings().default_skip_extensions), ListTexts(List()));
}

TEST_F(SkipOptionsPageTest, ApplyStoresTheThreeFieldsAndWritesTheFile)
{
    m_page.AddExtension(L"md");
    SetChecked(Page(), IDC_SKIP_NULL_AS_BINARY, false);
    ::DeleteFileW(SettingsFile().c_str());
    m_page.Apply();
    SkipExtensionList stored;
    GetSettings().GetSkipExtensions(stored);
    EXPECT_EQ((SkipExtensionList{L"jpg", L"exe", L"zip", L"md"}), stored);
    EXPECT_FALSE(GetSettings().treat_null_as_binary);
    EXPECT_TRUE(GetSettings().ignore_files);
    EXPECT_TRUE(Exists(SettingsFile()));
}

TEST_F(SkipOptionsPageTest, TheAddDialogEnablesOkOnlyWithText)
{
    std::vector<bool> okStates;
    std::wstring caption;
    CModalDriver driver(ModalKind::Dialog, m_parent, [&](HWND dialog) {
        wchar_t text[50] = {};
        ::GetWindowTextW(dialog, text, 50);
        caption = text;
        HWND edit = ::GetDlgItem(dialog, IDC_ADD_EXTENSION_EDIT);
        okStates.push_back(IsEnabled(dialog, IDOK));
        Type(edit, L"M");
        okStates.push_back(IsEnabled(dialog, IDOK));
        ::SetWindowTextW(edit, L"");
        okStates.push_back(IsEnabled(dialog, IDOK));
        Type(edit, L"MD");
        Click(dialog, IDOK);
    });
    Click(Page(), IDC_SKIP_ADD);
    ASSERT_TRUE(driver.Result());
    EXPECT_EQ(L"Add file extension", caption);
    EXPECT_EQ((std::vector<bool>{false, true, false}), okStates);
    EXPECT_EQ(L"md", m_page.WorkingList().back());
}

TEST_F(SkipOptionsPageTest, TheAddDialogsCancelAddsNothing)
{
    CModalDriver driver(ModalKind::Dialog, m_parent, [&](HWND dialog) {
        Type(::GetDlgItem(dialog, IDC_ADD_EXTENSION_EDIT), L"md");
        Click(dialog, IDCANCEL);
    });
    Click(Page(), IDC_SKIP_ADD);
    ASSERT_TRUE(driver.Result());
    EXPECT_EQ(3u, m_page.WorkingList().size());
}
