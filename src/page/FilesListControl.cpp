/*
 * Feeds an owner-data list view from records held in m_rows: the control asks for text and icons
 * through notifications, and the answers are built from the record behind the row. New records go
 * into m_rows first, then the control learns the row count, at once or by a timer. m_columns
 * mirrors the header position by position and turns a column index into a kind of cell, so both
 * change together. The columns are built when the first record enters an empty list, and their
 * widths are fitted again the first time the rows outgrow a page.
 */
#include "page/FilesListControl.h"

#include "framework/Application.h"
#include "framework/Dpi.h"
#include "framework/ResourceString.h"
#include "page/ResultText.h"
#include "resources/StringIds.h"

#include <algorithm>
#include <cwchar>

namespace {

// Cuts the text to the list view's own buffer. cchTextMax counts the terminator, so a buffer of
// 260 takes at most 259 characters and the zero.
void CopyCellText(const std::wstring& text, LVITEMW& item)
{
    if (!item.pszText || item.cchTextMax <= 0)
        return;
    const size_t room = static_cast<size_t>(item.cchTextMax) - 1;
    const size_t length = std::min(text.size(), room);
    std::wmemcpy(item.pszText, text.c_str(), length);
    item.pszText[length] = L'\0';
}

// A kind without text, such as the None that GetColumnKind gives for an index out of range, yields
// an empty cell.
std::wstring CellText(const FileFindResult& record, ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::FileName: return record.name;
    case ColumnKind::FolderPath: return record.folder;
    case ColumnKind::Size: return FormatSizeText(record.size);
    case ColumnKind::Modified: return FormatModifiedDate(record.modified);
    case ColumnKind::Type: return TypeKeyOf(record);
    case ColumnKind::Replaces: return FormatReplaces(record.replace_count);
    case ColumnKind::Reason: return FormatReason(record.kind, record.reason);
    default: return std::wstring();
    }
}

int SumOfDefaultWidths(const std::vector<ColumnKind>& columns)
{
    int sum = 0;
    for (ColumnKind kind : columns)
        sum += InfoOf(kind).defaultWidth;
    return sum;
}

}  // namespace

CFilesListControl::CFilesListControl(bool offersReplaces) : m_offersReplaces(offersReplaces) {}

CFilesListControl::~CFilesListControl() = default;

// The image list can exist before the window does, if SetDpi was called first. It is then only
// handed to the new control; otherwise SetDpi makes one for the window's DPI.
bool CFilesListControl::Create(HWND parent, const RECT& rect)
{
    // The list shares the image list it is given: this object owns it.
    const DWORD style = WS_CHILD | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDATA |
                        LVS_SHAREIMAGELISTS;
    HWND hwnd = ::CreateWindowExW(0, WC_LISTVIEWW, L"FileListView", style, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                                  GetApp().GetInstance(), nullptr);
    if (!hwnd)
        return false;
    Attach(hwnd, true);
    const DWORD extended = LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT;
    SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
    if (!m_images.IsValid())
        SetDpi(WindowDpi(hwnd));
    else
        SendMessage(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(m_images.Get()));
    return true;
}

void CFilesListControl::SetDpi(UINT dpi)
{
    // kSmallIconSize holds for 96 DPI. Two DPIs that round to the same pixel size keep the present
    // list and its cached icons.
    const int size = ScaleForDpi(kSmallIconSize, dpi);
    if (m_images.IsValid() && size == m_iconSize)
        return;
    // The new list is in place before the old one goes; the icons come
    // again, type by type, as rows are drawn.
    CImageListHandle images(ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 0, 0));
    auto icons = std::make_unique<CIconCache>(images.Get(), size > kSmallIconSize);
    if (m_hwnd)
        SendMessage(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images.Get()));
    // The cache was built on the handle of its image list, so the old cache goes before the old
    // list. Assigning m_images frees that list, which the control has already stopped using by
    // then.
    m_icons = std::move(icons);
    m_images = std::move(images);
    m_iconSize = size;
    if (m_hwnd)
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
}

void CFilesListControl::AddResult(std::unique_ptr<FileFindResult> record)
{
    FileFindResults batch;
    batch.push_back(std::move(record));
    AddResults(std::move(batch));
}

// Takes ownership of the records. The selection is saved as record pointers, not rows, because
// rows shift while the records stay at their address when their unique_ptr is moved.
void CFilesListControl::AddResults(FileFindResults batch)
{
    if (batch.empty())
        return;
    // A folder goes in front of the files: rows shown below it move down, and
    // the selection, which the list view keeps by row, has to move with them.
    const int filesBefore = m_rows.RowCount() - m_rows.FolderRowCount();
    bool foldersAhead = false;
    // Only files already shown can be pushed down. With 2 folders and 5 files, a new folder takes
    // row 2 and the first file moves from row 2 to 3; with folders alone, nothing moves.
    for (const auto& record : batch)
        foldersAhead = foldersAhead || (record->is_folder && filesBefore > 0);
    std::vector<const FileFindResult*> selected;
    const FileFindResult* focused = nullptr;
    if (foldersAhead && GetSelectedCount() > 0) {
        selected = SelectedRecords();
        focused = m_rows.At(static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)));
    }
    for (auto& record : batch) {
        // Only the record that enters an empty list chooses the columns, and it is asked before
        // the move below empties the pointer.
        if (m_rows.RowCount() == 0)
            SetUpColumns(record->replace_count != 0);
        m_rows.Add(std::move(record));
    }
    UpdateRowCount(foldersAhead);
    if (!selected.empty())
        Reselect(selected, focused);
    FitOnceWhenFull();
}

// Changes the record in place and does not sort again, so the row keeps its position even in a
// list sorted by size or date. The search is linear and stops at the first match.
bool CFilesListControl::UpdateRecord(const FileFindResult& fresh)
{
    const std::wstring path = fresh.FullPath();
    for (const auto& record : m_rows.Records()) {
        // Windows paths: one file whatever the case of its letters.
        if (_wcsicmp(record->FullPath().c_str(), path.c_str()) != 0)
            continue;
        record->size = fresh.size;
        record->modified = fresh.modified;
        record->replace_count = fresh.replace_count;
        record->matches = fresh.matches;
        // A count of zero leaves the Replaces column alone: other rows may still have counts to
        // show in it.
        if (fresh.replace_count != 0)
            SetUpColumns(true);
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return true;
    }
    return false;
}

// The records go first, so that ApplyRowCount sends zero at once and stops a pending timer.
// Resetting m_columnsFitted lets the next fill make room for its scroll bar again.
void CFilesListControl::Clear()
{
    m_rows.Clear();
    ApplyRowCount();
    SendMessage(LVM_DELETEALLITEMS);
    m_columnsFitted = false;
}

// Telling the list view its new row count redraws its scroll bar, which
// costs a few milliseconds under Wine: done for every batch of a search
// that reports a folder every millisecond, it stalls the window for
// seconds. So the count follows at most every kRowCountDelay, and at once
// before anything reads the list view, paints it or acts on its rows.
void CFilesListControl::UpdateRowCount(bool rowsMoved)
{
    // ApplyRowCount tells the control not to repaint the rows it shows, so rows that changed
    // places need this call to be drawn again.
    if (rowsMoved)
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
    if (::GetTickCount64() - m_rowCountShownAt >= kRowCountDelay) {
        // With a delay of 100 ms, a batch 40 ms after the last update starts the timer, and
        // further batches find it pending and add nothing. The count sent later is read from
        // m_rows then, so it covers them all.
        ApplyRowCount();
    } else if (!m_rowCountPending) {
        m_rowCountPending = true;
        ::SetTimer(m_hwnd, kRowCountTimer, kRowCountDelay, nullptr);
    }
}

void CFilesListControl::ApplyRowCount()
{
    if (m_rowCountPending)
        ::KillTimer(m_hwnd, kRowCountTimer);
    m_rowCountPending = false;
    SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(m_rows.RowCount()), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    m_rowCountShownAt = ::GetTickCount64();
}

// Tells which messages depend on the rows and so need the pending count applied first. Painting,
// scrolling, keys and clicks do; plain mouse movement does not, and it comes so often that it
// would defeat the delay.
bool CFilesListControl::NeedsCurrentRowCount(UINT message)
{
    // LVM_SETITEMCOUNT is what ApplyRowCount itself sends, so counting it here would ask for the
    // update from within the update. The number of selected rows does not depend on rows not yet
    // announced.
    if (message >= LVM_FIRST && message < LVM_FIRST + 0x100)
        return message != LVM_SETITEMCOUNT && message != LVM_GETSELECTEDCOUNT;
    if (message >= WM_KEYFIRST && message <= WM_KEYLAST)
        return true;
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
        return message != WM_MOUSEMOVE;
    switch (message) {
    case WM_PAINT:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_CONTEXTMENU:
    case WM_COMMAND:
    case WM_SETFOCUS:
        return true;
    default:
        return false;
    }
}

void CFilesListControl::SetUpColumns(bool withReplaces)
{
    const bool replaces = withReplaces && m_offersReplaces;
    // An empty header means a first fill. m_columns is emptied as well, so that the positions
    // recorded by BuildColumns start from zero.
    if (GetColumnCount() == 0) {
        while (!m_columns.empty())
            RemoveColumn(0);
        BuildColumns(replaces);
        m_replacesShown = replaces;
    } else if (m_replacesShown != replaces) {
        // The Replaces column is inserted and removed at position 2, so a list that offers it must
        // have it there in its BuildColumns too.
        if (replaces)
            InsertColumnOfKind(2, ColumnKind::Replaces);
        else
            RemoveColumn(2);
        m_replacesShown = replaces;
        // The Folder column takes what the column leaves or gives: no gap
        // right of the last column, no horizontal scroll bar.
        RECT client = {};
        ::GetClientRect(m_hwnd, &client);
        FitColumns(client.right);
    }
}

void CFilesListControl::InsertColumns(std::initializer_list<ColumnKind> kinds)
{
    if (GetColumnCount() != 0)
        return;
    for (ColumnKind kind : kinds)
        InsertColumnOfKind(static_cast<int>(m_columns.size()), kind);
    // The client width, not the window's: the border would otherwise push
    // the last column out and show a horizontal scroll bar.
    RECT client = {};
    ::GetClientRect(m_hwnd, &client);
    const auto folder = std::find(m_columns.begin(), m_columns.end(), ColumnKind::FolderPath);
    if (folder != m_columns.end())
        SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(folder - m_columns.begin()),
                    client.right - SumOfDefaultWidths(m_columns));
}

// The flag is kept even while the column is absent: TitleOf reads it when the column is inserted
// later. A column already shown gets its new title here.
void CFilesListControl::SetPreviewCounts(bool preview)
{
    if (m_previewCounts == preview)
        return;
    m_previewCounts = preview;
    const auto at = std::find(m_columns.begin(), m_columns.end(), ColumnKind::Replaces);
    if (at == m_columns.end())
        return;
    std::wstring title = LoadResourceString(TitleOf(ColumnKind::Replaces));
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT;
    // LVCOLUMNW wants a writable buffer, hence a local string, which lives until SendMessage
    // returns.
    column.pszText = title.data();
    SendMessage(LVM_SETCOLUMNW, static_cast<WPARAM>(at - m_columns.begin()), reinterpret_cast<LPARAM>(&column));
}

UINT CFilesListControl::TitleOf(ColumnKind kind) const
{
    if (kind == ColumnKind::Replaces && m_previewCounts)
        return IDS_COLUMN_TO_REPLACE;
    return InfoOf(kind).textId;
}

void CFilesListControl::InsertColumnOfKind(int index, ColumnKind kind)
{
    const ColumnInfo& info = InfoOf(kind);
    // The kind is recorded only once the header has the column. After a failed insertion, an extra
    // entry would shift the kind of every column to its right.
    if (InsertColumn(index, LoadResourceString(TitleOf(kind)), info.defaultWidth, info.format) < 0)
        return;
    m_columns.insert(m_columns.begin() + index, kind);
}

void CFilesListControl::RemoveColumn(int index)
{
    if (index < 0 || index >= static_cast<int>(m_columns.size()))
        return;
    DeleteColumn(index);
    m_columns.erase(m_columns.begin() + index);
}

ColumnKind CFilesListControl::GetColumnKind(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_columns.size()))
        return ColumnKind::None;
    return m_columns[static_cast<size_t>(index)];
}

// Sets every column, so widths the user has dragged return to their defaults.
void CFilesListControl::FitColumns(int width)
{
    if (!GetHeader() || m_columns.empty())
        return;
    const int folderWidth = width - SumOfDefaultWidths(m_columns);
    for (size_t index = 0; index < m_columns.size(); ++index) {
        const ColumnKind kind = m_columns[index];
        SendMessage(LVM_SETCOLUMNWIDTH, index,
                    kind == ColumnKind::FolderPath ? folderWidth : InfoOf(kind).defaultWidth);
    }
}

// The first time the rows overflow the view, a vertical scroll bar appears:
// its width comes out of the Folder column, not out of a horizontal scroll.
void CFilesListControl::FitOnceWhenFull()
{
    // A view of 20 rows per page is left alone at 20 rows and fitted at 21. The flag comes first,
    // so later batches do not query the control.
    if (m_columnsFitted || SendMessage(LVM_GETCOUNTPERPAGE) >= m_rows.RowCount())
        return;
    RECT parent = {};
    RECT window = {};
    ::GetWindowRect(GetParent(), &parent);
    ::GetWindowRect(m_hwnd, &window);
    ::SetWindowPos(m_hwnd, nullptr, 0, 0, parent.right - parent.left - 1, window.bottom - window.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Read after the resize, since the fit needs the client width that results from it.
    RECT client = {};
    ::GetClientRect(m_hwnd, &client);
    FitColumns(client.right);
    m_columnsFitted = true;
}

void CFilesListControl::FillCell(NMLVDISPINFOW& info)
{
    LVITEMW& item = info.item;
    // The control may still ask for a row that m_rows no longer has; the request is then left
    // unanswered.
    const FileFindResult* record = m_rows.At(item.iItem);
    if (!record)
        return;
    if (item.mask & LVIF_TEXT)
        CopyCellText(CellText(*record, GetColumnKind(item.iSubItem)), item);
    // Only the first column carries an icon. It is looked up when asked for, so rows never drawn
    // cost no lookup.
    if ((item.mask & LVIF_IMAGE) && item.iSubItem == 0 && m_icons)
        item.iImage = m_icons->ImageFor(*record);
}

// Typing in the list jumps to the next row whose name starts with the keys.
int CFilesListControl::FindByName(const NMLVFINDITEMW& find) const
{
    if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz)
        return -1;
    const size_t length = std::wcslen(find.lvfi.psz);
    const int count = m_rows.RowCount();
    const int start = find.iStart >= 0 && find.iStart < count ? find.iStart : 0;
    for (int step = 0; step < count; ++step) {
        const int row = (start + step) % count;
        const std::wstring& name = m_rows.At(row)->name;
        const bool partial = (find.lvfi.flags & LVFI_PARTIAL) != 0;
        if (partial ? _wcsnicmp(name.c_str(), find.lvfi.psz, length) == 0
                    : _wcsicmp(name.c_str(), find.lvfi.psz) == 0)
            return row;
    }
    return -1;
}

// True means handled, with result as the answer to the control; false leaves the notification to
// further handling.
bool CFilesListControl::OnReflectedNotify(NMHDR* notify, LRESULT& result)
{
    NMHDR& header = *notify;
    switch (header.code) {
    case LVN_GETDISPINFOW:
        FillCell(reinterpret_cast<NMLVDISPINFOW&>(header));
        result = 0;
        return true;
    case LVN_ODFINDITEMW:
        result = FindByName(reinterpret_cast<NMLVFINDITEMW&>(header));
        return true;
    case LVN_COLUMNCLICK:
        SortByColumn(reinterpret_cast<NMLISTVIEW&>(header).iSubItem);
        result = 0;
        return true;
    case NM_DBLCLK:
        OpenSelected();
        result = 0;
        return true;
    case LVN_ITEMCHANGED: {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        // Reports only a change from unselected to selected, not a move of the focus. A virtual
        // list view uses item -1 for a change to all rows at once, which names no single row.
        if (m_onRowSelected && (change.uChanged & LVIF_STATE) && (change.uNewState & LVIS_SELECTED) &&
            !(change.uOldState & LVIS_SELECTED) && change.iItem >= 0)
            m_onRowSelected(change.iItem);
        return false;
    }
    default:
        return false;
    }
}
