// The folder and file-name list dialogs, driven in their own modal loops:
// filled one entry per line, joined on OK, kept on Cancel, Browse at the
// caret, and lines of any length.
#include "ModalDriver.h"

#include "page/SelectFileNamesDialog.h"
#include "page/SelectFoldersDialog.h"
#include "resources/ControlIds.h"

#include <gtest/gtest.h>

namespace {

// The buffer holds one character more than the reported length, for the terminating null that
// GetWindowTextW writes. That length may be larger than the text, so the string is cut to the
// count really copied.
std::wstring BoxText(HWND dialog, int id)
{
    HWND box = ::GetDlgItem(dialog, id);
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(box)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
    return text;
}

void Press(HWND dialog, int id)
{
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

}  // namespace

// The excluded folder stands between two included ones in the input, so the expected result also
// proves the regrouping: C:\a;-C:\b;D:\c comes back as C:\a;D:\c;-C:\b.
TEST(SelectFoldersDialog, ShowsOneFolderPerLineAndJoinsIncludedFirst)
{
    std::wstring include;
    std::wstring exclude;
    std::wstring result = L"unchanged";
    // The driver has to exist before DoModal, which does not return until the dialog closes. The
    // boxes are read into locals inside the callback, while the dialog's windows still exist.
    CModalDriver driver(ModalKind::Dialog, nullptr, [&](HWND dialog) {
        include = BoxText(dialog, IDC_LIST_INCLUDE);
        exclude = BoxText(dialog, IDC_LIST_EXCLUDE);
        Press(dialog, IDOK);
    });
    CSelectFoldersDialog dialog(SplitFolderLists(L"C:\\a;-C:\\b;D:\\c"), result);
    EXPECT_EQ(IDOK, dialog.DoModal(nullptr));
    ASSERT_TRUE(driver.Result());
    EXPECT_EQ(L"C:\\a\r\nD:\\c\r\n", include);
    EXPECT_EQ(L"C:\\b\r\n", exclude);
    EXPECT_EQ(L"C:\\a;D:\\c;-C:\\b", result);
}

TEST(SelectFoldersDialog, CancelKeepsTheResultAsItWas)
{
    // A text no folder list would give: the include box is edited before Cancel, so writing the
    // result on that path would show.
    std::wstring result = L"unchanged";
    CModalDriver driver(ModalKind::Dialog, nullptr, [&](HWND dialog) {
        ::SetDlgItemTextW(dialog, IDC_LIST_INCLUDE, L"E:\\other\r\n");
        Press(dialog, IDCANCEL);
    });
    CSelectFoldersDialog dialog(SplitFolderLists(L"C:\\a"), result);
    EXPECT_EQ(IDCANCEL, dialog.DoModal(nullptr));
    ASSERT_TRUE(driver.Result());
    EXPECT_EQ(L"unchanged", result);
}

TEST(SelectFoldersDialog, LongFoldersAreReadWhole)
{
    // 3 + 300 + 4 = 307 characters, more than MAX_PATH (260), so a box read through a buffer of
    // that size would lose the end. The exclude box also gets an empty line before and after the
    // folder, and neither may reach the result.
    std::wstring longFolder = L"C:\\" + std::wstring(300, L'd') + L"\\end";
    std::wstring result;
    CModalDriver driver(ModalKind::Dialog, nullptr, [&](HWND dialog) {
        ::SetDlgItemTextW(dialog, IDC_LIST_EXCLUDE, (L"\r\n" + longFolder + L"\r\n\r\n").c_str());
        Press(dialog, IDOK);
    });
    CSelectFoldersDialog dialog(SplitFolderLists(longFolder), result);
    EXPECT_EQ(IDOK, dialog.DoModal(nullptr));
    ASSERT_TRUE(driver.Result());
    EXPECT_EQ(longFolder + L";-" + longFolder, result);
}

TEST(SelectFoldersDialog, BrowseInsertsTheFolderAndALineBreakAtTheCaret)
{
    std::wstring include;
    std::wstring result;
    CSelectFoldersDialog dialog(SplitFolderLists(L"C:\\a;C:\\c"), result);
    // The picker answers C:\b only when it is given no initial folder. Any other start puts
    // "preselected?" into the box, and the comparisons below fail.
    dialog.SetFolderPicker([](HWND, const std::wstring& initial, std::wstring& chosen) {
        chosen = initial.empty() ? L"C:\\b" : L"preselected?";
        return true;
    });
    CModalDriver driver(ModalKind::Dialog, nullptr, [&](HWND window) {
        HWND box = ::GetDlgItem(window, IDC_LIST_INCLUDE);
        // The second line starts at 6, after the four characters of C:\a and its line break. An
        // empty selection there is a bare caret, so Browse has to insert before C:\c and replace
        // nothing.
        LRESULT secondLine = ::SendMessageW(box, EM_LINEINDEX, 1, 0);
        ::SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(secondLine), secondLine);
        Press(window, IDC_BROWSE_INCLUDE);
        include = BoxText(window, IDC_LIST_INCLUDE);
        // This box starts empty, as the input excludes nothing. The folder picked here comes back
        // as -C:\b.
        Press(window, IDC_BROWSE_EXCLUDE);
        Press(window, IDOK);
    });
    EXPECT_EQ(IDOK, dialog.DoModal(nullptr));
    ASSERT_TRUE(driver.Result());
    EXPECT_EQ(L"C:\\a\r\nC:\\b\r\nC:\\c\r\n", include);
    EXPECT_EQ(L"C:\\a;C:\\b;C:\\c;-C:\\b", result);
}

TEST(SelectFileNamesDialog, MasksWithDashesComeBackAsTheyWere)
{
    std::wstring include;
    std::wstring exclude;
    std::wstring result;
    CModalDriver driver(ModalKind::Dialog, nullptr, [&](HWND dialog) {
        include = BoxText(dialog, IDC_LIST_INCLUDE);
        exclude = BoxText(dialog, IDC_LIST_EXCLUDE);
        // A mask typed with a dash of its own.
        ::SendDlgItemMessageW(dialog, IDC_LIST_INCLUDE, EM_REPLACESEL, TRUE,
                              reinterpret_cast<LPARAM>(L"-notes.txt\r\n"));
        Press(dialog, IDOK);
    });
    CSelectFileNamesDialog dialog(SplitMaskLists(L"*.txt;-*.bak"), result);
    EXPECT_EQ(IDOK, dialog.DoModal(nullptr));
    ASSERT_TRUE(driver.Result());
    EXPECT_EQ(L"*.txt\r\n", include);
    EXPECT_EQ(L"*.bak\r\n", exclude);
    EXPECT_EQ(L"*.txt;--notes.txt;-*.bak", result);
    // Splitting the result again must give the typed mask back: the include -notes.txt is written
    // as --notes.txt, where a single dash would make it an exclusion of notes.txt.
    NameLists back = SplitMaskLists(result);
    EXPECT_EQ((std::vector<std::wstring>{L"*.txt", L"-notes.txt"}), back.include);
}
