// Opening, deleting and the properties sheet: what the program asks of the
// shell, and what the lists are told afterwards.
#include "ShellPlatformFake.h"
#include "ShellTestFolder.h"
#include "TestTree.h"
#include "shell/ShellOperations.h"
#include "shell/ShellPath.h"

#include <gtest/gtest.h>

namespace {

// pFrom holds several paths, each ended by a null, with one more null at the end. Read as an
// ordinary string it stops at the first null, so only the first file is deleted before the failure
// is returned.
int DeleteFirstThenFail(SHFILEOPSTRUCTW& operation)
{
    ::DeleteFileW(ShellLongPathForm(operation.pFrom).c_str());
    return ERROR_ACCESS_DENIED;
}

}  // namespace

// Follows ShellExecute's convention that a result above 32 means success. Only the two answers
// that mean no usable association lead to a second call, which runs the Open With dialog through
// rundll32; its result then decides.
TEST(ShellOpen, DefaultVerbThenOpenWithWhenNoAssociation)
{
    // results are the answers to the calls in turn, and calls is how many are expected. For
    // {SE_ERR_NOASSOC, 42} the first call fails, the second succeeds, and the file counts as
    // opened.
    struct Case { std::vector<INT_PTR> results; bool opened; size_t calls; };
    const Case cases[] = {
        {{42}, true, 1},
        {{SE_ERR_NOASSOC, 42}, true, 2},
        {{SE_ERR_ASSOCINCOMPLETE, 42}, true, 2},
        {{SE_ERR_NOASSOC, SE_ERR_ACCESSDENIED}, false, 2},
        {{SE_ERR_FNF}, false, 1},        // any other failure: no Open With
        {{32}, false, 1},                // 32 and below are failures
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first result " << c.results[0]);
        CShellPlatformFake shell;
        shell.executeResults = c.results;
        EXPECT_EQ(c.opened, ShellOpen(nullptr, L"C:\\a b\\c.xyz"));
        ASSERT_EQ(c.calls, shell.executed.size());
        EXPECT_EQ(L"", shell.executed[0].verb);
        EXPECT_EQ(L"C:\\a b\\c.xyz", shell.executed[0].file);
        if (c.calls == 2) {
            EXPECT_EQ(L"open", shell.executed[1].verb);
            EXPECT_EQ(L"rundll32.exe", shell.executed[1].file);
            // The path goes in without quotes although it holds a space.
            EXPECT_EQ(L"shell32.dll,OpenAs_RunDLL C:\\a b\\c.xyz", shell.executed[1].parameters);
        }
    }
}

// With an answer set for the dialog, it is asked instead of rundll32. Cancelling counts as opened,
// since the user has seen the dialog and made a choice; any other failure gives false and a
// warning that names the file.
TEST(ShellOpen, WithoutAnAssociationTheOpenWithDialogOrAWordThatTheSystemHasNone)
{
    struct Case { const char* name; HRESULT dialog; bool opened; bool warned; };
    const Case cases[] = {
        {"a program chosen", S_OK, true, false},
        {"the dialog cancelled", HRESULT_FROM_WIN32(ERROR_CANCELLED), true, false},
        {"no dialog to show (Wine)", E_NOTIMPL, false, true},
        {"the dialog failed", E_FAIL, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CShellPlatformFake shell;
        shell.executeResults = {SE_ERR_NOASSOC};
        shell.openWithResult = c.dialog;
        EXPECT_EQ(c.opened, ShellOpen(nullptr, L"C:\\a b\\c.zzq"));
        EXPECT_EQ(std::vector<std::wstring>{L"C:\\a b\\c.zzq"}, shell.openedWith);
        EXPECT_EQ(1u, shell.executed.size());   // no rundll32 where the dialog exists
        ASSERT_EQ(c.warned ? 1u : 0u, shell.warnings.size());
        if (c.warned) {
            EXPECT_NE(std::wstring::npos, shell.warnings[0].find(L"C:\\a b\\c.zzq"));
        }
    }
}

// Both return false without asking the shell. The empty path does so silently, while the device
// name brings a warning.
TEST(ShellOpen, EmptyOrDeviceNamedPathsStartNothing)
{
    CShellPlatformFake shell;
    CTestTree folder;
    MakeFile(folder.Path(L"aux.c"));
    // Checked first, while the list of warnings can still be seen to be empty.
    EXPECT_FALSE(ShellOpen(nullptr, L""));
    EXPECT_TRUE(shell.warnings.empty());
    EXPECT_FALSE(ShellOpen(nullptr, folder.Path(L"aux.c")));
    EXPECT_EQ(1u, shell.warnings.size());
    EXPECT_TRUE(shell.executed.empty());
}

TEST(ShellOpen, FileLocationIsTheFolderWithItsBackslash)
{
    CShellPlatformFake shell;
    EXPECT_TRUE(OpenFileLocation(nullptr, L"C:\\a\\b.txt"));
    // A path without a folder part gives false and starts nothing, so the count below stays at 1.
    EXPECT_FALSE(OpenFileLocation(nullptr, L"b.txt"));
    ASSERT_EQ(1u, shell.executed.size());
    EXPECT_EQ(L"C:\\a\\", shell.executed[0].file);
}

// The flags are compared whole, so an extra one fails the test as well. The silent mode also
// passes no owner window.
TEST(DeleteFiles, EachModeAsksTheShellWithItsOwnFlags)
{
    struct Case { DeleteMode mode; FILEOP_FLAGS flags; bool owned; };
    const Case cases[] = {
        {DeleteMode::ToRecycleBin, FOF_ALLOWUNDO, true},   // the shell confirms, the files can come back
        {DeleteMode::Permanently, 0, true},                // the shell confirms
        {DeleteMode::Silently, FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR | FOF_NOERRORUI, false},
    };
    HWND owner = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode));
        CShellPlatformFake shell;
        DeleteFiles(owner, {L"C:\\a.txt", L"C:\\b c\\d.txt"}, c.mode);
        ASSERT_EQ(1u, shell.operations.size());
        EXPECT_EQ(UINT(FO_DELETE), shell.operations[0].function);
        EXPECT_EQ(c.flags, shell.operations[0].flags);
        EXPECT_EQ(c.owned ? owner : nullptr, shell.operations[0].owner);
        // The paths are 8 and 12 characters, each with its null, and a last null ends the list: 9
        // + 13 + 1 = 23. The length has to be given because the string would otherwise end at the
        // first null.
        EXPECT_EQ(std::wstring(L"C:\\a.txt\0C:\\b c\\d.txt\0\0", 23), shell.operations[0].from);
    }
    ::DestroyWindow(owner);
}

// The two parts of the result are independent: succeeded speaks for the whole operation, removed
// for each path. When the first file goes and the shell then fails, the result is false with
// {true, false}, so the list drops just the row whose file is gone.
TEST(DeleteFiles, RowsGoOnlyForFilesThatAreGone)
{
    CTestTree folder;
    const std::vector<std::wstring> paths = {folder.Path(L"one.txt"), folder.Path(L"two.txt")};
    struct Case {
        const char* name;
        std::function<int(SHFILEOPSTRUCTW&)> shellDoes;
        bool succeeded;
        std::vector<bool> removed;
    };
    const Case cases[] = {
        {"the shell reports failure", [](SHFILEOPSTRUCTW&) { return int(ERROR_ACCESS_DENIED); }, false, {false, false}},
        {"the user cancels", [](SHFILEOPSTRUCTW& op) { op.fAnyOperationsAborted = TRUE; return 0; }, false,
         {false, false}},
        {"the first is deleted, then a failure", DeleteFirstThenFail, false, {true, false}},
        {"the platform's own silent deletion", [](SHFILEOPSTRUCTW& op) { return ::SHFileOperationW(&op); }, true,
         {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The third case leaves only the second file behind, so both are made again before the
        // next one.
        for (const std::wstring& path : paths)
            MakeFile(path);
        CShellPlatformFake shell;
        shell.onFileOperation = c.shellDoes;
        // The case that really deletes must run silently, as the platform would otherwise stop to
        // ask the user. The others never reach the platform's deletion, so they can use the
        // recycle bin mode.
        DeleteMode mode = c.succeeded ? DeleteMode::Silently : DeleteMode::ToRecycleBin;
        DeleteResult result = DeleteFiles(nullptr, paths, mode);
        EXPECT_EQ(c.succeeded, result.succeeded);
        EXPECT_EQ(c.removed, result.removed);
        for (size_t i = 0; i < paths.size(); ++i)
            EXPECT_EQ(!c.removed[i], Exists(paths[i])) << "path " << i;
    }
}

// One refused path stops the whole call: plain.c could have been deleted but stays too. removed
// still has an entry for each path.
TEST(DeleteFiles, DeviceNamedFileRefusedWithoutAskingTheShell)
{
    CTestTree folder;
    MakeFile(folder.Path(L"aux.c"));
    MakeFile(folder.Path(L"plain.c"));
    CShellPlatformFake shell;
    DeleteResult result = DeleteFiles(nullptr, {folder.Path(L"plain.c"), folder.Path(L"aux.c")},
                                      DeleteMode::ToRecycleBin);
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ((std::vector<bool>{false, false}), result.removed);
    EXPECT_TRUE(shell.operations.empty());
    EXPECT_EQ(1u, shell.warnings.size());
    EXPECT_TRUE(Exists(folder.Path(L"aux.c")));
    EXPECT_TRUE(Exists(folder.Path(L"plain.c")));
}

// The shell is handed a path below MAX_PATH, yet the result is about the long one the caller gave.
TEST(DeleteFiles, LongPathDeletedThroughItsShortForm)
{
    CTestTree folder;
    std::wstring file = MakeDeepFolder(folder.Root(), 300) + L"\\deep file.txt";
    MakeFile(file);
    // A second file in the same folder shows that the short form names just the one file and not
    // its surroundings.
    std::wstring neighbour = file.substr(0, file.find_last_of(L'\\')) + L"\\neighbour.txt";
    MakeFile(neighbour);
    CShellPlatformFake shell;
    shell.onFileOperation = [](SHFILEOPSTRUCTW& op) { return ::SHFileOperationW(&op); };
    DeleteResult result = DeleteFiles(nullptr, {file}, DeleteMode::Silently);
    ASSERT_EQ(1u, shell.operations.size());
    // from includes the nulls that end the list, so the path itself is shorter still.
    EXPECT_LT(shell.operations[0].from.size(), size_t(MAX_PATH));
    EXPECT_TRUE(result.succeeded);
    EXPECT_EQ(std::vector<bool>{true}, result.removed);
    EXPECT_FALSE(Exists(file));
    EXPECT_TRUE(Exists(neighbour));
}

// Two files share one sheet, so the shell is asked once, and the function returns true only for a
// sheet that came up.
TEST(ShowFileProperties, ResultFollowsTheShellSheet)
{
    CTestTree folder;
    MakeFile(folder.Path(L"a.txt"));
    MakeFile(folder.Path(L"b.txt"));
    for (HRESULT sheet : {S_OK, E_FAIL}) {
        SCOPED_TRACE(testing::Message() << "sheet result " << sheet);
        CShellPlatformFake shell;
        shell.propertiesResult = sheet;
        EXPECT_EQ(sheet == S_OK, ShowFileProperties(nullptr, {folder.Path(L"a.txt"), folder.Path(L"b.txt")}));
        EXPECT_EQ(1, shell.propertiesShown);
    }
}

// An empty list gives false without a word. The device name brings the single warning, and neither
// reaches the shell.
TEST(ShowFileProperties, NoSheetForNothingOrARefusedPath)
{
    CTestTree folder;
    MakeFile(folder.Path(L"nul.txt"));
    CShellPlatformFake shell;
    EXPECT_FALSE(ShowFileProperties(nullptr, {}));
    EXPECT_FALSE(ShowFileProperties(nullptr, {folder.Path(L"nul.txt")}));
    EXPECT_EQ(0, shell.propertiesShown);
    EXPECT_EQ(1u, shell.warnings.size());
}

TEST(ShowFileProperties, ASheetThatDoesNotComeIsExplained)
{
    CTestTree folder;
    MakeFile(folder.Path(L"a.txt"));
    MakeFile(folder.Path(L"b.txt"));
    // A fresh fake for each result keeps the counts apart: none for a sheet that came up, one for
    // a sheet that did not.
    for (HRESULT sheet : {S_OK, E_NOTIMPL}) {
        SCOPED_TRACE(testing::Message() << "sheet result " << sheet);
        CShellPlatformFake shell;
        shell.propertiesResult = sheet;
        ShowFileProperties(nullptr, {folder.Path(L"a.txt"), folder.Path(L"b.txt")});
        EXPECT_EQ(sheet == S_OK ? 0u : 1u, shell.warnings.size());
    }
}

TEST(ShowFileProperties, ThePlatformSheetFailingGivesFalse)
{
    // Wine has no multi-file properties sheet: the list is told so and beeps,
    // and the user reads why (the warning taken here instead of shown).
    ShellPlatform calls = PlatformShellCalls();
    std::vector<std::wstring> warnings;
    calls.warn = [&](HWND, const std::wstring& text) { warnings.push_back(text); };
    // All calls but warn are the platform's own, so the expected false comes from the real sheet.
    // warnings is declared before the scope and so outlives it, as the lambda writes to it.
    CShellPlatformScope scope(calls);
    CTestTree folder;
    MakeFile(folder.Path(L"a.txt"));
    EXPECT_FALSE(ShowFileProperties(nullptr, {folder.Path(L"a.txt")}));
    EXPECT_EQ(1u, warnings.size());
}

TEST(CopyTextToClipboard, PutsTheWholeText)
{
    // An ASSERT, because after a failed copy the clipboard could still hold an older text and the
    // comparison would mean nothing.
    ASSERT_TRUE(CopyTextToClipboard(nullptr, L"C:\\a\\b.txt"));
    EXPECT_EQ(L"C:\\a\\b.txt", ClipboardText());
}
