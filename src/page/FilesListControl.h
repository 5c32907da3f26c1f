#pragma once
// A results list: a virtual report list view over the records it owns. The
// list view keeps only the row count and the selection; every cell is asked
// for when it is drawn, so a search that reports a hundred thousand files
// adds them without the window stalling.
//
// Rows: folders first, in arrival order, then files in arrival order, until
// a click on a column header sorts them (folders stay on top either way).
// The list acts on its selected files through an IResultShell: open on
// double click, the Edit commands (WM_COMMAND 32780 Select All, 32789 Delete
// (with Shift held: permanently), 32801 Cut, 32802 Copy), the context menu
// and dragging out. Everything runs on the user-interface thread.

#include "engine/records/FindRecords.h"
#include "framework/UniqueHandle.h"
#include "page/ColumnKind.h"
#include "page/IconCache.h"
#include "page/IResultShell.h"
#include "page/ListControl.h"
#include "page/ResultRows.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class CFilesListControl : public CListControl {
public:
    ~CFilesListControl() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnReflectedNotify(NMHDR* header, LRESULT& result) override;

    // A hidden child list view at rect (parent's client coordinates); no
    // columns until the first record. The parent's window must be served by
    // CommonWindowProc, which hands the list its own notifications back.
    bool Create(HWND parent, const RECT& rect);

    // Takes the records and shows them, in order.
    void AddResults(FileFindResults batch);
    void AddResult(std::unique_ptr<FileFindResult> record);
    // Frees every record and empties the list; columns, sort state and icons stay.
    void Clear();

    // The Folder column takes width minus the default widths of the others.
    void FitColumns(int width);

    // Full paths of the selected rows, in row order, never cut short.
    std::vector<std::wstring> GetSelectedPaths() const;
    int GetSelectedCount() const;
    // The records of the selected rows, in the order shown.
    std::vector<const FileFindResult*> GetSelectedRecords() const { return SelectedRecords(); }
    // Records in the store (arrival order, removed rows included) and rows shown.
    size_t GetRecordCount() const { return m_rows.RecordCount(); }
    int GetRowCount() const { return m_rows.RowCount(); }
    const FileFindResults& GetRecords() const { return m_rows.Records(); }
    // The record of a row; null when there is no such row.
    const FileFindResult* GetRecordAt(int row) const { return m_rows.At(row); }

    ColumnKind GetColumnKind(int index) const;
    bool HasReplacesColumn() const { return m_replacesShown; }
    // The replace counts to come are those of a preview, which wrote
    // nothing: the column is titled "To replace" instead of "Replaces".
    void SetPreviewCounts(bool preview);
    ColumnKind GetSortColumn() const { return m_sortColumn; }
    bool IsSortAscending() const { return m_sortAscending; }
    HIMAGELIST GetImageList() const { return m_images.Get(); }
    // The row icons at the size of that DPI (the list's own at creation).
    void SetDpi(UINT dpi);

    // The shell operations (tests give their own); the list does not own
    // it and uses the real shell when given null.
    void SetShell(IResultShell* shell) { m_shell = shell; }
    // The items the context menu adds at its top, asked for at each menu;
    // a chosen one reaches the parent as WM_COMMAND with its id.
    void SetOwnMenuItems(std::function<std::vector<ContextMenuItem>()> items) { m_ownMenuItems = std::move(items); }
    // The row of the file at fresh's full path takes fresh's size, time,
    // replace count and matches; false when no row shows that file.
    bool UpdateRecord(const FileFindResult& fresh);
    // Called with the row that has just become selected (LVN_ITEMCHANGED).
    void SetOnRowSelected(std::function<void(int row)> onSelected) { m_onRowSelected = std::move(onSelected); }

protected:
    // offersReplaces: the list shows a Replaces column while the first
    // record of a fill has a replace count.
    explicit CFilesListControl(bool offersReplaces);

    // Inserts the list's columns unless the header already has some.
    virtual void BuildColumns(bool withReplaces) = 0;
    // The columns in order, the Folder column taking the client width the
    // others leave.
    void InsertColumns(std::initializer_list<ColumnKind> kinds);

private:
    void SetUpColumns(bool withReplaces);
    void InsertColumnOfKind(int index, ColumnKind kind);
    UINT TitleOf(ColumnKind kind) const;
    void RemoveColumn(int index);
    void FitOnceWhenFull();
    void FillCell(NMLVDISPINFOW& info);
    int FindByName(const NMLVFINDITEMW& find) const;

    void SortByColumn(int index);
    void MarkSortedHeader(int index);

    std::vector<int> SelectedRows() const;
    std::vector<const FileFindResult*> SelectedRecords() const;
    void Reselect(const std::vector<const FileFindResult*>& records, const FileFindResult* focused);
    void UpdateRowCount(bool rowsMoved);
    void ApplyRowCount();
    static bool NeedsCurrentRowCount(UINT message);
    std::vector<std::wstring> PathsOf(const std::vector<int>& rows) const;
    void RemoveGoneRows(const std::vector<int>& rows, const std::vector<bool>& removed);

    bool OnCommand(WORD id);
    void SelectAll();
    void DeleteSelected();
    void OpenSelected();
    void ShowContextMenu(LPARAM at);
    POINT MenuPointFromKeyboard();
    void OnMouseMove(WPARAM keys, LPARAM at);
    void EndDragTracking();
    IResultShell& Shell();

    CResultRows m_rows;
    static constexpr int kSmallIconSize = 16;   // at 96 DPI
    CImageListHandle m_images;
    std::unique_ptr<CIconCache> m_icons;
    int m_iconSize = 0;
    std::vector<ColumnKind> m_columns;  // by position
    bool m_offersReplaces;
    bool m_replacesShown = false;
    bool m_previewCounts = false;
    bool m_columnsFitted = false;
    static constexpr UINT_PTR kRowCountTimer = 0x4F52;
    static constexpr UINT kRowCountDelay = 100;  // ms
    bool m_rowCountPending = false;
    ULONGLONG m_rowCountShownAt = 0;
    ColumnKind m_sortColumn = ColumnKind::None;
    bool m_sortAscending = false;
    bool m_dragArmed = false;
    POINT m_pressPoint = {};
    IResultShell* m_shell = nullptr;
    std::unique_ptr<IResultShell> m_defaultShell;
    std::function<void(int row)> m_onRowSelected;
    std::function<std::vector<ContextMenuItem>()> m_ownMenuItems;
};
