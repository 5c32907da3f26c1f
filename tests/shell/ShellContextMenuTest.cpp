// The context menu of one result (the shell's menu with two added items) and
// of several results (menu 53), driven through the menu the user would see.
#include "ModalDriver.h"
#include "ShellPlatformFake.h"
#include "ShellTestFolder.h"
#include "TestTree.h"
#include "framework/MessageBox.h"
#include "resources/CommandIds.h"
#include "shell/ShellContextMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A copy of what an item held, so that a test can check it after the menu itself is gone.
struct MenuItem {
    UINT id;
    std::wstring text;
    bool separator;
};

// Reads the menu by position, so the result has the order the user would see and index i is the
// item at position i. Text beyond 99 characters is cut, and the ampersand that marks the access
// key stays in it.
std::vector<MenuItem> Items(HMENU menu)
{
    std::vector<MenuItem> items;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[100] = {};
        // Set up anew for each item, because GetMenuItemInfoW writes the length of the text it
        // found back into cch, and the next call would take that as the size of the buffer.
        MENUITEMINFOW info = {sizeof(info)};
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 100;
        ::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        items.push_back({info.wID, text, (info.fType & MFT_SEPARATOR) != 0});
    }
    return items;
}

// The text must match exactly, ampersand included, and the first match wins. Without a match the
// result is 0, which a track callback would pass on as a menu left without a choice.
UINT IdOfText(HMENU menu, const std::wstring& text)
{
    for (const MenuItem& item : Items(menu))
        if (item.text == text)
            return item.id;
    return 0;
}

// A window to own the menus, there for as long as the object lives. It is created without
// WS_VISIBLE, so a test that needs it on the screen has to show it.
class COwner {
public:
    COwner() : m_hwnd(::CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                        nullptr, nullptr)) {}
    ~COwner() { ::DestroyWindow(m_hwnd); }
    HWND Get() const { return m_hwnd; }

private:
    HWND m_hwnd;
};

// A measure message for a menu item, answered 1 only by the shell menu's hook.
LRESULT MeasureMenuItem(HWND owner)
{
    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_MENU;
    // SendMessageW returns only when the window procedure has answered, so this can be asked from
    // within a track callback as well as after the menu has closed.
    return ::SendMessageW(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
}

}  // namespace

// InsertAddedItems puts in three entries: the two commands and a separator of their own. They go
// right behind the first separator, or to the top where there is none.
TEST(InsertAddedItems, AfterTheFirstSeparatorOrAtTheTop)
{
    struct Case { int separatorAt; UINT expectedPosition; };   // -1: no separator
    // With the separator at 2 the menu is item, item, separator, item, separator. The added
    // entries start behind the first separator, at position 3, and not behind the one at the end.
    const Case cases[] = {{-1, 0}, {0, 1}, {2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "separator at " << c.separatorAt);
        HMENU menu = ::CreatePopupMenu();
        for (int i = 0; i < 4; ++i) {
            if (i == c.separatorAt)
                ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            else
                ::AppendMenuW(menu, MF_STRING, 100 + i, L"shell item");
        }
        if (c.separatorAt >= 0)
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);   // a later separator is not the first
        InsertAddedItems(menu);
        std::vector<MenuItem> items = Items(menu);
        // Four entries and three added ones make 7; the later separator, appended only in the
        // cases that have a first one, makes 8. The check also keeps the indexes below within the
        // vector.
        ASSERT_EQ(c.separatorAt >= 0 ? 8u : 7u, items.size());
        EXPECT_EQ(UINT(ID_SHELL_OPEN_FILE_LOCATION), items[c.expectedPosition].id);
        EXPECT_EQ(L"Open file location", items[c.expectedPosition].text);
        EXPECT_EQ(UINT(ID_SHELL_COPY_FILE_NAME), items[c.expectedPosition + 1].id);
        EXPECT_EQ(L"Copy file name", items[c.expectedPosition + 1].text);
        EXPECT_TRUE(items[c.expectedPosition + 2].separator);
        ::DestroyMenu(menu);
    }
}

// None of the three files is created, so this also shows that the menu for several paths comes up
// without the files being there.
TEST(ShellContextMenu, SeveralFilesShowMenu53)
{
    COwner owner;
    CShellPlatformFake shell;
    std::vector<MenuItem> shown;
    POINT where = {};
    HWND menuOwner = nullptr;
    // The menu is read inside the callback, while it is being tracked; the checks after the call
    // use only the copies.
    shell.onTrackMenu = [&](HMENU menu, POINT at, HWND by) {
        shown = Items(menu);
        where = at;
        menuOwner = by;
        return 0u;   // Escape
    };
    CShellContextMenu menu;
    menu.SetPaths({L"C:\\a.txt", L"C:\\b.txt", L"C:\\c.txt"});
    ContextMenuResult result = menu.ShowContextMenu(owner.Get(), {120, 80});
    // With several files, leaving the menu is S_OK with command 0. With one file the same choice
    // gives S_FALSE, as the tests further down expect.
    EXPECT_EQ(S_OK, result.result);
    EXPECT_EQ(0u, result.command);
    EXPECT_TRUE(result.removed.empty());
    EXPECT_EQ(120, where.x);
    EXPECT_EQ(80, where.y);
    EXPECT_EQ(owner.Get(), menuOwner);
    ASSERT_EQ(5u, shown.size());
    EXPECT_EQ(UINT(ID_FILES_CUT), shown[0].id);
    EXPECT_EQ(L"Cu&t", shown[0].text);
    EXPECT_EQ(UINT(ID_FILES_COPY), shown[1].id);
    EXPECT_EQ(L"&Copy", shown[1].text);
    EXPECT_EQ(UINT(ID_FILES_DELETE), shown[2].id);
    EXPECT_EQ(L"&Delete", shown[2].text);
    EXPECT_TRUE(shown[3].separator);
    EXPECT_EQ(UINT(ID_FILES_PROPERTIES), shown[4].id);
    EXPECT_EQ(L"&Properties", shown[4].text);
    EXPECT_FALSE(menu.IsBusy());
}

// A failed or cancelled deletion still gives S_OK and the delete command. What really happened is
// told only by removed, which has one entry per path in the order of SetPaths.
TEST(ShellContextMenu, SeveralFilesDeleteReportsWhichRowsGo)
{
    CTestTree folder;
    const std::vector<std::wstring> paths = {folder.Path(L"a.txt"), folder.Path(L"b.txt"), folder.Path(L"c.txt")};
    struct Case { const char* name; std::function<int(SHFILEOPSTRUCTW&)> shellDoes; std::vector<bool> removed; };
    const Case cases[] = {
        {"the deletion fails", [](SHFILEOPSTRUCTW&) { return int(ERROR_ACCESS_DENIED); }, {false, false, false}},
        {"the user cancels", [](SHFILEOPSTRUCTW& op) { op.fAnyOperationsAborted = TRUE; return 0; },
         {false, false, false}},
        {"all deleted", [](SHFILEOPSTRUCTW& op) {
             // This case deletes for real. The added flags keep the shell from asking, showing
             // progress or reporting an error, any of which would hold up the test.
             op.fFlags |= FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI;
             return ::SHFileOperationW(&op);
         }, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made again for every case, so that each starts with all three files whatever the one
        // before it did.
        for (const std::wstring& path : paths)
            MakeFile(path);
        CShellPlatformFake shell;
        shell.onTrackMenu = [](HMENU, POINT, HWND) { return UINT(ID_FILES_DELETE); };
        shell.onFileOperation = c.shellDoes;
        CShellContextMenu menu;
        menu.SetPaths(paths);
        ContextMenuResult result = menu.ShowContextMenu(nullptr, {0, 0});
        EXPECT_EQ(S_OK, result.result);
        EXPECT_EQ(UINT(ID_FILES_DELETE), result.command);
        EXPECT_EQ(c.removed, result.removed);
        ASSERT_EQ(1u, shell.operations.size());
        // The three flags are masked out because the last case adds them to the operation itself.
        // What remains must be exactly FOF_ALLOWUNDO, so the menu's delete command asks for the
        // recycle bin and leaves the confirmation to the shell.
        EXPECT_EQ(FILEOP_FLAGS(FOF_ALLOWUNDO), shell.operations[0].flags & ~(FOF_SILENT | FOF_NOCONFIRMATION |
                                                                             FOF_NOERRORUI));
    }
}

// One menu object serves four choices in a row, which also shows that its paths survive a call. No
// command here may start a file operation: even Cut only offers the files to the clipboard and
// leaves them in place.
TEST(ShellContextMenu, SeveralFilesCutCopyAndProperties)
{
    CTestTree folder;
    const std::vector<std::wstring> paths = {folder.Path(L"a.txt"), folder.Path(L"b.txt")};
    for (const std::wstring& path : paths)
        MakeFile(path);
    CShellPlatformFake shell;
    int offered = 0;
    shell.onSetClipboard = [&offered](IDataObject*) { ++offered; return S_OK; };
    CShellContextMenu menu;
    menu.SetPaths(paths);
    // offered and sheets are running totals, since the counter and the fake live through all
    // cases. Cut makes offered 1 and Copy makes it 2, where it stays. The sheet that fails is
    // counted too, so sheets ends at 2.
    struct Case { UINT chosen; HRESULT properties; HRESULT result; int offered; int sheets; };
    const Case cases[] = {
        {ID_FILES_CUT, S_OK, S_OK, 1, 0},
        {ID_FILES_COPY, S_OK, S_OK, 2, 0},
        {ID_FILES_PROPERTIES, S_OK, S_OK, 2, 1},
        {ID_FILES_PROPERTIES, E_NOTIMPL, E_FAIL, 2, 2},   // no sheet: the list beeps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.chosen << " sheet " << c.properties);
        shell.onTrackMenu = [&c](HMENU, POINT, HWND) { return c.chosen; };
        shell.propertiesResult = c.properties;
        ContextMenuResult result = menu.ShowContextMenu(nullptr, {0, 0});
        EXPECT_EQ(c.result, result.result);
        // The chosen command is returned even when carrying it out failed; only result tells the
        // two properties cases apart.
        EXPECT_EQ(c.chosen, result.command);
        EXPECT_TRUE(result.removed.empty());
        EXPECT_EQ(c.offered, offered);
        EXPECT_EQ(c.sheets, shell.propertiesShown);
    }
    EXPECT_TRUE(shell.operations.empty());
    EXPECT_TRUE(Exists(paths[0]) && Exists(paths[1]));
}

// Calls ShowContextMenu again from inside the track callback, as a message handled during the
// menu's own loop could. The inner call must fail before it tracks anything, or the callback would
// call itself without end.
TEST(ShellContextMenu, ASecondMenuWhileOneIsOpenFails)
{
    CShellPlatformFake shell;
    CShellContextMenu menu;
    menu.SetPaths({L"C:\\a.txt", L"C:\\b.txt"});
    // Both start with the value the test does not expect, so a callback that never ran would fail
    // the checks.
    HRESULT inner = S_OK;
    bool busyInside = false;
    shell.onTrackMenu = [&](HMENU, POINT, HWND) {
        busyInside = menu.IsBusy();
        inner = menu.ShowContextMenu(nullptr, {0, 0}).result;
        return 0u;
    };
    EXPECT_EQ(S_OK, menu.ShowContextMenu(nullptr, {0, 0}).result);
    EXPECT_TRUE(busyInside);
    EXPECT_EQ(E_FAIL, inner);
    EXPECT_EQ(1, shell.menusTracked);
    // The refused inner call must not leave the object busy once the outer one has returned.
    EXPECT_FALSE(menu.IsBusy());
}

// The shell decides how many items it puts in and where, so the test looks for the added ones
// instead of expecting fixed positions.
TEST(ShellContextMenu, OneFileGetsTheShellMenuWithTheAddedItems)
{
    CTestTree folder;
    std::wstring path = folder.Path(L"b.txt");
    MakeFile(path);
    COwner owner;
    CShellPlatformFake shell;
    std::vector<MenuItem> shown;
    // Neither 0 nor 1, so that a callback that never ran can't pass for an answer.
    LRESULT hookedAnswer = -1;
    shell.onTrackMenu = [&](HMENU menu, POINT, HWND) {
        shown = Items(menu);
        hookedAnswer = MeasureMenuItem(owner.Get());
        return UINT(ID_SHELL_COPY_FILE_NAME);
    };
    CShellContextMenu menu;
    menu.SetPaths({path});
    ContextMenuResult result = menu.ShowContextMenu(owner.Get(), {10, 10});
    ASSERT_TRUE(SUCCEEDED(result.result)) << std::hex << result.result;
    // The added items are carried out within ShowContextMenu, and the caller gets command 0:
    // nothing is left for it to do.
    EXPECT_EQ(0u, result.command);
    EXPECT_EQ(path, ClipboardText());   // the full path, not the name

    size_t added = 0;
    while (added < shown.size() && shown[added].id != UINT(ID_SHELL_OPEN_FILE_LOCATION))
        ++added;
    // Makes sure that the item was found and that two more entries follow it, as the checks below
    // read shown[added + 1] and shown[added + 2].
    ASSERT_LT(added + 2, shown.size());
    EXPECT_TRUE(added == 0 || shown[added - 1].separator);
    // With the first separator at 2, added is 3 and entries 0 and 1 are checked. Writing i + 1 <
    // added instead of i < added - 1 keeps the unsigned value from wrapping when added is 0.
    for (size_t i = 0; i + 1 < added; ++i)
        EXPECT_FALSE(shown[i].separator) << "the items go after the first separator";
    EXPECT_EQ(UINT(ID_SHELL_COPY_FILE_NAME), shown[added + 1].id);
    EXPECT_TRUE(shown[added + 2].separator);
    EXPECT_GT(shown.size(), 3u) << "the shell's own items";
    // The owner hands menu messages to the shell only while the menu is tracked.
    EXPECT_EQ(1, hookedAnswer);
    EXPECT_EQ(0, MeasureMenuItem(owner.Get()));
}

// Three choices from the same menu object: an added item, a verb of the shell's own, and none. The
// callback is replaced before each call.
TEST(ShellContextMenu, OneFileOpenLocationAndTheShellsOwnVerbs)
{
    CTestTree folder;
    std::wstring path = folder.Path(L"b.txt");
    MakeFile(path);
    CShellPlatformFake shell;
    CShellContextMenu menu;
    menu.SetPaths({path});

    shell.onTrackMenu = [](HMENU, POINT, HWND) { return UINT(ID_SHELL_OPEN_FILE_LOCATION); };
    EXPECT_TRUE(SUCCEEDED(menu.ShowContextMenu(nullptr, {0, 0}).result));
    ASSERT_EQ(1u, shell.executed.size());
    // The folder is opened with its trailing backslash and not the file, so the location command
    // can't start the file itself.
    EXPECT_EQ(folder.Root() + L"\\", shell.executed[0].file);

    // The shell numbers its own items, so the verb is found by its text. This relies on a shell
    // that labels it "&Copy"; any other label would give 0, and the check on the command would
    // fail.
    shell.onTrackMenu = [](HMENU shown, POINT, HWND) { return IdOfText(shown, L"&Copy"); };
    ContextMenuResult copied = menu.ShowContextMenu(nullptr, {0, 0});
    EXPECT_EQ(UINT(ID_FILES_COPY), copied.command) << "the shell's copy verb";
    EXPECT_TRUE(copied.removed.empty());
    EXPECT_TRUE(Exists(path));

    shell.onTrackMenu = [](HMENU, POINT, HWND) { return 0u; };
    ContextMenuResult none = menu.ShowContextMenu(nullptr, {0, 0});
    // S_FALSE is a success code, so a caller that tests only FAILED doesn't take a menu left
    // without a choice for an error.
    EXPECT_EQ(S_FALSE, none.result);
    EXPECT_EQ(0u, none.command);
    EXPECT_TRUE(Exists(path));
}

// Two ways to get no menu. A file that isn't there is a failure, while a name the shell would take
// for a device is refused with a warning and S_FALSE, although the file exists.
TEST(ShellContextMenu, OneFileWithoutAShellMenuFailsOrIsRefused)
{
    CTestTree folder;
    CShellPlatformFake shell;
    CShellContextMenu menu;
    menu.SetPaths({folder.Path(L"missing.txt")});
    EXPECT_TRUE(FAILED(menu.ShowContextMenu(nullptr, {0, 0}).result));   // the list beeps
    EXPECT_EQ(0, shell.menusTracked);

    MakeFile(folder.Path(L"con.h"));
    menu.Reset();
    menu.SetPaths({folder.Path(L"con.h")});
    ContextMenuResult refused = menu.ShowContextMenu(nullptr, {0, 0});
    EXPECT_EQ(S_FALSE, refused.result);
    // The fake is shared by both calls, so this is the total: one warning, for the refused name.
    EXPECT_EQ(1u, shell.warnings.size());
    EXPECT_EQ(0, shell.menusTracked);
    EXPECT_TRUE(Exists(folder.Path(L"con.h")));
}

// Here the platform's own TrackPopupMenu runs and the keys are posted to the real menu window. The
// rest of the shell stays faked, so the clipboard is only counted.
TEST(ShellContextMenu, ThePlatformMenusAreTrackedAndAnswerTheKeys)
{
    CTestTree folder;
    std::wstring path = folder.Path(L"b.txt");
    MakeFile(path);
    COwner owner;
    ::ShowWindow(owner.Get(), SW_SHOWNOACTIVATE);
    CShellPlatformFake shell;
    // Has to come after the fake is constructed, because it replaces one call in the platform the
    // fake has put in place.
    GetShellPlatform().trackMenu = PlatformShellCalls().trackMenu;
    int offered = 0;
    shell.onSetClipboard = [&offered](IDataObject*) { ++offered; return S_OK; };
    CShellContextMenu menu;

    // Several files: the second item, Copy, chosen with the keyboard.
    menu.SetPaths({path, folder.Path(L"c.txt")});
    {
        // The driver must exist before ShowContextMenu, which doesn't return until the menu
        // closes. Without the keys the test would hang there.
        CModalDriver driver(ModalKind::Menu, owner.Get(), [](HWND shown) {
            // Nothing is selected when the menu opens, so the first Down goes to Cut and the
            // second to Copy, which Return then chooses.
            for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN})
                ::PostMessageW(shown, WM_KEYDOWN, key, 0);
        });
        ContextMenuResult result = menu.ShowContextMenu(owner.Get(), {20, 20});
        EXPECT_TRUE(driver.Result());
        EXPECT_EQ(UINT(ID_FILES_COPY), result.command);
        EXPECT_EQ(1, offered);
    }
    // One file: the shell's menu, left with Escape; its hook goes with it.
    menu.Reset();
    menu.SetPaths({path});
    {
        CModalDriver driver(ModalKind::Menu, owner.Get(), [](HWND shown) {
            ::PostMessageW(shown, WM_KEYDOWN, VK_ESCAPE, 0);
        });
        ContextMenuResult result = menu.ShowContextMenu(owner.Get(), {20, 20});
        EXPECT_TRUE(driver.Result());
        EXPECT_EQ(S_FALSE, result.result);
        EXPECT_EQ(0u, result.command);
    }
    EXPECT_EQ(0, MeasureMenuItem(owner.Get()));
    EXPECT_TRUE(Exists(path));
}

namespace {

// The caller's own items stand above everything else, with a separator below them, in both kinds
// of menu. Choosing one only returns its id; the files are left alone.
TEST(ShellContextMenu, OwnItemsComeFirstAndAreReturnedNotCarriedOut)
{
    CTestTree folder;
    std::vector<std::wstring> paths = {folder.Path(L"a.txt"), folder.Path(L"b.txt")};
    for (const std::wstring& path : paths)
        MakeFile(path);
    struct Case { const char* name; size_t files; bool enabled; UINT expected; };
    const Case cases[] = {
        {"one file, the shell's menu", 1, true, ID_EDIT_REPLACE_SELECTED},
        {"several files, menu 53", 2, true, ID_EDIT_REPLACE_SELECTED},
        {"a greyed item chosen all the same is not reported", 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CShellPlatformFake shell;
        CShellContextMenu menu;
        // Takes the first one or two paths, which decides between the shell's menu and menu 53.
        menu.SetPaths(std::vector<std::wstring>(paths.begin(), paths.begin() + static_cast<long>(c.files)));
        menu.SetOwnItems({{ID_EDIT_REPLACE_SELECTED, L"Replace in selected files", c.enabled}});
        std::vector<MenuItem> shown;
        shell.onTrackMenu = [&](HMENU popup, POINT, HWND) {
            shown = Items(popup);
            // Returned even for the greyed item, which a real menu would not let the user choose.
            // ShowContextMenu must check the state itself and report 0.
            return UINT(ID_EDIT_REPLACE_SELECTED);
        };
        ContextMenuResult result = menu.ShowContextMenu(nullptr, {0, 0});
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(UINT(ID_EDIT_REPLACE_SELECTED), shown[0].id);
        EXPECT_EQ(L"Replace in selected files", shown[0].text);
        EXPECT_TRUE(shown[1].separator);
        EXPECT_EQ(c.expected, result.command);
        for (const std::wstring& path : paths)
            EXPECT_TRUE(Exists(path));
    }
}

}  // namespace

// One result with a path too long for the shell: the program's own menu,
// the list's items on top; a deletion the platform refuses is told with
// its reason, and the row stays.
TEST(ShellContextMenu, ALongPathGetsTheOwnMenuAndAFailedDeleteIsTold)
{
    CTestTree folder;
    // Deep enough to be past MAX_PATH, so that the menu for one long path is used in place of the
    // shell's.
    std::wstring deep = MakeDeepFolder(folder.Root(), 300);
    MakeFile(deep + L"\\inside.txt");
    CShellPlatformFake shell;
    std::vector<MenuItem> shown;
    shell.onTrackMenu = [&](HMENU menu, POINT, HWND) {
        shown = Items(menu);
        return UINT(ID_FILES_DELETE);
    };
    std::vector<std::wstring> told;
    // Every box is answered with Yes and its text kept, so no real message box waits for a user.
    SetMessageBoxSeam([&](HWND, const std::wstring& text, UINT) {
        told.push_back(text);
        return IDYES;
    });
    CShellContextMenu menu;
    menu.SetOwnItems({{40001, L"Replace in selected files", true}});
    menu.SetPaths({deep});   // a folder that holds a file: it cannot go
    ContextMenuResult result = menu.ShowContextMenu(nullptr, {0, 0});
    // Taken out before the first ASSERT, which returns from the test when it fails. The lambda
    // refers to told and must not stay installed after told is gone.
    SetMessageBoxSeam(nullptr);
    // One item of the caller's, a separator, the two added items, another separator and Delete
    // make six.
    ASSERT_EQ(6u, shown.size());
    EXPECT_EQ(L"Replace in selected files", shown[0].text);
    EXPECT_TRUE(shown[1].separator);
    EXPECT_EQ(UINT(ID_SHELL_OPEN_FILE_LOCATION), shown[2].id);
    EXPECT_EQ(UINT(ID_SHELL_COPY_FILE_NAME), shown[3].id);
    EXPECT_TRUE(shown[4].separator);
    EXPECT_EQ(UINT(ID_FILES_DELETE), shown[5].id);
    EXPECT_EQ(UINT(ID_FILES_DELETE), result.command);
    EXPECT_EQ(std::vector<bool>{false}, result.removed);
    // Two boxes come up: the first is answered with Yes, and the second tells of the failure.
    // Finding the text at 0 means that the message begins with the quoted path.
    ASSERT_EQ(2u, told.size());
    EXPECT_EQ(0u, told[1].find(L"\"" + deep + L"\" could not be deleted: ")) << testing::PrintToString(told[1]);
    EXPECT_TRUE(Exists(deep + L"\\inside.txt"));
    EXPECT_EQ(0u, shell.warnings.size());
}
