// What a results list does with its selected rows: the paths it hands on,
// the Edit commands, opening, the context menu and dragging out. The shell
// is a recording one: its answers decide what becomes of the rows.
#include "ListHarness.h"
#include "TestTree.h"
#include "framework/MessageBox.h"
#include "page/FoundFilesListControl.h"
#include "page/ResultShell.h"
#include "resources/CommandIds.h"
#include "shell/ShellPlatform.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::wstring>;

// Gives each test a fresh list with the same four rows. A test selects rows, sends the list a
// window message, then reads what the recording shell was asked and which rows are left.
class ListActions : public testing::Test {
protected:
    void SetUp() override
    {
        m_harness.Add(MakeFile(L"C:\\data", L"a.txt"));
        // This folder ends in a backslash and the one above does not; both have to give paths with
        // exactly one before the name.
        m_harness.Add(MakeFile(L"C:\\data\\", L"b.txt"));
        m_harness.Add(MakeFile(L"D:\\", L"c.txt"));
        // Added last but shown as row 0, so the row numbers in the tests are not the order of
        // adding.
        m_harness.Add(MakeFolder(L"C:\\", L"folder"));
        // Rows: folder, a.txt, b.txt, c.txt.
    }
    // SendMessageW returns only after the list has handled the command, so a test can check the
    // outcome on its next line.
    void Command(WORD id) { ::SendMessageW(m_harness.List(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    CRecordingShell& Shell() { return m_harness.Shell(); }
    // Changes the key table of this thread, which GetKeyState reads. The table outlives the test,
    // so a test that holds Shift must also let it go.
    void HoldShift(bool held)
    {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        // The high bit, 0x80, means the key is down. The other keys keep the state just read.
        keys[VK_SHIFT] = held ? 0x80 : 0;
        ::SetKeyboardState(keys);
    }

    // Has to stay above m_harness, which is built with a reference to it: members are built in
    // this order and destroyed in reverse.
    CFoundFilesListControl m_list;
    CListHarness m_harness{m_list};
};

TEST_F(ListActions, SelectedPathsInRowOrderJoinedOnce)
{
    // The rows are named out of order on purpose; the paths must still come back as rows 0, 1, 3.
    m_harness.Select({3, 0, 1});
    EXPECT_EQ((Texts{L"C:\\folder", L"C:\\data\\a.txt", L"D:\\c.txt"}), m_list.GetSelectedPaths());
    m_harness.Select({2});
    EXPECT_EQ((Texts{L"C:\\data\\b.txt"}), m_list.GetSelectedPaths());  // no doubled backslash
    m_harness.Select({});
    EXPECT_TRUE(m_list.GetSelectedPaths().empty());
}

TEST_F(ListActions, LongNamesReachTheShellWhole)
{
    // The folder has 253 characters and the name 204, so with the backslash the path has 458, well
    // beyond MAX_PATH (260). A fixed buffer of that size on the way would cut it.
    const std::wstring folder = L"C:\\" + std::wstring(250, L'f');
    const std::wstring name = std::wstring(200, L'n') + L".txt";
    m_harness.Add(MakeFile(folder, name));
    m_harness.Select({4});
    Command(ID_EDIT_COPY);
    EXPECT_EQ((Texts{folder + L"\\" + name}), Shell().lastPaths);
}

TEST_F(ListActions, SelectAllSelectsEveryRowAndTakesTheFocus)
{
    Command(ID_EDIT_SELECT_ALL);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), m_harness.Selected());
    EXPECT_EQ(m_harness.List(), ::GetFocus());
}

TEST_F(ListActions, DeleteKeepsTheRowsWhenTheShellReportsFailure)
{
    // No removed flags are set here, so the shell reports a plain failure and all four rows must
    // stay, in the same order.
    Shell().succeed = false;
    m_harness.Select({1, 3});
    Command(ID_EDIT_DELETE);
    EXPECT_EQ((Texts{L"delete"}), Shell().calls);
    EXPECT_EQ((Texts{L"C:\\data\\a.txt", L"D:\\c.txt"}), Shell().lastPaths);
    EXPECT_EQ(4, m_list.GetRowCount());
    EXPECT_EQ((Texts{L"folder", L"a.txt", L"b.txt", L"c.txt"}), m_harness.ColumnOfCells(0));
}

TEST_F(ListActions, DeleteRemovesTheRowsButKeepsTheRecords)
{
    m_harness.Select({1, 3});
    Command(ID_EDIT_DELETE);
    EXPECT_EQ((Texts{L"delete"}), Shell().calls);  // to the Recycle Bin
    EXPECT_EQ((Texts{L"folder", L"b.txt"}), m_harness.ColumnOfCells(0));
    // Rows and records are counted apart: the delete takes the rows from 4 to 2 while the record
    // count stays 4, so a row number cannot stand for a record number.
    EXPECT_EQ(4u, m_list.GetRecordCount());
    EXPECT_TRUE(m_harness.Selected().empty());
}

TEST_F(ListActions, APartlyFailedDeleteDropsOnlyTheRowsOfFilesThatWent)
{
    m_harness.Select({0, 1, 3});
    Shell().succeed = false;
    // One flag for each path handed over, in row order: folder, a.txt, c.txt. Row numbers do not
    // fit here, as b.txt was not selected.
    Shell().removed = {false, true, false};  // only a.txt went
    Command(ID_EDIT_DELETE);
    EXPECT_EQ((Texts{L"folder", L"b.txt", L"c.txt"}), m_harness.ColumnOfCells(0));
    // With a.txt gone, c.txt moves up from row 3 to row 2, so the selection 0 and 3 becomes 0 and
    // 2.
    EXPECT_EQ((std::vector<int>{0, 2}), m_harness.Selected());  // the kept files stay selected
}

TEST_F(ListActions, ShiftDeleteDeletesPermanently)
{
    m_harness.Select({2});
    HoldShift(true);
    Command(ID_EDIT_DELETE);
    // With Shift up again, a second request would be recorded as "delete" and break the comparison
    // below.
    HoldShift(false);
    Command(ID_EDIT_DELETE);  // nothing selected any more: the shell is not asked
    EXPECT_EQ((Texts{L"delete permanently"}), Shell().calls);
}

TEST_F(ListActions, CutAndCopyHandOverTheSelectedPaths)
{
    m_harness.Select({1, 2});
    Command(ID_EDIT_CUT);
    Command(ID_EDIT_COPY);
    EXPECT_EQ((Texts{L"cut", L"copy"}), Shell().calls);
    // lastPaths holds the paths of the latest call, here the copy.
    EXPECT_EQ((Texts{L"C:\\data\\a.txt", L"C:\\data\\b.txt"}), Shell().lastPaths);
    EXPECT_EQ(0, Shell().beeps);
    EXPECT_EQ(4, m_list.GetRowCount());  // a cut leaves the rows
    Shell().succeed = false;
    Command(ID_EDIT_COPY);
    EXPECT_EQ(1, Shell().beeps);
}

TEST_F(ListActions, EditCommandsWithoutASelectionDoNothing)
{
    for (WORD id : {ID_EDIT_DELETE, ID_EDIT_CUT, ID_EDIT_COPY}) {
        SCOPED_TRACE(testing::Message() << "command " << id);
        Command(id);
    }
    EXPECT_TRUE(Shell().calls.empty());
    EXPECT_EQ(0, Shell().beeps);
}

TEST_F(ListActions, DoubleClickOpensTheSelectionMarkAndBeepsOnFailure)
{
    // The point goes straight into the mouse messages, which take client coordinates.
    const POINT at = m_harness.RowCentre(2);
    ::SendMessageW(m_harness.List(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    ::SendMessageW(m_harness.List(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    ::SendMessageW(m_harness.List(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    EXPECT_EQ((Texts{L"C:\\data\\b.txt"}), Shell().opened);
    EXPECT_EQ(0, Shell().beeps);
    // The mark is still on row 2 from the first click, so another double click is enough to try
    // the failing case.
    Shell().succeed = false;
    ::SendMessageW(m_harness.List(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(1, Shell().beeps);
}

TEST_F(ListActions, KeyboardContextMenuOpensBesideTheSelectionMark)
{
    // Two rows are selected and the mark is put on row 2, so a menu placed beside the first
    // selected row would fail. An lParam of -1 is how Windows says the menu was asked for from the
    // keyboard.
    m_harness.Select({1, 2}, 2);
    ::SendMessageW(m_harness.List(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_harness.List()), -1);
    ASSERT_EQ((Texts{L"menu"}), Shell().calls);
    EXPECT_EQ((Texts{L"C:\\data\\a.txt", L"C:\\data\\b.txt"}), Shell().lastPaths);
    // LVM_GETITEMRECT reads left on the way in as the part wanted, so it must be set before the
    // call; the call then overwrites it with the rectangle.
    RECT label = {LVIR_LABEL};
    ::SendMessageW(m_harness.List(), LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&label));
    RECT window = {};
    ::GetWindowRect(m_harness.List(), &window);
    EXPECT_EQ(window.left + label.left + 5, Shell().menuPoint.x);
    EXPECT_EQ(window.top + label.top + 5, Shell().menuPoint.y);
}

TEST_F(ListActions, MouseContextMenuOpensAtThePoint)
{
    m_harness.Select({3});
    ::SendMessageW(m_harness.List(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_harness.List()),
                   MAKELPARAM(300, 200));
    // WM_CONTEXTMENU carries screen coordinates, so the point reaches the shell unchanged.
    EXPECT_EQ(300, Shell().menuPoint.x);
    EXPECT_EQ(200, Shell().menuPoint.y);
}

TEST_F(ListActions, ContextMenuDeleteRemovesTheRowsOtherItemsKeepThem)
{
    m_harness.Select({1, 2});
    // The shell's answer begins with the result code and the command chosen. Properties is a
    // success too, so it is the command, not the code alone, that decides whether rows go.
    Shell().menuResult = {S_OK, ID_FILES_PROPERTIES, {}};
    ::SendMessageW(m_harness.List(), WM_CONTEXTMENU, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(4, m_list.GetRowCount());
    EXPECT_EQ(m_harness.List(), Shell().lastOwner);
    Shell().menuResult = {S_OK, ID_FILES_DELETE, {}};
    ::SendMessageW(m_harness.List(), WM_CONTEXTMENU, 0, MAKELPARAM(10, 10));
    EXPECT_EQ((Texts{L"folder", L"c.txt"}), m_harness.ColumnOfCells(0));
    EXPECT_EQ(4u, m_list.GetRecordCount());
    EXPECT_EQ(0, Shell().beeps);
}

TEST_F(ListActions, ContextMenuDeleteThatFailsKeepsTheRows)
{
    m_harness.Select({1, 2, 3});
    // The menu itself answers S_OK with Delete chosen, yet the deletion fails. The choice alone
    // must not take rows out of the list.
    Shell().succeed = false;
    Shell().menuResult = {S_OK, ID_FILES_DELETE, {}};
    ::SendMessageW(m_harness.List(), WM_CONTEXTMENU, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(4, m_list.GetRowCount());
    EXPECT_EQ((std::vector<int>{1, 2, 3}), m_harness.Selected());
}

TEST_F(ListActions, FailedContextMenuBeepsAndKeepsTheRows)
{
    m_harness.Select({1, 2});
    // A failing code means no item was carried out: one beep, and the rows stay.
    Shell().menuResult = {E_FAIL, 0, {}};
    ::SendMessageW(m_harness.List(), WM_CONTEXTMENU, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(1, Shell().beeps);
    EXPECT_EQ(4, m_list.GetRowCount());
}

TEST_F(ListActions, EscapeOnTheMenuChangesNothing)
{
    m_harness.Select({1});
    // S_FALSE is a success code to FAILED() but is not S_OK, so leaving the menu must neither beep
    // nor count as a command.
    Shell().menuResult = {S_FALSE, 0, {}};
    ::SendMessageW(m_harness.List(), WM_CONTEXTMENU, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(0, Shell().beeps);
    EXPECT_EQ(4, m_list.GetRowCount());
}

TEST_F(ListActions, NoContextMenuWithoutASelection)
{
    m_harness.Select({});
    // Over the rows: the default handling there shows nothing (over the
    // frame it would be the system menu).
    RECT window = {};
    ::GetWindowRect(m_harness.List(), &window);
    ::SendMessageW(m_harness.List(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_harness.List()),
                   MAKELPARAM((window.left + window.right) / 2, (window.top + window.bottom) / 2));
    EXPECT_TRUE(Shell().calls.empty());
}

TEST_F(ListActions, DragStartsOnlyPastTheDragDistance)
{
    m_harness.Select({1, 3});
    const POINT at = m_harness.RowCentre(1);
    // The distance is a system setting, so the moves are worked out from it. With a distance of 4,
    // a move of 3 starts nothing and a move of 4 starts the drag.
    const int cx = ::GetSystemMetrics(SM_CXDRAG);
    const int cy = ::GetSystemMetrics(SM_CYDRAG);
    ::SendMessageW(m_harness.List(), WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(at.x, at.y));
    m_harness.Select({1, 3});  // the press may have changed the selection; the drag takes what is selected
    ::SendMessageW(m_harness.List(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x + cx - 1, at.y + cy - 1));
    EXPECT_TRUE(Shell().calls.empty());
    ::SendMessageW(m_harness.List(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x + cx, at.y));
    EXPECT_EQ((Texts{L"drag"}), Shell().calls);
    EXPECT_EQ((Texts{L"C:\\data\\a.txt", L"D:\\c.txt"}), Shell().lastPaths);
    // The press must not leave the mouse captured by the list once the drag is over.
    EXPECT_NE(m_harness.List(), ::GetCapture());
    // The drag is over: moving on with the button held starts no second one.
    ::SendMessageW(m_harness.List(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x + 3 * cx, at.y));
    EXPECT_EQ(1u, Shell().calls.size());
}

TEST_F(ListActions, NoDragAfterTheButtonWasReleased)
{
    // The move of 50 pixels below still claims a held button, so only the release seen before it
    // can stop the drag.
    m_harness.Select({1});
    const POINT at = m_harness.RowCentre(1);
    ::SendMessageW(m_harness.List(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    ::SendMessageW(m_harness.List(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    ::SendMessageW(m_harness.List(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x + 50, at.y));
    EXPECT_TRUE(Shell().calls.empty());
}

}  // namespace

namespace {

TEST_F(ListActions, TypingANameJumpsToItsRow)
{
    ::SetFocus(m_harness.List());
    ::SendMessageW(m_harness.List(), WM_CHAR, L'B', 1);  // one key press
    // A start of -1 makes the search begin with the first row. The capital B must find b.txt, so
    // case does not count.
    EXPECT_EQ(2, static_cast<int>(::SendMessageW(m_harness.List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                                 LVNI_FOCUSED)));
    EXPECT_EQ((std::vector<int>{2}), m_harness.Selected());
}

}  // namespace

namespace {

// Copies the texts out while the menu exists. Items are read by position, so separators are
// included and give an empty text; a text over 99 characters is cut.
std::vector<std::wstring> MenuTexts(HMENU menu)
{
    std::vector<std::wstring> texts;
    // GetMenuItemCount returns -1 on failure, which runs the loop no times and gives an empty
    // list.
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[100] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(i), text, 100, MF_BYPOSITION);
        texts.push_back(text);
    }
    return texts;
}

// Gives an empty text when the clipboard cannot be opened, holds no Unicode text or cannot be
// locked.
std::wstring ClipboardTextOf(HWND owner)
{
    std::wstring text;
    if (!::OpenClipboard(owner))
        return text;
    // The handle still belongs to the clipboard: it is locked and unlocked but must not be freed.
    // The text is copied before the unlock, after which the pointer is no longer valid.
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = chars;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

}  // namespace

// A row whose path is longer than the shell takes: Shift+F10 (and a right
// click) give the program's own menu, whose items work through the long
// form; before, nothing at all happened. The list's real shell is used,
// with the platform's menu and boxes answered as a user would.
TEST(LongPathRow, ShiftF10GivesTheOwnMenuWhoseItemsWorkThroughTheLongForm)
{
    CTestTree tree;
    // The two folders and the name alone come to 90 + 1 + 90 + 1 + 104 = 286 characters, over
    // MAX_PATH wherever the tree lies.
    const std::wstring relativeFolder = std::wstring(90, L'a') + L"\\" + std::wstring(90, L'b');
    const std::wstring name = std::wstring(100, L'n') + L".txt";
    tree.File(relativeFolder + L"\\" + name, "x");
    const std::wstring folder = tree.Path(relativeFolder);
    const std::wstring path = folder + L"\\" + name;
    ASSERT_GE(path.size(), size_t(MAX_PATH));
    // The folder with its closing backslash must still fit, since that is what Open file location
    // hands to the shell below. A tree at a very deep place stops the test here.
    ASSERT_LT(folder.size() + 1, size_t(MAX_PATH));

    CFoundFilesListControl list;
    CListHarness harness(list);
    CResultShell shell;
    list.SetShell(&shell);
    harness.Add(MakeFile(folder, name));
    harness.Select({0});

    std::vector<std::wstring> shown;
    // The replacements below hold these variables by reference, so a new value takes effect at the
    // next menu. 0 stands for a menu left without choosing.
    UINT choice = 0;
    std::vector<std::wstring> opened;
    // Starts from the platform's own calls and replaces only the menu and the opening, so the
    // deletion below really acts on the file.
    ShellPlatform platform = PlatformShellCalls();
    platform.trackMenu = [&](HMENU menu, POINT, HWND) {
        shown = MenuTexts(menu);
        return choice;
    };
    platform.execute = [&](HWND, const wchar_t*, const wchar_t* file, const wchar_t*) {
        opened.push_back(file);
        // ShellExecute reports success with a value above 32; 42 is just such a value.
        return reinterpret_cast<HINSTANCE>(42);
    };
    CShellPlatformScope scope(platform);
    std::vector<std::wstring> asked;
    int answer = IDNO;
    SetMessageBoxSeam([&](HWND, const std::wstring& text, UINT) {
        asked.push_back(text);
        return answer;
    });
    // Sets the item to choose, forgets the last menu and asks for a new one as the keyboard does,
    // with -1 for both coordinates.
    auto shiftF10 = [&](UINT item) {
        choice = item;
        shown.clear();
        ::SendMessageW(harness.List(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(harness.List()), MAKELPARAM(-1, -1));
    };

    shiftF10(0);
    EXPECT_EQ((Texts{L"Open file location", L"Copy file name", L"", L"&Delete"}), shown);
    shiftF10(ID_SHELL_COPY_FILE_NAME);
    // The clipboard gets the plain path, without any long form prefix.
    EXPECT_EQ(path, ClipboardTextOf(harness.List()));
    shiftF10(ID_SHELL_OPEN_FILE_LOCATION);
    EXPECT_EQ((Texts{folder + L"\\"}), opened);
    // A right click gives the same menu.
    shown.clear();
    // The last choice was Open file location; without this reset the right click would choose it
    // again.
    choice = 0;
    ::SendMessageW(harness.List(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(harness.List()), MAKELPARAM(20, 20));
    EXPECT_EQ(4u, shown.size());

    shiftF10(ID_FILES_DELETE);   // and No
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(L"The path of \"" + path + L"\" is too long for the Recycle Bin. Delete it for ever?", asked[0]);
    EXPECT_TRUE(tree.Exists(relativeFolder + L"\\" + name));
    EXPECT_EQ(1, list.GetRowCount());
    // The Delete key asks the same question.
    ::SendMessageW(harness.List(), WM_COMMAND, MAKEWPARAM(ID_EDIT_DELETE, 0), 0);
    // Stops the test before asked[1] is read if the second question never came.
    ASSERT_EQ(2u, asked.size());
    EXPECT_EQ(asked[0], asked[1]);
    EXPECT_EQ(1, list.GetRowCount());
    // Windows refuses to delete a read-only file, so the deletion has to get past the attribute to
    // succeed.
    tree.AddAttributes(relativeFolder + L"\\" + name, FILE_ATTRIBUTE_READONLY);
    answer = IDYES;
    shiftF10(ID_FILES_DELETE);
    SetMessageBoxSeam(nullptr);
    // Two questions answered No and one answered Yes make three; a box about a failure would be a
    // fourth.
    EXPECT_EQ(3u, asked.size()) << "no failure told";
    EXPECT_FALSE(tree.Exists(relativeFolder + L"\\" + name));
    EXPECT_EQ(0, list.GetRowCount());
}
