/*
 * Builds the surroundings a results list needs in a test and reads the list back through window
 * messages. A parent window is created first; the list is created inside it and given a shell that
 * performs no file operation, but notes each call and answers from fields the test sets. Records
 * come from the Make functions, with a fixed time. The harness joins these parts: its constructor
 * brings parent, list and shell together, its getters read texts, images and selection from the
 * control, and its destructor drains messages and detaches the list while shell and parent still
 * exist.
 */
#include "ListTestSupport.h"

#include "framework/Application.h"
#include "framework/WindowProcs.h"
#include "resources/CommandIds.h"

#include <commctrl.h>

namespace {

const wchar_t kParentClass[] = L"OrvantaListTestParent";

// The class is registered once for the process. A failed registration leaves the flag false, so
// the next parent tries again.
void RegisterParentClass()
{
    static bool registered = false;
    if (registered)
        return;
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = CommonWindowProc;
    wc.hInstance = GetApp().GetInstance();
    wc.lpszClassName = kParentClass;
    registered = ::RegisterClassW(&wc) != 0;
}

// A constant stamp, so the time column does not change from run to run. The day of week is left 0
// because SystemTimeToFileTime ignores it.
FILETIME SomeTime()
{
    SYSTEMTIME time = {2026, 5, 0, 14, 12, 0, 0, 0};
    FILETIME stamp = {};
    ::SystemTimeToFileTime(&time, &stamp);
    return stamp;
}

}  // namespace

std::unique_ptr<FileFindResult> MakeFile(const std::wstring& folder, const std::wstring& name, int64_t size,
                                         int replaceCount)
{
    auto record = std::make_unique<FileFindResult>();
    record->folder = folder;
    record->name = name;
    record->size = size;
    record->type = ExtensionOf(name);
    record->replace_count = replaceCount;
    record->modified = SomeTime();
    return record;
}

// Built as a file of size -1 and then marked as a folder, so its type is still taken from the
// name.
std::unique_ptr<FileFindResult> MakeFolder(const std::wstring& folder, const std::wstring& name)
{
    auto record = MakeFile(folder, name, -1);
    record->is_folder = true;
    return record;
}

// Has the default size and replacement count of MakeFile; kind and reason are what set it apart.
std::unique_ptr<FileFindResult> MakeFailure(FindResultKind kind, FindReason reason, const std::wstring& name)
{
    auto record = MakeFile(L"C:\\data", name);
    record->kind = kind;
    record->reason = reason;
    return record;
}

// The object goes along as the creation parameter, which is how the window procedure can learn
// which CWindow it serves.
CListParent::CListParent(int width, int height)
{
    RegisterParentClass();
    ::CreateWindowExW(0, kParentClass, L"lists", WS_OVERLAPPEDWINDOW, 0, 0, width, height, nullptr, nullptr,
                      GetApp().GetInstance(), this);
}

CListParent::~CListParent()
{
    if (m_hwnd)
        ::DestroyWindow(m_hwnd);
}

// A list set by the test is returned whatever the number of paths, so it needs one entry for each
// path. Otherwise two paths with succeed set give {true, true}.
std::vector<bool> CRecordingShell::Gone(const std::vector<std::wstring>& paths) const
{
    if (!removed.empty())
        return removed;
    return std::vector<bool>(paths.size(), succeed);
}

// Noted in opened alone: calls and lastPaths keep what the operation before left there.
bool CRecordingShell::Open(HWND owner, const std::wstring& path)
{
    lastOwner = owner;
    opened.push_back(path);
    return succeed;
}

DeleteResult CRecordingShell::Delete(HWND owner, const std::vector<std::wstring>& paths, DeleteMode mode)
{
    lastOwner = owner;
    calls.push_back(mode == DeleteMode::Permanently ? L"delete permanently" : L"delete");
    lastPaths = paths;
    return DeleteResult{succeed, Gone(paths)};
}

bool CRecordingShell::CutToClipboard(HWND owner, const std::vector<std::wstring>& paths)
{
    lastOwner = owner;
    calls.push_back(L"cut");
    lastPaths = paths;
    return succeed;
}

bool CRecordingShell::CopyToClipboard(HWND owner, const std::vector<std::wstring>& paths)
{
    lastOwner = owner;
    calls.push_back(L"copy");
    lastPaths = paths;
    return succeed;
}

bool CRecordingShell::DragOut(HWND owner, const std::vector<std::wstring>& paths)
{
    lastOwner = owner;
    calls.push_back(L"drag");
    lastPaths = paths;
    return succeed;
}

ContextMenuResult CRecordingShell::ShowContextMenu(HWND owner, const std::vector<std::wstring>& paths, POINT at)
{
    lastOwner = owner;
    calls.push_back(L"menu");
    lastPaths = paths;
    menuPoint = at;
    // Works on a copy, so menuResult stays as the test set it for the next menu. With a command
    // other than Delete, its own removed list is passed on untouched.
    ContextMenuResult result = menuResult;
    if (result.command == ID_FILES_DELETE)
        result.removed = Gone(paths);
    return result;
}

#include "ListHarness.h"

// m_parent is declared before the other members, so its window exists by the time the body creates
// the list in it.
CListHarness::CListHarness(CFilesListControl& list, int width, int height, int parentWidth)
    : m_parent(parentWidth, height + 100), m_list(list)
{
    const RECT rect = {0, 0, width, height};
    EXPECT_TRUE(m_list.Create(m_parent.GetHwnd(), rect));
    // Borders make the client area narrower than the window, so the window is widened by the
    // difference: with a client width of 996 for a wanted 1000, it is set to 1004.
    RECT client = {};
    ::GetClientRect(m_list.GetHwnd(), &client);
    ::SetWindowPos(m_list.GetHwnd(), nullptr, 0, 0, width + (width - client.right), height,
                   SWP_NOMOVE | SWP_NOZORDER);
    m_list.SetShell(&m_shell);
    ::ShowWindow(m_parent.GetHwnd(), SW_SHOW);
    ::ShowWindow(m_list.GetHwnd(), SW_SHOW);
}

CListHarness::~CListHarness()
{
    // Painting the shown windows empties the queue; a WM_PAINT left
    // undispatched would come back for ever.
    MSG msg;
    // Limited to 1000 messages, so a window that keeps posting cannot hang the test.
    for (int handled = 0; handled < 1000 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++handled)
        ::DispatchMessageW(&msg);
    // Done in the body, because m_shell and then m_parent are destroyed right after it.
    m_list.Detach();
}

std::vector<ColumnView> CListHarness::Columns() const
{
    std::vector<ColumnView> columns;
    const int count = m_list.GetColumnCount();
    for (int index = 0; index < count; ++index) {
        // Headings longer than 99 characters are cut.
        wchar_t text[100] = {};
        LVCOLUMNW column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = text;
        column.cchTextMax = 100;
        if (!::SendMessageW(List(), LVM_GETCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column)))
            break;
        columns.push_back({text, column.cx});
    }
    return columns;
}

std::vector<std::wstring> CListHarness::ColumnTexts() const
{
    std::vector<std::wstring> texts;
    for (const ColumnView& column : Columns())
        texts.push_back(column.text);
    return texts;
}

std::wstring CListHarness::Cell(int row, int column) const
{
    wchar_t text[600] = {};
    LVITEMW item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 600;
    ::SendMessageW(List(), LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

std::vector<std::wstring> CListHarness::ColumnOfCells(int column) const
{
    std::vector<std::wstring> cells;
    const int count = static_cast<int>(::SendMessageW(List(), LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row)
        cells.push_back(Cell(row, column));
    return cells;
}

// The field starts at -2, so a read that fails does not pass for image 0.
int CListHarness::Image(int row) const
{
    LVITEMW item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    item.iImage = -2;
    ::SendMessageW(List(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return item.iImage;
}

// Replaces the selection: item -1 addresses all rows and clears them first. The selection mark is
// the given row, else the first of rows, else -1: Select({2, 4}) marks row 2.
void CListHarness::Select(const std::vector<int>& rows, int mark)
{
    LVITEMW state = {};
    state.stateMask = LVIS_SELECTED;
    ::SendMessageW(List(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
    state.state = LVIS_SELECTED;
    for (int row : rows)
        ::SendMessageW(List(), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
    ::SendMessageW(List(), LVM_SETSELECTIONMARK, 0, mark >= 0 ? mark : (rows.empty() ? -1 : rows.front()));
}

std::vector<int> CListHarness::Selected() const
{
    std::vector<int> rows;
    // The search begins after the given row, so -1 includes row 0 and the rows come out in
    // ascending order.
    int row = -1;
    while ((row = static_cast<int>(::SendMessageW(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(row),
                                                  LVNI_SELECTED))) != -1)
        rows.push_back(row);
    return rows;
}

void CListHarness::ClickHeader(int column)
{
    HWND header = m_list.GetHeader();
    RECT rect = {};
    ::SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&rect));
    // The middle of the item keeps the press away from the dividers, where it would begin a column
    // resize instead of a click.
    const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    ::SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(header, WM_LBUTTONUP, 0, at);
}

int CListHarness::HeaderFormat(int column) const
{
    HDITEMW item = {};
    item.mask = HDI_FORMAT;
    ::SendMessageW(m_list.GetHeader(), HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
    return item.fmt;
}

POINT CListHarness::RowCentre(int row) const
{
    // LVM_GETITEMRECT takes the wanted part in the left field and overwrites it with the result,
    // in client coordinates of the list.
    RECT rect = {LVIR_LABEL};
    ::SendMessageW(List(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}
