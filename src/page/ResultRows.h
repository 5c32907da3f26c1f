#pragma once
// The records of one results list and the order in which its rows show
// them. Folders always come first: they keep their own sequence in front of
// the files', both in arrival order and after any sort, so a row index is
// either a folder's place or, past the folders, a file's.
// Removing rows keeps their records: only Clear frees them.

#include "engine/records/FindRecords.h"
#include "page/ColumnKind.h"

#include <memory>
#include <vector>

class CResultRows {
public:
    // Takes the record; a folder row goes after the folders shown so far, a
    // file row at the end.
    void Add(std::unique_ptr<FileFindResult> record);
    // Frees every record.
    void Clear();

    size_t RecordCount() const { return m_store.size(); }
    int RowCount() const { return static_cast<int>(m_folders.size() + m_files.size()); }
    int FolderRowCount() const { return static_cast<int>(m_folders.size()); }
    // Null when the row does not exist.
    const FileFindResult* At(int row) const;
    // Every record handed over since the last Clear, in arrival order.
    const FileFindResults& Records() const { return m_store; }

    // Orders folders among folders and files among files by the column.
    void Sort(ColumnKind kind, bool ascending);
    // Rows by index in any order; indices out of range are ignored.
    void RemoveRows(const std::vector<int>& rows);

private:
    static void SortSequence(std::vector<const FileFindResult*>& sequence, ColumnKind kind, bool ascending);

    FileFindResults m_store;
    std::vector<const FileFindResult*> m_folders;
    std::vector<const FileFindResult*> m_files;
};

// Negative, zero or positive as a sorts before, with or after b by the
// column, ascending. Whether a record is a folder is not looked at here.
// Texts (names, folders, types, reasons) compare without case, letters
// beyond ASCII included.
int CompareByColumn(const FileFindResult& a, const FileFindResult& b, ColumnKind kind);

bool IsTextColumn(ColumnKind kind);
// The text a text column sorts by: lowered.
std::wstring SortText(const FileFindResult& record, ColumnKind kind);
