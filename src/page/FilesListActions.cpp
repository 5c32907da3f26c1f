// What a results list does with its rows: sorting, selection, the Edit
// commands, opening, the context menu and dragging out.
#include "page/FilesListControl.h"

#include "page/ResultShell.h"
#include "resources/CommandIds.h"

#include <windowsx.h>

#include <cstdlib>
#include <unordered_map>

LRESULT CFilesListControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A new row count may still be waiting for its timer. Messages that depend on the count have
    // it applied first, so they don't act on the old one.
    if (m_rowCountPending && NeedsCurrentRowCount(message))
        ApplyRowCount();
    switch (message) {
    case WM_TIMER:
        if (wParam != kRowCountTimer)
            break;
        ApplyRowCount();
        return 0;
    case WM_COMMAND:
        if (OnCommand(LOWORD(wParam)))
            return 0;
        break;
    case WM_CONTEXTMENU:
        // The menu needs selected rows, and its keyboard placement needs the selection mark;
        // without both, the message goes on to the base class.
        if (GetSelectedCount() > 0 && SendMessage(LVM_GETSELECTIONMARK) >= 0) {
            ShowContextMenu(lParam);
            return 0;
        }
        break;
    case WM_LBUTTONDOWN: {
        m_dragArmed = true;
        // Only arms a drag; the base class still gets the press and does the selecting. The point
        // is kept in screen coordinates, as OnMouseMove compares it.
        m_pressPoint = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::ClientToScreen(m_hwnd, &m_pressPoint);
        break;
    }
    case WM_MOUSEMOVE:
        // The list view's own drag and marquee never start: a drag out of
        // the list is ours.
        OnMouseMove(wParam, lParam);
        return 0;
    case WM_LBUTTONUP:
        EndDragTracking();
        break;
    default:
        break;
    }
    return CListControl::WindowProc(message, wParam, lParam);
}

IResultShell& CFilesListControl::Shell()
{
    // A shell that was set takes precedence. Otherwise the default one is made on first use and
    // kept, so what SetOwnMenuItems hands it is still there for ShowContextMenu.
    if (m_shell)
        return *m_shell;
    if (!m_defaultShell)
        m_defaultShell = std::make_unique<CResultShell>();
    return *m_defaultShell;
}

bool CFilesListControl::OnCommand(WORD id)
{
    switch (id) {
    case ID_EDIT_SELECT_ALL:
        SelectAll();
        return true;
    case ID_EDIT_DELETE:
        DeleteSelected();
        return true;
    case ID_EDIT_CUT:
    case ID_EDIT_COPY: {
        const std::vector<std::wstring> paths = GetSelectedPaths();
        // Nothing selected still counts as handled, and the shell isn't called.
        if (paths.empty())
            return true;
        const bool done = id == ID_EDIT_CUT ? Shell().CutToClipboard(m_hwnd, paths)
                                            : Shell().CopyToClipboard(m_hwnd, paths);
        if (!done)
            Shell().Beep();
        return true;
    }
    default:
        return false;
    }
}

void CFilesListControl::SelectAll()
{
    LVITEMW state = {};
    state.stateMask = LVIS_SELECTED;
    state.state = LVIS_SELECTED;
    // Index -1 applies the state to every row in a single message.
    SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
    ::SetFocus(m_hwnd);
}

void CFilesListControl::DeleteSelected()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    // As in Explorer: Delete sends the files to the Recycle Bin, Shift+Delete
    // deletes them for ever; the shell asks first either way.
    const DeleteMode mode = ::GetKeyState(VK_SHIFT) < 0 ? DeleteMode::Permanently : DeleteMode::ToRecycleBin;
    // Paths are passed in the order of rows, because the removed flags are matched to the rows by
    // index.
    RemoveGoneRows(rows, Shell().Delete(m_hwnd, PathsOf(rows), mode).removed);
}

void CFilesListControl::OpenSelected()
{
    const int mark = static_cast<int>(SendMessage(LVM_GETSELECTIONMARK));
    const FileFindResult* record = m_rows.At(mark);
    // No record at the selection mark means there is nothing to open, and no beep either.
    if (!record)
        return;
    if (!Shell().Open(m_hwnd, record->FullPath()))
        Shell().Beep();
}

std::vector<int> CFilesListControl::SelectedRows() const
{
    std::vector<int> rows;
    int row = -1;
    // The search starts after the given row, so -1 begins at the top and each hit continues from
    // the last. The rows come out in ascending order.
    while ((row = static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED))) != -1)
        rows.push_back(row);
    return rows;
}

int CFilesListControl::GetSelectedCount() const
{
    return static_cast<int>(SendMessage(LVM_GETSELECTEDCOUNT));
}

std::vector<std::wstring> CFilesListControl::GetSelectedPaths() const
{
    return PathsOf(SelectedRows());
}

std::vector<std::wstring> CFilesListControl::PathsOf(const std::vector<int>& rows) const
{
    // From the records, not from the cells: a cell's text is cut at the
    // list view's buffer, and a cut path may name another file.
    std::vector<std::wstring> paths;
    for (int row : rows) {
        if (const FileFindResult* record = m_rows.At(row))
            paths.push_back(record->FullPath());
    }
    return paths;
}

// Records identify the selection across a sort, where row numbers would point at other files
// afterwards.
std::vector<const FileFindResult*> CFilesListControl::SelectedRecords() const
{
    std::vector<const FileFindResult*> records;
    for (int row : SelectedRows())
        records.push_back(m_rows.At(row));
    return records;
}

void CFilesListControl::Reselect(const std::vector<const FileFindResult*>& records,
                                 const FileFindResult* focused)
{
    // One pass maps records to their rows, so a large selection doesn't need a search of the whole
    // list for each record.
    std::unordered_map<const FileFindResult*, int> rowOf;
    for (int row = 0; row < m_rows.RowCount(); ++row)
        rowOf.emplace(m_rows.At(row), row);
    LVITEMW state = {};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // An empty state under both mask bits clears selection and focus on every row before the new
    // ones are set.
    SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
    for (const FileFindResult* record : records) {
        auto found = rowOf.find(record);
        if (found == rowOf.end())
            continue;
        // Every record found is selected, but only the focused one also takes the focus and the
        // selection mark, which OpenSelected and the context menu go by.
        state.stateMask = LVIS_SELECTED | (record == focused ? LVIS_FOCUSED : 0);
        state.state = state.stateMask;
        SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(found->second), reinterpret_cast<LPARAM>(&state));
        if (record == focused)
            SendMessage(LVM_SETSELECTIONMARK, 0, found->second);
    }
}

// The rows of files that are gone go; the others stay, still selected, so
// the user sees which files were kept.
void CFilesListControl::RemoveGoneRows(const std::vector<int>& rows, const std::vector<bool>& removed)
{
    std::vector<int> gone;
    std::vector<const FileFindResult*> kept;
    for (size_t index = 0; index < rows.size(); ++index) {
        // A row without a flag counts as kept. Rows 2, 5 and 7 with flags true, false, true put 2
        // and 7 in gone and the record of row 5 in kept.
        if (index < removed.size() && removed[index])
            gone.push_back(rows[index]);
        else
            kept.push_back(m_rows.At(rows[index]));
    }
    if (gone.empty())
        return;
    LVITEMW state = {};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // The list view keeps its states by row number, so they are cleared before the rows move up;
    // otherwise the selection would land on files that took the old places.
    SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
    m_rows.RemoveRows(gone);
    // The shorter count is applied at once, ahead of Reselect, which sets states by the new row
    // numbers: in the example above, row 5 has become row 4.
    ApplyRowCount();
    ::InvalidateRect(m_hwnd, nullptr, FALSE);
    if (!kept.empty())
        Reselect(kept, nullptr);
}

void CFilesListControl::SortByColumn(int index)
{
    const ColumnKind kind = GetColumnKind(index);
    if (kind == ColumnKind::None)
        return;
    // A repeated click on the sorted column turns the order round; another column starts
    // ascending.
    const bool ascending = kind != m_sortColumn || !m_sortAscending;
    // Focus and selection are read as records before the sort, while the row numbers still lead to
    // them.
    const FileFindResult* focused =
        m_rows.At(static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)));
    // With no row or every row selected, the selection is the same in any order, so the work of
    // restoring it is saved.
    const bool keepSelection = GetSelectedCount() > 0 && GetSelectedCount() < m_rows.RowCount();
    std::vector<const FileFindResult*> selected;
    if (keepSelection)
        selected = SelectedRecords();
    m_rows.Sort(kind, ascending);
    m_sortColumn = kind;
    m_sortAscending = ascending;
    if (keepSelection)
        Reselect(selected, focused);
    // Comes after m_sortAscending is set, since the arrow's direction is read from it.
    MarkSortedHeader(index);
    ::InvalidateRect(m_hwnd, nullptr, FALSE);
}

void CFilesListControl::MarkSortedHeader(int index)
{
    HWND header = GetHeader();
    const int count = GetColumnCount();
    for (int item = 0; item < count; ++item) {
        HDITEMW format = {};
        // Each column's format is read, changed and written back, so that its other flags, such as
        // alignment, survive. All columns are visited to take the arrow off the one sorted before.
        format.mask = HDI_FORMAT;
        ::SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&format));
        format.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (item == index)
            format.fmt |= m_sortAscending ? HDF_SORTUP : HDF_SORTDOWN;
        ::SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&format));
    }
}

void CFilesListControl::ShowContextMenu(LPARAM at)
{
    // The macros keep the sign; coordinates are negative on a monitor left of or above the primary
    // one.
    POINT point = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    // The menu key and Shift+F10 give no point: the menu opens by the row.
    if (LOWORD(at) == 0xFFFF || HIWORD(at) == 0xFFFF)
        point = MenuPointFromKeyboard();
    // Taken once and used for both the paths and the removal, so the flags that come back are
    // matched to the rows the menu was opened for.
    const std::vector<int> rows = SelectedRows();
    std::vector<ContextMenuItem> own = m_ownMenuItems ? m_ownMenuItems() : std::vector<ContextMenuItem>();
    Shell().SetOwnMenuItems(own);
    const ContextMenuResult outcome = Shell().ShowContextMenu(m_hwnd, PathsOf(rows), point);
    if (FAILED(outcome.result))
        Shell().Beep();
    RemoveGoneRows(rows, outcome.removed);
    // The page's own commands go to the parent only after gone rows are removed, so its handler
    // meets the updated list. A disabled item is never sent.
    for (const ContextMenuItem& item : own) {
        if (item.enabled && item.id == outcome.command)
            ::SendMessageW(GetParent(), WM_COMMAND, item.id, 0);
    }
}

POINT CFilesListControl::MenuPointFromKeyboard()
{
    const int mark = static_cast<int>(SendMessage(LVM_GETSELECTIONMARK));
    // The marked row may be scrolled out of view, and the menu would then open away from the list.
    SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(mark), FALSE);
    // The message reads the wanted part of the row from the left member, then overwrites the whole
    // rectangle with the answer.
    RECT label = {LVIR_LABEL};
    SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(mark), reinterpret_cast<LPARAM>(&label));
    RECT window = {};
    ::GetWindowRect(m_hwnd, &window);
    return POINT{window.left + label.left + 5, window.top + label.top + 5};
}

void CFilesListControl::OnMouseMove(WPARAM keys, LPARAM at)
{
    // A move counts only after a press in this list and with the button still down.
    if (!m_dragArmed || !(keys & MK_LBUTTON))
        return;
    // With the capture, moves still arrive when the pointer leaves the list before it has gone far
    // enough.
    if (::GetCapture() != m_hwnd)
        ::SetCapture(m_hwnd);
    POINT point = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    ::ClientToScreen(m_hwnd, &point);
    // Still a click while both distances are below the system's: with limits of 4, a move of 3 by
    // 3 does nothing, and 4 in either direction starts the drag.
    if (std::abs(point.x - m_pressPoint.x) < ::GetSystemMetrics(SM_CXDRAG) &&
        std::abs(point.y - m_pressPoint.y) < ::GetSystemMetrics(SM_CYDRAG))
        return;
    const std::vector<std::wstring> paths = GetSelectedPaths();
    if (!paths.empty())
        Shell().DragOut(m_hwnd, paths);
    // Disarmed even when there was nothing to drag, so one press starts at most one drag.
    EndDragTracking();
}

void CFilesListControl::EndDragTracking()
{
    // Released only if the list holds it, so another window's capture is left alone.
    if (::GetCapture() == m_hwnd)
        ::ReleaseCapture();
    m_dragArmed = false;
}
