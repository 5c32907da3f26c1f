// The Skip-files page on a window of its own, and the Add-extension dialog.
#include "ModalDriver.h"
#include "OptionsTestSupport.h"
#include "engine/walk/FileHandlerFactory.h"
#include "framework/MessageBox.h"
#include "options/ExtensionEntry.h"
#include "options/SkipOptionsPage.h"
#include "resources/ControlIds.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Puts the page on a popup window that is never shown. The settings come from the COptionsTest
// base, which is constructed first, so m_page can be given them in the initializer list.
class SkipOptionsPageTest : public testing::Test, public COptionsTest {
protected:
    SkipOptionsPageTest()
        : m_parent(::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 500, 300, nullptr, nullptr, nullptr, nullptr)),
          m_page(GetSettings())
    {
        // Set after m_page is constructed but before its window is created, so the page has to
        // take the list no earlier than Create. The order is not alphabetical, which tells the
        // working list, kept in the order of entry, from the sorted list box.
        GetSettings().SetSkipExtensions({L"jpg", L"exe", L"zip"});
        EXPECT_TRUE(m_page.Create(m_parent));
    }
    // Destroying the parent destroys the page's window with it, and this happens before m_page
    // itself is destroyed.
    ~SkipOptionsPageTest() override { ::DestroyWindow(m_parent); }

    HWND Page() const { return m_page.GetHwnd(); }
    HWND List() const { return ::GetDlgItem(Page(), IDC_SKIP_LIST); }
    // The index in the list box, or LB_ERR when nothing is selected.
    int Selection() const { return static_cast<int>(::SendMessageW(List(), LB_GETCURSEL, 0, 0)); }
    // LB_SETCURSEL does not notify the parent, so LBN_SELCHANGE is sent by hand; the page needs it
    // to enable the Delete button.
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
        // Set up before call runs, because the message box keeps call from returning until this
        // lambda ends it. EndDialog makes button the box's result, as if it had been pressed.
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

// Takes a copy, so the caller's list keeps its order. It brings a list in order of entry into the
// order of the list box for comparison.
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
    // The page opens with no entry selected, so there is nothing to delete yet.
    EXPECT_FALSE(IsEnabled(Page(), IDC_SKIP_DELETE));
    Select(1);
    EXPECT_TRUE(IsEnabled(Page(), IDC_SKIP_DELETE));
    for (int id : {IDC_SKIP_LIST, IDC_SKIP_ADD, IDC_SKIP_RESET})
        EXPECT_TRUE(IsEnabled(Page(), id));
}

TEST_F(SkipOptionsPageTest, UncheckingDisablesTheListButKeepsIt)
{
    // An entry is selected first so that Delete is enabled; otherwise it would be found disabled
    // below whether or not unchecking does anything.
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
    // The cases share one page and run in this order: "md" and " md " are refused because "Md" was
    // added before them, and "*.jpg" because the fixture starts with jpg. Three are added, so the
    // list grows from 3 to 6 entries.
    const Case cases[] = {
        {L"JPG", false, L"jpg"},        // already there, in another case
        {L"Md", true, L"md"},
        {L".TXT", true, L"txt"},        // the dot goes: extensions have none
        {L"*.ZZQ", true, L"zzq"},       // so does a mask's "*."
        {L"md", false, L"md"},
        {L" md ", false, L"md"},        // blanks go too: the same entry
        {L"*.jpg", false, L"jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "typed \"" << std::string(c.typed.begin(), c.typed.end()) << "\"");
        size_t before = m_page.WorkingList().size();
        // An accepted entry opens no box, so it is added directly. A refused one opens a message
        // box that must be answered, or AddExtension would not return.
        if (c.added) {
            m_page.AddExtension(c.typed);
            EXPECT_EQ(before + 1, m_page.WorkingList().size());
            // A new entry goes to the end of the working list, but to its sorted place in the list
            // box, where it must also be the one selected.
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
    // The list box and the working list have to hold the same entries after every addition and
    // refusal, differing in order alone.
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
    // With index 2 of three entries gone, no entry follows, so the selection falls back to the new
    // last one, index 1.
    EXPECT_EQ(1, Selection());
    Select(0);
    m_page.DeleteSelected();
    EXPECT_EQ(std::vector<std::wstring>{L"jpg"}, ListTexts(List()));
    // Here an entry does follow: jpg moves up from index 1 to 0 and is selected in its new place.
    EXPECT_EQ(0, Selection());
    m_page.DeleteSelected();
    EXPECT_TRUE(ListTexts(List()).empty());
    // The selection left by the deletion before lets this call remove the last entry without
    // another Select; after it there is no index to select.
    EXPECT_EQ(LB_ERR, Selection());
    EXPECT_FALSE(IsEnabled(Page(), IDC_SKIP_DELETE));
    EXPECT_TRUE(m_page.WorkingList().empty());
    m_page.DeleteSelected();   // nothing selected: nothing happens
    EXPECT_TRUE(m_page.WorkingList().empty());
}

TEST_F(SkipOptionsPageTest, ResetAsksThenPutsTheDefaultsIntoTheSettingsAtOnce)
{
    // Makes the list differ from what the settings hold, so that the answer No can be seen to
    // leave all 4 entries alone.
    m_page.AddExtension(L"md");
    std::wstring asked = Answer(IDNO, [&] { Click(Page(), IDC_SKIP_RESET); });
    EXPECT_EQ(L"Do you really want to reset file handling settings to the default values?", asked);
    EXPECT_EQ(4u, m_page.WorkingList().size());

    // Yes changes the stored settings with no call of Apply, unlike adding and deleting, which
    // touch the working list until Apply is called.
    Answer(IDYES, [&] { Click(Page(), IDC_SKIP_RESET); });
    SkipExtensionList stored;
    GetSettings().GetSkipExtensions(stored);
    EXPECT_EQ(GetSettings().default_skip_extensions, stored);
    // The working list takes the defaults in their own order; the list box shows them sorted.
    EXPECT_EQ(GetSettings().default_skip_extensions, m_page.WorkingList());
    EXPECT_EQ(Sorted(GetSettings().default_skip_extensions), ListTexts(List()));
}

TEST_F(SkipOptionsPageTest, ApplyStoresTheThreeFieldsAndWritesTheFile)
{
    m_page.AddExtension(L"md");
    SetChecked(Page(), IDC_SKIP_NULL_AS_BINARY, false);
    ::DeleteFileW(SettingsFile().c_str());
    // The settings file was deleted just before, so its presence at the end shows that Apply wrote
    // it.
    m_page.Apply();
    SkipExtensionList stored;
    GetSettings().GetSkipExtensions(stored);
    // Stored in the order of entry, with md last, and not in the sorted order of the list box.
    EXPECT_EQ((SkipExtensionList{L"jpg", L"exe", L"zip", L"md"}), stored);
    EXPECT_FALSE(GetSettings().treat_null_as_binary);
    EXPECT_TRUE(GetSettings().ignore_files);
    EXPECT_TRUE(Exists(SettingsFile()));
}

TEST_F(SkipOptionsPageTest, TheAddDialogEnablesOkOnlyWithText)
{
    std::vector<bool> okStates;
    std::wstring caption;
    // The driver must be in place before the click on Add below, since that click does not return
    // until the dialog has closed.
    CModalDriver driver(ModalKind::Dialog, m_parent, [&](HWND dialog) {
        wchar_t text[50] = {};
        ::GetWindowTextW(dialog, text, 50);
        caption = text;
        HWND edit = ::GetDlgItem(dialog, IDC_ADD_EXTENSION_EDIT);
        okStates.push_back(IsEnabled(dialog, IDOK));
        // Typing and SetWindowTextW both make the edit report a change, so the OK button has to
        // follow the text in both directions: off at first, on after "M", off again once emptied.
        Type(edit, L"M");
        okStates.push_back(IsEnabled(dialog, IDOK));
        ::SetWindowTextW(edit, L"");
        okStates.push_back(IsEnabled(dialog, IDOK));
        Type(edit, L"MD");
        Click(dialog, IDOK);
    });
    Click(Page(), IDC_SKIP_ADD);
    // If the dialog was not driven, the values collected in it mean nothing, so the test stops
    // here.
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
    // The three entries of the fixture are left, although the text typed before Cancel was a valid
    // new one.
    EXPECT_EQ(3u, m_page.WorkingList().size());
}

// What the Add dialog takes becomes an entry that skips the files it names,
// as the search compares extensions; what could never match is refused.
TEST(ExtensionEntry, WhatIsTakenSkipsItsFilesAndWhatCouldNeverMatchIsRefused)
{
    struct Case {
        std::wstring typed;
        ExtensionProblem problem;
        std::wstring stored;
        std::wstring skippedFile;   // a file whose contents the entry keeps unread
    };
    // One leading "." or "*." and the blanks around the text are dropped before the checks. So " .
    // " and "*." end up empty, a lone "*" is left as a bad character, and "..txt" still has a dot
    // after losing its first. The limit lies between 254 and 255 characters: a file name has at
    // most 255, and the dot takes one.
    const Case cases[] = {
        {L"txt", ExtensionProblem::None, L"txt", L"notes.TXT"},
        {L".TXT", ExtensionProblem::None, L"txt", L"notes.txt"},
        {L"*.zzq", ExtensionProblem::None, L"zzq", L"a.b.ZzQ"},
        {L"  Md\t", ExtensionProblem::None, L"md", L"README.md"},
        {L"\u00c4PFEL", ExtensionProblem::None, L"\u00e4pfel", L"obst.\u00c4pfel"},   // beyond ASCII
        {std::wstring(254, L'x'), ExtensionProblem::None, std::wstring(254, L'x'), L"a." + std::wstring(254, L'X')},
        {std::wstring(255, L'x'), ExtensionProblem::TooLong, L"", L""},
        {std::wstring(300, L'x'), ExtensionProblem::TooLong, L"", L""},
        {L"", ExtensionProblem::Empty, L"", L""},
        {L" . ", ExtensionProblem::Empty, L"", L""},
        {L"*.", ExtensionProblem::Empty, L"", L""},
        {L"*", ExtensionProblem::BadCharacter, L"", L""},
        {L"*.t?t", ExtensionProblem::BadCharacter, L"", L""},
        {L"a:b", ExtensionProblem::BadCharacter, L"", L""},
        {L"c|d", ExtensionProblem::BadCharacter, L"", L""},
        {L"e\x01", ExtensionProblem::BadCharacter, L"", L""},
        {L"tar.gz", ExtensionProblem::InnerDot, L"", L""},
        {L"..txt", ExtensionProblem::InnerDot, L"", L""},
        {L"txt.", ExtensionProblem::InnerDot, L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "typed " << testing::PrintToString(c.typed));
        const ExtensionEntry entry = ReadExtensionEntry(c.typed);
        EXPECT_EQ(c.problem, entry.problem);
        EXPECT_EQ(c.stored, entry.extension);
        // A refused entry needs a message for the user and has nothing to skip, so the handler
        // check is left out.
        if (c.problem != ExtensionProblem::None) {
            EXPECT_FALSE(ExtensionProblemMessage(entry, c.typed).empty());
            continue;
        }
        FileHandlerConfig config;
        // The mask "*" gives every extension the text handler, so a result of 0 below can come
        // only from the skip list, which holds just this entry.
        config.extension_handlers = {{L"*", FileHandlerConfig::kTextHandler}};
        config.ignore_files = true;
        config.skip_extensions = std::make_shared<const SkipExtensionList>(SkipExtensionList{entry.extension});
        CFileHandlerFactory factory(nullptr, nullptr);
        factory.SetConfig(config);
        // The text after the last dot, in the file's own case: "a.b.ZzQ" gives "ZzQ", which must
        // match the stored "zzq".
        const std::wstring extension = c.skippedFile.substr(c.skippedFile.rfind(L'.') + 1);
        EXPECT_EQ(0, factory.HandlerNumber(extension)) << "the file is still searched";
        // An extension outside the list still gets the text handler, so the 0 above is not the
        // answer for everything.
        EXPECT_EQ(FileHandlerConfig::kTextHandler, factory.HandlerNumber(L"other"));
    }
}

// The dialog refuses with a message and stays open for a correction; a long
// entry is refused whole, not cut to the edit's length; what it takes is
// the entry, not the text typed.
TEST_F(SkipOptionsPageTest, TheAddDialogRefusesWhatCouldNeverMatchAndStaysOpen)
{
    std::vector<std::wstring> messages;
    // Takes the place of the message box, so a refusal does not open a second window while the
    // driver is working in the dialog. It also checks that the box would show the warning icon.
    SetMessageBoxSeam([&](HWND, const std::wstring& text, UINT type) {
        EXPECT_EQ(UINT(MB_ICONWARNING), type & MB_ICONMASK);
        messages.push_back(text);
        return IDOK;
    });
    const std::wstring longEntry(300, L'x');
    std::vector<bool> stillOpen;
    int keptLength = 0;
    CModalDriver driver(ModalKind::Dialog, m_parent, [&](HWND dialog) {
        HWND edit = ::GetDlgItem(dialog, IDC_ADD_EXTENSION_EDIT);
        // Shown now rather than at the modal loop's first idle moment: an
        // ended dialog is hidden at once.
        ::ShowWindow(dialog, SW_SHOW);
        // Each refused entry is typed into an emptied edit and confirmed with OK; the dialog must
        // still be visible afterwards.
        for (const std::wstring& refused : {std::wstring(L"a:b"), std::wstring(L"tar.gz"), longEntry}) {
            ::SetWindowTextW(edit, L"");
            Type(edit, refused);
            Click(dialog, IDOK);
            stillOpen.push_back(::IsWindowVisible(dialog) != FALSE);
        }
        // Read before the edit is cleared: it still holds the last refused entry, which must have
        // its full 300 characters.
        keptLength = ::GetWindowTextLengthW(edit);
        ::SetWindowTextW(edit, L"");
        // A good entry after three refusals closes the dialog, and the stored text is "zzq"
        // without the mask's prefix.
        Type(edit, L"*.ZZQ");
        Click(dialog, IDOK);
    });
    Click(Page(), IDC_SKIP_ADD);
    // The lambda refers to messages, a local variable, so it must not outlive this test.
    SetMessageBoxSeam(nullptr);
    ASSERT_TRUE(driver.Result());
    EXPECT_EQ((std::vector<bool>{true, true, true}), stillOpen);
    EXPECT_EQ(300, keptLength) << "the edit cut the entry";
    // An ASSERT, because the lines below index the first three messages.
    ASSERT_EQ(3u, messages.size());
    EXPECT_EQ(L"The extension \"a:b\" holds the character :, which no file name can hold.", messages[0]);
    EXPECT_EQ(L"The extension \"tar.gz\" would never match: a file's extension is the text after the last dot of its "
              L"name (\"gz\" for \"a.tar.gz\").",
              messages[1]);
    EXPECT_EQ(L"The extension is 300 characters long; no file name can hold an extension of more than 254.",
              messages[2]);
    EXPECT_EQ(L"zzq", m_page.WorkingList().back());
    // The 3 entries of the fixture and the one accepted; none of the refused texts got in.
    EXPECT_EQ(4u, m_page.WorkingList().size());
}
