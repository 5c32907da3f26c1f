// The General panel: a new page's state, the option rules, the boxes'
// change rules, collecting the paths, the hex text and a regular
// expression, quiet collection, and Enter.
#include "PanelsTestSupport.h"

#include "TestTree.h"
#include "controls/ButtonedEdit.h"
#include "framework/Application.h"
#include "resources/ControlIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The buttons that say how the text is matched. They depend on there being text to search, while
// the other four in the list below depend on the path or the file name.
const int kContentOptions[] = {IDC_OPT_CASE, IDC_OPT_WHOLE_WORDS, IDC_OPT_REG_EXP, IDC_OPT_HEX};
const int kAllOptions[] = {IDC_OPT_SUBFOLDERS, IDC_OPT_HIDDEN, IDC_OPT_READ_ONLY, IDC_OPT_FOLDERS,
                           IDC_OPT_CASE, IDC_OPT_WHOLE_WORDS, IDC_OPT_REG_EXP, IDC_OPT_HEX};

}  // namespace

TEST_F(PanelsTest, NewPageHasEmptyBoxesAndEveryOptionDisabled)
{
    Open();
    for (int id : {IDC_PATH_BOX, IDC_FILE_NAME_BOX, IDC_TEXT_BOX})
        EXPECT_EQ(L"", TextOf(General(), id));
    for (int id : kAllOptions) {
        SCOPED_TRACE(testing::Message() << "option " << id);
        EXPECT_FALSE(IsEnabledOption(id));
        EXPECT_FALSE(IsOn(id));  // a disabled button counts as off
    }
    EXPECT_EQ(GetApp().GetActivePanel(), General().GetHwnd());

    // Opening the page may already have asked for updates, so the count is compared with this
    // starting value and not with zero.
    int updates = m_host.actionUpdates;
    // A path alone is enough for the subfolders button. Its state was already on while it was
    // disabled, but it did not count until now.
    Type(General(), IDC_PATH_BOX, L"C:\\");
    EXPECT_TRUE(IsEnabledOption(IDC_OPT_SUBFOLDERS));
    EXPECT_TRUE(IsOn(IDC_OPT_SUBFOLDERS));  // include subfolders starts on
    EXPECT_GT(m_host.actionUpdates, updates);
}

// Each case fills a page from stored criteria and compares the four content buttons, the text box
// and the Replace check. The rules build on one another: only folders rules out text, no text
// rules out the four buttons, and among those a regular expression takes precedence over hex. The
// Replace check is enabled exactly where there is text to search.
TEST_F(PanelsTest, OptionRulesEnableAndCountTheContentButtons)
{
    struct Case {
        const char* name;
        const wchar_t* text;
        bool regExp, hex;
        // The number behind AttributeFilter, the same as the button's click state: 0 sets no
        // condition, 1 takes only folders, 2 leaves folders out.
        int folders;
        std::vector<int> enabled;    // of the four content buttons
        std::vector<int> on;         // counted as on
        bool textBox, replaceCheck;
    };
    const Case cases[] = {
        {"no text: nothing to set", L"", false, false, 0, {}, {}, true, false},
        {"text: all four", L"abc", false, false, 0,
         {IDC_OPT_CASE, IDC_OPT_WHOLE_WORDS, IDC_OPT_REG_EXP, IDC_OPT_HEX}, {}, true, true},
        {"regular expression: no whole words, no hex", L"a.c", true, false, 0,
         {IDC_OPT_CASE, IDC_OPT_REG_EXP}, {IDC_OPT_REG_EXP}, true, true},
        {"hex: no case, whole words or regular expression", L"12AB", false, true, 0,
         {IDC_OPT_HEX}, {IDC_OPT_HEX}, true, true},
        {"both on: the regular expression wins", L"ab", true, true, 0,
         {IDC_OPT_CASE, IDC_OPT_REG_EXP}, {IDC_OPT_REG_EXP}, true, true},
        {"only folders: no text to search", L"abc", false, false, 1, {}, {}, false, false},
        {"no folders: the text stays", L"abc", false, false, 2,
         {IDC_OPT_CASE, IDC_OPT_WHOLE_WORDS, IDC_OPT_REG_EXP, IDC_OPT_HEX}, {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchCriteria stored;
        stored.path = L"C:\\";
        stored.file_name = L"*.*";
        stored.text = c.text;
        stored.reg_exp = c.regExp;
        stored.binary = c.hex;
        stored.folder = static_cast<AttributeFilter>(c.folders);
        Open(&stored);
        // Filling gives hex no say once the expression is on: set it as a click would.
        if (c.regExp && c.hex) {
            // SetState changes the button without applying the rules, so they are applied by hand.
            // For "ab" with both states on, hex must end up disabled and counted as off.
            General().Option(IDC_OPT_HEX).SetState(1);
            General().ApplyOptionRules();
        }
        for (int id : kContentOptions) {
            // Enabled and on are looked up in separate lists, because an enabled button may be
            // off: plain text enables all four and turns none on.
            bool enabled = std::find(c.enabled.begin(), c.enabled.end(), id) != c.enabled.end();
            bool on = std::find(c.on.begin(), c.on.end(), id) != c.on.end();
            EXPECT_EQ(enabled, IsEnabledOption(id)) << "option " << id;
            EXPECT_EQ(on, IsOn(id)) << "option " << id;
        }
        EXPECT_EQ(c.textBox, IsItemEnabled(General(), IDC_TEXT_BOX));
        EXPECT_EQ(c.replaceCheck, IsItemEnabled(Advanced(), IDC_REPLACE_CHECK));
    }
}

TEST_F(PanelsTest, TurningTheRegularExpressionOffGivesTheOthersBackWithTheirStates)
{
    Open();
    // Without text the content buttons are disabled, so the clicks below would have nothing to act
    // on.
    Type(General(), IDC_TEXT_BOX, L"word");
    Click(General().Option(IDC_OPT_WHOLE_WORDS));
    ASSERT_TRUE(IsOn(IDC_OPT_WHOLE_WORDS));
    Click(General().Option(IDC_OPT_REG_EXP));
    EXPECT_FALSE(IsEnabledOption(IDC_OPT_WHOLE_WORDS));
    // The button keeps its pressed state underneath; it merely counts as off while it is disabled.
    // The last checks rely on this, as they expect it on again without another click.
    EXPECT_FALSE(IsOn(IDC_OPT_WHOLE_WORDS));
    EXPECT_FALSE(IsEnabledOption(IDC_OPT_HEX));
    Click(General().Option(IDC_OPT_REG_EXP));
    EXPECT_TRUE(IsEnabledOption(IDC_OPT_WHOLE_WORDS));
    EXPECT_TRUE(IsOn(IDC_OPT_WHOLE_WORDS));
    EXPECT_TRUE(IsEnabledOption(IDC_OPT_HEX));
}

TEST_F(PanelsTest, OnlyFoldersClickedTwiceDisablesTextThenGivesItBack)
{
    Open();
    // The folders button depends on the file name box, so a name has to be there before it can be
    // clicked.
    Type(General(), IDC_FILE_NAME_BOX, L"*.txt");
    Type(General(), IDC_TEXT_BOX, L"abc");
    ASSERT_TRUE(IsEnabledOption(IDC_OPT_FOLDERS));
    // The button steps through its states with each click, here from 0 to 1 and then to 2. Only
    // state 1 removes the text search, so the second click must undo everything the first one
    // disabled.
    Click(General().Option(IDC_OPT_FOLDERS));  // 1: only folders
    EXPECT_FALSE(IsItemEnabled(General(), IDC_TEXT_BOX));
    EXPECT_FALSE(IsEnabledOption(IDC_OPT_CASE));
    EXPECT_FALSE(IsItemEnabled(Advanced(), IDC_REPLACE_CHECK));
    Click(General().Option(IDC_OPT_FOLDERS));  // 2: no folders
    EXPECT_TRUE(IsItemEnabled(General(), IDC_TEXT_BOX));
    EXPECT_TRUE(IsEnabledOption(IDC_OPT_CASE));
    EXPECT_TRUE(IsItemEnabled(Advanced(), IDC_REPLACE_CHECK));
}

TEST_F(PanelsTest, EmptyFileNameBecomesAllFilesAndEnablesTheAttributeButtons)
{
    Open();
    // Spaces and tabs alone count as an empty name. Text with blanks around it, as in the second
    // half, loses just the blanks.
    Type(General(), IDC_FILE_NAME_BOX, L"  \t ");
    General().NormalizeFileNames();
    EXPECT_EQ(L"*.*", TextOf(General(), IDC_FILE_NAME_BOX));
    for (int id : {IDC_OPT_HIDDEN, IDC_OPT_READ_ONLY, IDC_OPT_FOLDERS})
        EXPECT_TRUE(IsEnabledOption(id)) << "option " << id;
    Type(General(), IDC_FILE_NAME_BOX, L" *.cpp ");
    General().NormalizeFileNames();
    EXPECT_EQ(L"*.cpp", TextOf(General(), IDC_FILE_NAME_BOX));
}

// The path box holds a list parted by semicolons, in which a leading '-' marks an excluded folder.
// Both kinds must exist, and the warning names the folder without the '-': for R;-R\tmp with R\tmp
// missing it names R\tmp. A trailing semicolon is allowed, but an empty entry between two others
// is refused as a path with an empty name.
TEST_F(PanelsTest, PathsAreCheckedIncludedAndExcludedAlike)
{
    CTestTree folder(L"panels-paths");
    std::wstring a = folder.Root();
    ::CreateDirectoryW((a + L"\\sub").c_str(), nullptr);
    struct Case { const char* name; std::wstring path; bool ok; std::wstring missing; };
    const Case cases[] = {
        {"one folder", a, true, L""},
        {"a trailing ';' adds no entry", a + L";", true, L""},
        {"an excluded folder that exists", a + L";-" + a + L"\\sub", true, L""},
        {"an excluded folder that is missing", a + L";-" + a + L"\\tmp", false, a + L"\\tmp"},
        {"an empty entry in the middle", a + L";;" + a + L"\\sub", false, L""},
        {"blanks around the list are trimmed", L"  " + a + L"\t", true, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        Type(General(), IDC_PATH_BOX, c.path);
        SearchCriteria criteria;
        std::wstring warning;
        EXPECT_EQ(c.ok, CollectShown(criteria, warning));
        if (c.ok) {
            EXPECT_EQ(L"", warning);
            // Compared with the box as it is after collecting and not with c.path, since the
            // blanks around the list may be gone by then.
            EXPECT_EQ(TextOf(General(), IDC_PATH_BOX), criteria.path);
        } else {
            EXPECT_EQ(L"Path \"" + c.missing + L"\" does not exist", warning);
            // A refused path takes the focus to its box, where the user has to correct it.
            EXPECT_EQ(::GetDlgItem(General().GetHwnd(), IDC_PATH_BOX), ::GetFocus());
        }
    }
}

// Two hex digits make one byte, so 12AB3F gives the 3 bytes 12, AB and 3F. A text can break both
// rules at once: ABG has a wrong character and an odd length, and the character decides which
// warning appears.
TEST_F(PanelsTest, HexTextsBecomeBytesOrAreRefused)
{
    CTestTree folder(L"panels-hex");
    const std::wstring notHex = L"Text must be in hex format";
    const std::wstring odd = L"Hex text must have two digits for each byte: it has an odd number of digits";
    struct Case { const wchar_t* text; bool ok; size_t bytes; std::wstring warning; };
    const Case cases[] = {
        {L"12AB3F", true, 3, L""},
        {L"ABC", false, 0, odd},   // not the bytes AB C0: no file holds half a byte
        {L"A", false, 0, odd},
        {L"12G4", false, 0, notHex},
        {L"G", false, 0, notHex},
        {L"ABG", false, 0, notHex},  // a wrong character is named before the count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(std::wstring(c.text)));
        Open();
        // The path has to exist, or collecting would stop at it and the warning would not be about
        // the text.
        Type(General(), IDC_PATH_BOX, folder.Root());
        Type(General(), IDC_TEXT_BOX, c.text);
        // Clicked after the text is typed, because the hex button is disabled while the text box
        // is empty.
        Click(General().Option(IDC_OPT_HEX));
        SearchCriteria criteria;
        std::wstring warning;
        std::shared_ptr<const CompiledSearch> compiled;
        EXPECT_EQ(c.ok, CollectShown(criteria, warning, &compiled));
        if (c.ok) {
            EXPECT_TRUE(criteria.binary);
            ASSERT_TRUE(compiled);
            // The compiled pattern is measured in bytes and not in typed characters, so 6 digits
            // must give 3.
            EXPECT_EQ(c.bytes, compiled->pattern.size());
        } else {
            EXPECT_EQ(c.warning, warning);
            EXPECT_EQ(::GetDlgItem(General().GetHwnd(), IDC_TEXT_BOX), ::GetFocus());
        }
    }
}

TEST_F(PanelsTest, InvalidRegularExpressionSaysWhereAndStartsNothing)
{
    CTestTree folder(L"panels-regexp");
    Open();
    Type(General(), IDC_PATH_BOX, folder.Root());
    // The group is not closed. The engine notices this at the end of the text, after 5 characters,
    // which gives the position in the warning and the place of the caret.
    Type(General(), IDC_TEXT_BOX, L"ab(cd");
    Click(General().Option(IDC_OPT_REG_EXP));
    SearchCriteria criteria;
    std::wstring warning;
    EXPECT_FALSE(CollectShown(criteria, warning));
    EXPECT_EQ(0u, warning.find(L"The regular expression is not valid at position 5: ")) << testing::PrintToString(warning);
    // The fixed beginning is 51 characters long, so a length above 52 proves that at least two
    // more follow it.
    EXPECT_GT(warning.size(), 52u);  // the engine's own words follow
    HWND box = ::GetDlgItem(General().GetHwnd(), IDC_TEXT_BOX);
    EXPECT_EQ(box, ::GetFocus());
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Equal start and end mean a bare caret with nothing selected, placed where the error was
    // found.
    EXPECT_EQ(5u, start);
    EXPECT_EQ(5u, end);

    Type(General(), IDC_TEXT_BOX, L"ab(cd)");
    EXPECT_TRUE(CollectShown(criteria, warning));
    // The same variable held the message of the failed attempt, so a successful collection must
    // leave it empty.
    EXPECT_EQ(L"", warning);
    EXPECT_TRUE(criteria.reg_exp);
}

// Fills the panels with input that a normal collection would refuse: a missing folder, an empty
// entry in the list, text that is not hex and a size with letters in it. Quiet collection still
// succeeds and passes the path and the text on exactly as typed.
TEST_F(PanelsTest, QuietCollectionNeverStopsNorShowsAnything)
{
    Open();
    Type(General(), IDC_PATH_BOX, L"Z:\\no\\such\\folder;;-Q:\\neither");
    Type(General(), IDC_TEXT_BOX, L"G");
    Click(General().Option(IDC_OPT_HEX));
    ClickCheck(IDC_SIZE_CHECK);
    Type(Advanced(), IDC_SIZE_MIN, L"12abc");
    // If a dialog did open, the driver would answer it with OK, so the test would fail at Opened()
    // and not hang in a modal loop.
    CModalDriver driver(ModalKind::Dialog, Page(), [](HWND box) { ::SendMessageW(box, WM_COMMAND, IDOK, 0); });
    SearchCriteria criteria;
    EXPECT_TRUE(Panels().CollectCriteria(criteria, true));
    EXPECT_FALSE(driver.Opened());
    EXPECT_EQ(L"Z:\\no\\such\\folder;;-Q:\\neither", criteria.path);
    EXPECT_EQ(L"G", criteria.text);
    EXPECT_TRUE(criteria.binary);
}

TEST_F(PanelsTest, SearchingDisablesEverythingAndTheRulesComeBackAfter)
{
    Open();
    Type(General(), IDC_PATH_BOX, L"C:\\");
    // Path and text are filled first so that their buttons are enabled; on an empty page they
    // would be disabled anyway and the checks during the search would prove little.
    Type(General(), IDC_TEXT_BOX, L"abc");
    Panels().SetSearching(true);
    for (int id : {IDC_PATH_BOX, IDC_FILE_NAME_BOX, IDC_TEXT_BOX})
        EXPECT_FALSE(IsItemEnabled(General(), id)) << "box " << id;
    for (int id : kAllOptions)
        EXPECT_FALSE(IsEnabledOption(id)) << "option " << id;
    for (int id : {IDC_SIZE_CHECK, IDC_DATE_CHECK, IDC_REPLACE_CHECK})
        EXPECT_FALSE(IsItemEnabled(Advanced(), id)) << "check " << id;
    Panels().SetSearching(false);
    Panels().ApplyOptionRules();  // as the page does at the end of a run
    // The text is still "abc" after the search, so the content buttons and the Replace check are
    // enabled again by the same rules as before it.
    EXPECT_TRUE(IsItemEnabled(General(), IDC_TEXT_BOX));
    EXPECT_TRUE(IsEnabledOption(IDC_OPT_CASE));
    EXPECT_TRUE(IsItemEnabled(Advanced(), IDC_SIZE_CHECK));
    EXPECT_TRUE(IsItemEnabled(Advanced(), IDC_REPLACE_CHECK));
}

TEST_F(PanelsTest, EnterRunsTheDefaultActionAndTheSmallButtonSwitchesAdvanced)
{
    Open();
    // The message is built by hand and given straight to PreTranslate, so the window it names
    // decides which panel it concerns, wherever the focus is.
    MSG key = {};
    key.hwnd = ::GetDlgItem(General().GetHwnd(), IDC_TEXT_BOX);
    key.message = WM_KEYDOWN;
    key.wParam = VK_RETURN;
    EXPECT_FALSE(GetApp().PreTranslate(&key));  // not consumed
    EXPECT_EQ(1, m_host.defaultActions);
    // The same key in a box of the Advanced panel leads to the same default action, so the count
    // goes from 1 to 2.
    key.hwnd = ::GetDlgItem(Advanced().GetHwnd(), IDC_SIZE_MIN);
    GetApp().PreTranslate(&key);
    EXPECT_EQ(2, m_host.defaultActions);
    // A key other than Enter must leave the count at 2.
    key.wParam = 'A';
    GetApp().PreTranslate(&key);
    EXPECT_EQ(2, m_host.defaultActions);

    // The switch on the General panel and the hide button on the Advanced panel both make the same
    // request to the host. The panels leave the showing and hiding to it; here the host just
    // counts the requests.
    Click(General().AdvancedSwitch());
    EXPECT_EQ(1, m_host.advancedSwitches);
    Click(Advanced().HideButton());
    EXPECT_EQ(2, m_host.advancedSwitches);
}

TEST_F(PanelsTest, AdvancedIndicatorShowsWhetherAnyAdvancedCheckIsOn)
{
    Open();
    HWND indicator = General().AdvancedSwitch().GetHwnd();
    // The indicator is needed only while the Advanced panel is hidden, so it goes away when the
    // host says the panel is visible. The panels ask the host at each refresh, which is why the
    // flag is set first.
    m_host.advancedVisible = true;
    Panels().RefreshAdvancedIndicator();
    EXPECT_FALSE(::IsWindowVisible(indicator));
    m_host.advancedVisible = false;
    Panels().RefreshAdvancedIndicator();
    EXPECT_TRUE(::IsWindowVisible(indicator));
    EXPECT_FALSE(Advanced().IsAnyCheckOn());
    ClickCheck(IDC_DATE_CHECK);
    EXPECT_TRUE(Advanced().IsAnyCheckOn());
    // The comma runs the refresh before GetFocus is called, so this proves that refreshing leaves
    // the focus in the path box.
    EXPECT_EQ(::GetDlgItem(General().GetHwnd(), IDC_PATH_BOX), (Panels().RefreshAdvancedIndicator(), ::GetFocus()));
}

TEST_F(PanelsTest, BrowsingReplacesTheWholeListWithTheChosenFolder)
{
    Open();
    Type(General(), IDC_PATH_BOX, L"C:\\a;C:\\b");
    std::wstring offered;
    // The picker stands in for the folder dialog, so the command runs without waiting for a user.
    // Its result says whether a folder was chosen; the initial text it gets is the whole list and
    // not the first folder.
    General().SetFolderPicker([&](HWND, const std::wstring& initial, std::wstring& chosen) {
        offered = initial;
        chosen = L"D:\\chosen";
        return true;
    });
    ::SendMessageW(General().GetHwnd(), WM_COMMAND, IDC_BROWSE_FOLDER, 0);
    EXPECT_EQ(L"C:\\a;C:\\b", offered);
    EXPECT_EQ(L"D:\\chosen", TextOf(General(), IDC_PATH_BOX));
    EXPECT_TRUE(IsEnabledOption(IDC_OPT_SUBFOLDERS));

    // A picker that returns false acts as a cancelled dialog, and the box must keep its text.
    General().SetFolderPicker([](HWND, const std::wstring&, std::wstring&) { return false; });
    ::SendMessageW(General().GetHwnd(), WM_COMMAND, IDC_BROWSE_FOLDER, 0);
    EXPECT_EQ(L"D:\\chosen", TextOf(General(), IDC_PATH_BOX));  // cancelled: kept
}

TEST_F(PanelsTest, FocusedPathBoxShowsTheStartOfAPathLongerThanTheBox)
{
    Open();
    HWND box = ::GetDlgItem(General().GetHwnd(), IDC_PATH_BOX);
    // With the 40 folders added the list is 478 characters long, far more than the box can show at
    // once.
    std::wstring folders = L"C:\\first";
    for (int i = 0; i < 40; ++i)
        folders += L";C:\\folder" + std::to_wstring(i);
    struct Case { const char* name; std::wstring path; DWORD caret; };
    const Case cases[] = {
        {"fits: the caret after the last character", L"C:\\data", 7},
        {"longer than the box: the caret at the start, the first folder seen", folders, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        General().SetPathText(c.path);
        General().FocusPathBox();
        EXPECT_EQ(box, ::GetFocus());
        // Both start at 1, which neither case expects, so a message that did not fill them in
        // would be noticed.
        DWORD start = 1, end = 1;
        ::SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(c.caret, start);
        EXPECT_EQ(c.caret, end);
        // Asks where the first character is drawn. A negative x means it has scrolled out at the
        // left; the cast to short is needed because LOWORD is unsigned and would turn such a value
        // into a large positive one.
        EXPECT_GE(static_cast<short>(LOWORD(::SendMessageW(box, EM_POSFROMCHAR, 0, 0))), 0);
        // Placing the caret must not shorten or change the path itself.
        EXPECT_EQ(c.path, TextOf(General(), IDC_PATH_BOX));
    }
}

TEST_F(PanelsTest, ClearingGoesBackToANewPage)
{
    SearchCriteria stored;
    stored.path = L"C:\\";
    stored.file_name = L"*.txt";
    stored.text = L"abc";
    stored.case_sensitive = true;
    stored.hidden = AttributeFilter::Without;
    Open(&stored);
    // Makes sure that the stored criteria really set something, so that the clearing has something
    // to undo.
    ASSERT_TRUE(IsOn(IDC_OPT_CASE));
    Panels().ClearCriteria();
    for (int id : {IDC_PATH_BOX, IDC_FILE_NAME_BOX, IDC_TEXT_BOX})
        EXPECT_EQ(L"", TextOf(General(), id));
    for (int id : kAllOptions)
        EXPECT_FALSE(IsEnabledOption(id)) << "option " << id;
    // Enabled by hand to reveal the state underneath, since a disabled button counts as off
    // whatever it holds. The hidden filter must be back at 0, while subfolders must be back on, as
    // on a new page.
    General().Option(IDC_OPT_HIDDEN).SetEnabled(true);
    EXPECT_EQ(0, General().Option(IDC_OPT_HIDDEN).GetState());
    General().Option(IDC_OPT_SUBFOLDERS).SetEnabled(true);
    EXPECT_TRUE(IsOn(IDC_OPT_SUBFOLDERS));
}

TEST_F(PanelsTest, PathBoxBrowseButtonsEachHaveAPictureAndATipOfTheirOwn)
{
    Open();
    // Lookup finds the object behind the window handle, and the cast gives null if it is of
    // another class, which the next check catches before the pointer is used.
    auto* box = dynamic_cast<CButtonedEdit*>(GetApp().Lookup(General().GetDlgItem(IDC_PATH_BOX)));
    ASSERT_NE(nullptr, box);
    ASSERT_EQ(3u, box->GetButtonCount());
    // The buttons are taken by position, so their order matters: the one for several folders comes
    // first and the one for a single folder second. The third button is counted but not examined.
    const CButtonedEdit::EmbeddedButton& several = box->GetButton(0);
    const CButtonedEdit::EmbeddedButton& one = box->GetButton(1);
    EXPECT_EQ(IDC_BROWSE_FOLDERS, several.commandId);
    EXPECT_EQ(IDC_BROWSE_FOLDER, one.commandId);
    for (const CButtonedEdit::EmbeddedButton* button : {&several, &one}) {
        SCOPED_TRACE(testing::Message() << "command " << button->commandId);
        EXPECT_EQ(L"", button->caption);   // a picture, not "..."
        // Each button names two icons, and both must load from the application's own resources.
        // LR_SHARED leaves the handles to the system, so the test does not have to destroy them.
        for (int icon : {button->firstIconId, button->secondIconId})
            EXPECT_NE(nullptr, ::LoadImageW(GetApp().GetInstance(), MAKEINTRESOURCEW(icon), IMAGE_ICON, 16, 16,
                                            LR_SHARED));
        EXPECT_FALSE(button->tooltip.empty());
    }
    // Two buttons that both load a picture could still load the same one, so the ids and the tips
    // are compared with each other as well.
    EXPECT_NE(several.firstIconId, one.firstIconId);
    EXPECT_NE(several.secondIconId, one.secondIconId);
    EXPECT_NE(several.tooltip, one.tooltip);
}
