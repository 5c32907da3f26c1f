/*
 * Keeps the records of a results list in one owning store and shows them through two sequences of
 * plain pointers, folders and files. Sorting and removing rows rearrange only those pointers, so
 * the store keeps its arrival order. Column comparison lives in free functions: the sort calls
 * them directly for sizes, dates and counts, but for texts it prepares lowered keys first.
 */
#include "page/ResultRows.h"

#include "page/ResultText.h"

#include <algorithm>
#include <cwchar>
#include <map>
#include <string>

namespace {

template <typename T> int Compare3(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Reason texts come from the string table; a sort asks for them many times.
const std::wstring& CachedReason(FindResultKind kind, FindReason reason)
{
    // Entries are never erased, and inserting into a map does not move its nodes, so a returned
    // reference stays valid. An empty text is cached like any other.
    static std::map<std::pair<FindResultKind, FindReason>, std::wstring> texts;
    auto key = std::make_pair(kind, reason);
    auto found = texts.find(key);
    if (found == texts.end())
        found = texts.emplace(key, FormatReason(kind, reason)).first;
    return found->second;
}

}  // namespace

bool IsTextColumn(ColumnKind kind)
{
    return kind == ColumnKind::FileName || kind == ColumnKind::FolderPath || kind == ColumnKind::Type ||
           kind == ColumnKind::Reason;
}

std::wstring SortText(const FileFindResult& record, ColumnKind kind)
{
    std::wstring text;
    switch (kind) {
    case ColumnKind::FileName: text = record.name; break;
    case ColumnKind::FolderPath: text = record.folder; break;
    case ColumnKind::Type: text = record.type; break;
    case ColumnKind::Reason: text = CachedReason(record.kind, record.reason); break;
    default: break;
    }
    if (!text.empty())
        ::CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

int CompareByColumn(const FileFindResult& a, const FileFindResult& b, ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Size: return Compare3(a.size, b.size);
    case ColumnKind::Modified: return ::CompareFileTime(&a.modified, &b.modified);
    case ColumnKind::Replaces: return Compare3(a.replace_count, b.replace_count);
    default: break;
    }
    // A kind that is neither a number, a date nor a text makes all records equal, so a stable sort
    // by it changes nothing.
    if (!IsTextColumn(kind))
        return 0;
    const std::wstring left = SortText(a, kind);
    const std::wstring right = SortText(b, kind);
    return left.compare(right);
}

void CResultRows::Add(std::unique_ptr<FileFindResult> record)
{
    // Taken before the move empties the parameter. The pointer stays good when the store grows,
    // since the owning pointers may move but the record does not. The record must not be null: its
    // folder flag is read below.
    const FileFindResult* row = record.get();
    m_store.push_back(std::move(record));
    (row->is_folder ? m_folders : m_files).push_back(row);
}

void CResultRows::Clear()
{
    // The plain pointers go first, so that neither sequence points at a freed record.
    m_folders.clear();
    m_files.clear();
    m_store.clear();
}

const FileFindResult* CResultRows::At(int row) const
{
    if (row < 0)
        return nullptr;
    const size_t index = static_cast<size_t>(row);
    if (index < m_folders.size())
        return m_folders[index];
    // The subtraction cannot wrap, as the index is past the folders here. With 3 folders and 5
    // files, row 4 is m_files[1], and row 8 gives null.
    if (index - m_folders.size() < m_files.size())
        return m_files[index - m_folders.size()];
    return nullptr;
}

void CResultRows::Sort(ColumnKind kind, bool ascending)
{
    SortSequence(m_folders, kind, ascending);
    SortSequence(m_files, kind, ascending);
}

void CResultRows::SortSequence(std::vector<const FileFindResult*>& sequence, ColumnKind kind, bool ascending)
{
    // Stable: rows that compare equal keep the order they had, so a second
    // sort key can be made by sorting twice.
    if (!IsTextColumn(kind)) {
        auto before = [kind, ascending](const FileFindResult* a, const FileFindResult* b) {
            // Descending swaps the arguments instead of negating the result: equal rows must come
            // out as "not before" both ways, or the ordering would be invalid and ties would lose
            // their order.
            return ascending ? CompareByColumn(*a, *b, kind) < 0 : CompareByColumn(*b, *a, kind) < 0;
        };
        std::stable_sort(sequence.begin(), sequence.end(), before);
        return;
    }
    // A text is lowered once per row, not at every one of the n log n
    // comparisons: that made a sort of 100,000 names take half a second.
    std::vector<std::pair<std::wstring, const FileFindResult*>> keyed;
    keyed.reserve(sequence.size());
    for (const FileFindResult* record : sequence)
        keyed.emplace_back(SortText(*record, kind), record);
    auto before = [ascending](const auto& a, const auto& b) {
        return ascending ? a.first < b.first : b.first < a.first;
    };
    // The comparison looks at the text alone. Comparing whole pairs would settle ties by record
    // address and break the stable order.
    std::stable_sort(keyed.begin(), keyed.end(), before);
    for (size_t index = 0; index < keyed.size(); ++index)
        sequence[index] = keyed[index].second;
}

void CResultRows::RemoveRows(const std::vector<int>& rows)
{
    // One pass over each sequence, so removing every row of a long list
    // costs no more than listing it.
    std::vector<bool> removed(static_cast<size_t>(RowCount()), false);
    for (int row : rows) {
        // A row named twice just sets the same mark again.
        if (row >= 0 && row < RowCount())
            removed[static_cast<size_t>(row)] = true;
    }
    size_t index = 0;
    // The index runs on from one call to the next, so the folders must be done before the files.
    // With 2 folders and 3 files, rows 1 and 3 drop the second folder and the second file.
    auto dropMarked = [&removed, &index](std::vector<const FileFindResult*>& sequence) {
        size_t kept = 0;
        for (const FileFindResult* record : sequence) {
            if (!removed[index++])
                sequence[kept++] = record;
        }
        sequence.resize(kept);
    };
    dropMarked(m_folders);
    dropMarked(m_files);
}
