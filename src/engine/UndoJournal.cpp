/*
 * Keeps what is needed to put back the files of the last replace run: a journal of their old and
 * new state, and copies of their old content. CUndoRecorder writes both, and on first use discards
 * what the run before left. UndoLastReplace reads the journal, puts the files back in its order
 * and appends a U record after each restored one, so an undo cut short can go on later. The
 * journal is opened without sharing, and that handle keeps a second undo or run out of the folder
 * meanwhile.
 */
#include "engine/UndoJournal.h"

#include "engine/JournalRecords.h"
#include "engine/LongPath.h"

#include <atomic>
#include <cwchar>
#include <vector>

namespace {

const wchar_t kJournalName[] = L"last.undo";
const wchar_t kCopyMask[] = L"*.copy";

// Shared by the recorders of this process, so that two of them do not draw the same number for a
// copy.
std::atomic<unsigned> g_copyCount{0};

// `D:\Undo\` becomes `D:\Undo`. The bound of 3 leaves a root such as `D:\` whole, since `D:` alone
// means the current folder of that drive.
std::wstring Trimmed(const std::wstring& folder)
{
    std::wstring result = folder;
    while (result.size() > 3 && result.back() == L'\\') result.pop_back();
    return result;
}

std::wstring JournalPath(const std::wstring& folder)
{
    return Trimmed(folder) + L"\\" + kJournalName;
}

// The low half is unsigned, so it cannot spill its sign into the high half: high 1 and low 5 give
// 4294967301.
int64_t SizeOf(const WIN32_FILE_ATTRIBUTE_DATA& data)
{
    return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool SameTime(const FILETIME& a, const FILETIME& b)
{
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

struct Entry {
    UndoEntry data;
    bool undone = false;
};

// Fields are taken by position, in the order NoteReplaced writes them, so the two must change
// together. An F record with another field count is passed over.
std::vector<Entry> ParseEntries(const std::vector<JournalRecord>& records)
{
    std::vector<Entry> entries;
    for (const JournalRecord& record : records) {
        const std::vector<std::wstring>& f = record.fields;
        if (record.kind == L'F' && f.size() == 10) {
            Entry entry;
            UndoEntry& d = entry.data;
            d.path = f[0];
            d.kept = f[1];
            d.kept_is_backup = f[2] == L"1";
            d.attributes = static_cast<DWORD>(std::wcstoul(f[3].c_str(), nullptr, 10));
            d.created = TimeFromField(f[4]);
            d.written = TimeFromField(f[5]);
            d.accessed = TimeFromField(f[6]);
            d.old_size = std::wcstoll(f[7].c_str(), nullptr, 10);
            d.new_size = std::wcstoll(f[8].c_str(), nullptr, 10);
            d.new_written = TimeFromField(f[9]);
            entries.push_back(std::move(entry));
        } else if (record.kind == L'U') {
            // Marks the entries read so far that have this path; UndoLastReplace then leaves them
            // out.
            for (Entry& entry : entries)
                if (entry.data.path == f[0]) entry.undone = true;
        }
    }
    return entries;
}

// DeleteFileW refuses a read-only file, and a copy can have that attribute from its original, so
// the attributes are cleared first.
void DeleteCopy(const std::wstring& name)
{
    ::SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileW(name.c_str());
}

// Every copy in the folder: those of the journal and any that a run made
// just before its process ended.
void DeleteCopies(const std::wstring& folder)
{
    const std::wstring where = Trimmed(folder);
    WIN32_FIND_DATAW found;
    HANDLE find = ::FindFirstFileW((where + L"\\" + kCopyMask).c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return;
    // The names are gathered and the search closed before anything is deleted, so the folder does
    // not change under the enumeration.
    std::vector<std::wstring> names;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.push_back(where + L"\\" + found.cFileName);
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
    for (const std::wstring& name : names) DeleteCopy(name);
}

// Share mode 0 makes this fail while another handle to the journal is open. DELETE access is what
// lets DeleteOnClose work on the same handle. `error` lets the callers tell a missing journal from
// one they cannot open.
CFileHandle OpenJournal(const std::wstring& folder, DWORD& error)
{
    CFileHandle file(::CreateFileW(JournalPath(folder).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    error = file.IsValid() ? 0 : ::GetLastError();
    return file;
}

// The journal disappears when the handle closes, so it stays locked until its user is done with
// it.
void DeleteOnClose(HANDLE file)
{
    FILE_DISPOSITION_INFO dispose = {TRUE};
    ::SetFileInformationByHandle(file, FileDispositionInfo, &dispose, sizeof(dispose));
}

bool SetAllMetadata(const std::wstring& path, const UndoEntry& entry)
{
    CFileHandle file(::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    FILE_BASIC_INFO info = {};
    const auto put = [](LARGE_INTEGER& to, const FILETIME& from) {
        to.LowPart = from.dwLowDateTime;
        to.HighPart = static_cast<LONG>(from.dwHighDateTime);
    };
    put(info.CreationTime, entry.created);
    put(info.LastWriteTime, entry.written);
    put(info.LastAccessTime, entry.accessed);
    // Zero in FILE_BASIC_INFO means "leave the attributes as they are", so an entry without
    // attributes is written as NORMAL instead.
    info.FileAttributes = entry.attributes == 0 ? FILE_ATTRIBUTE_NORMAL : entry.attributes;
    return file.IsValid() && ::SetFileInformationByHandle(file.Get(), FileBasicInfo, &info, sizeof(info));
}

std::unique_ptr<FileFindResult> MakeRecord(const std::wstring& longPath, FindResultKind kind, FindReason reason,
                                           DWORD error)
{
    auto record = std::make_unique<FileFindResult>();
    const std::wstring path = FromLongPathForm(longPath);
    const size_t slash = path.find_last_of(L'\\');
    record->folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
    record->name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    record->type = ExtensionOf(record->name);
    record->kind = kind;
    record->reason = reason;
    record->system_error = static_cast<int>(error);
    // When the file is gone the query fails, and size and time keep their defaults.
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (::GetFileAttributesExW(longPath.c_str(), GetFileExInfoStandard, &data)) {
        record->size = SizeOf(data);
        record->modified = data.ftLastWriteTime;
    }
    return record;
}

enum class FileUndo { Restored, Changed, Failed, Stopped };

// The content goes back first, then the metadata; a stop between the two
// (the process ended) is finished by the next undo: the path then holds the
// old content under the old size and last-write time, and the copy is gone.
FileUndo UndoFile(const UndoEntry& entry, const UndoProbe& probe, DWORD& error)
{
    error = 0;
    WIN32_FILE_ATTRIBUTE_DATA now = {};
    const bool exists = ::GetFileAttributesExW(entry.path.c_str(), GetFileExInfoStandard, &now) != FALSE;
    const bool keptThere = ::GetFileAttributesW(entry.kept.c_str()) != INVALID_FILE_ATTRIBUTES;
    // The copy is gone: either an earlier undo moved it back and stopped before the metadata, or
    // it was lost. Old size and old time show the first case, where only the metadata is still to
    // do.
    if (!keptThere) {
        if (exists && SizeOf(now) == entry.old_size && SameTime(now.ftLastWriteTime, entry.written))
            return SetAllMetadata(entry.path, entry) ? FileUndo::Restored : FileUndo::Failed;
        // Still as the replace left it, but with nothing to restore from, is a failure; any other
        // state means someone changed the file.
        return exists && SizeOf(now) == entry.new_size && SameTime(now.ftLastWriteTime, entry.new_written)
                   ? FileUndo::Failed
                   : FileUndo::Changed;
    }
    // Size and last-write time must both match what the replace left. A file noted with 1200 bytes
    // that now has 1210 was edited since, and moving the copy over it would lose that edit.
    if (!exists || SizeOf(now) != entry.new_size || !SameTime(now.ftLastWriteTime, entry.new_written))
        return FileUndo::Changed;
    // MoveFileExW does not replace a read-only file, so the attribute comes off first and is put
    // back if the move fails.
    if ((now.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 &&
        !::SetFileAttributesW(entry.path.c_str(), now.dwFileAttributes & ~FILE_ATTRIBUTE_READONLY)) {
        error = ::GetLastError();
        return FileUndo::Failed;
    }
    // A move uses up the copy, so the missing copy later tells that the content is already back.
    // Write-through makes the call wait until the move is on disk.
    if (!::MoveFileExW(entry.kept.c_str(), entry.path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = ::GetLastError();
        ::SetFileAttributesW(entry.path.c_str(), now.dwFileAttributes);
        return FileUndo::Failed;
    }
    if (probe && !probe(UndoStep::ContentBack, entry.path)) return FileUndo::Stopped;
    // The content is back by now, so the file counts as restored even when its metadata cannot be
    // set.
    if (!SetAllMetadata(entry.path, entry)) error = ::GetLastError();
    return FileUndo::Restored;
}

}  // namespace

std::wstring UndoFolderIn(const std::wstring& folder)
{
    // An empty folder stays empty, which the functions below take as having no undo.
    if (folder.empty()) return std::wstring();
    return folder + (folder.back() == L'\\' ? L"" : L"\\") + L"Undo";
}

bool CUndoRecorder::EnsureOpen()
{
    // Opening is tried once; after a failure the later calls fail at once instead of trying again
    // for each file.
    if (m_tried) return m_file.IsValid();
    m_tried = true;
    // The old undo must go before the new journal is created, as CREATE_ALWAYS would wipe the old
    // records and leave their copies behind.
    if (m_folder.empty() || !CreateJournalFolders(Trimmed(m_folder)) || !DiscardUndo(m_folder)) return false;
    m_file.Reset(::CreateFileW(JournalPath(m_folder).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    return m_file.IsValid();
}

// On failure `copy` is empty, which DropCopy accepts.
bool CUndoRecorder::KeepCopy(const std::wstring& path, std::wstring& copy)
{
    copy.clear();
    if (!EnsureOpen()) return false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Process id and counter give names such as `4120-0.copy`. An ended process may have left
        // the same name, so a taken name leads to the next number, up to 100 times.
        const std::wstring name = Trimmed(m_folder) + L"\\" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(g_copyCount.fetch_add(1)) + L".copy";
        // A hard link costs no copying but shares its content with the original, so it keeps the
        // old text only if the file is replaced, not written in place. Where no link can be made,
        // the bytes are copied; TRUE stops that from overwriting an existing copy.
        if (::CreateHardLinkW(name.c_str(), path.c_str(), nullptr) || ::CopyFileW(path.c_str(), name.c_str(), TRUE)) {
            copy = name;
            ++m_copies;
            return true;
        }
        if (::GetLastError() != ERROR_ALREADY_EXISTS && ::GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    return false;
}

void CUndoRecorder::DropCopy(const std::wstring& copy)
{
    if (!copy.empty()) DeleteCopy(copy);
}

bool CUndoRecorder::NoteReplaced(const UndoEntry& e)
{
    if (!EnsureOpen()) return false;
    return AppendJournalRecord(m_file.Get(), L'F',
                               {e.path, e.kept, e.kept_is_backup ? L"1" : L"0", std::to_wstring(e.attributes),
                                TimeField(e.created), TimeField(e.written), TimeField(e.accessed),
                                std::to_wstring(e.old_size), std::to_wstring(e.new_size), TimeField(e.new_written)});
}

bool DiscardUndo(const std::wstring& folder)
{
    if (folder.empty()) return true;
    DWORD error = 0;
    CFileHandle file = OpenJournal(folder, error);
    // A journal that exists but cannot be opened may be in use by an undo, so its copies are left
    // alone. With no journal at all, stray copies are still deleted.
    if (!file.IsValid() && error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return false;
    DeleteCopies(folder);
    if (file.IsValid()) DeleteOnClose(file.Get());
    return true;
}

bool HasUndo(const std::wstring& folder)
{
    return !folder.empty() && ::GetFileAttributesW(JournalPath(folder).c_str()) != INVALID_FILE_ATTRIBUTES;
}

UndoOutcome UndoLastReplace(const std::wstring& folder, const UndoProbe& probe)
{
    UndoOutcome outcome;
    if (folder.empty()) return outcome;
    DWORD error = 0;
    CFileHandle file = OpenJournal(folder, error);
    if (!file.IsValid()) {
        // A journal that is there but locked or denied is reported as present, with `finished`
        // left unset.
        outcome.had_journal = error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
        return outcome;
    }
    outcome.had_journal = true;
    std::vector<JournalRecord> records;
    if (!ReadJournalRecords(file.Get(), records)) return outcome;
    const std::vector<Entry> entries = ParseEntries(records);
    // Moves to the end, so that the U records follow the existing ones instead of overwriting
    // them.
    LARGE_INTEGER zero = {};
    ::SetFilePointerEx(file.Get(), zero, nullptr, FILE_END);
    for (const Entry& entry : entries) {
        if (entry.undone) continue;
        // A stop here or in UndoFile returns before the clean-up, so journal and copies stay for
        // the next undo.
        if (probe && !probe(UndoStep::BeforeFile, entry.data.path)) return outcome;
        DWORD fileError = 0;
        switch (UndoFile(entry.data, probe, fileError)) {
        case FileUndo::Stopped: return outcome;
        case FileUndo::Restored:
            // Written right after the file is back, so a resumed undo does not judge it again,
            // even if the user has edited it since.
            AppendJournalRecord(file.Get(), L'U', {entry.data.path});
            outcome.files->push_back(MakeRecord(entry.data.path, FindResultKind::Found, FindReason::None, 0));
            break;
        case FileUndo::Changed:
            outcome.files->push_back(MakeRecord(entry.data.path, FindResultKind::Skipped,
                                                FindReason::SkippedChangedSinceReplace, 0));
            break;
        case FileUndo::Failed:
            outcome.files->push_back(
                MakeRecord(entry.data.path, FindResultKind::Error, FindReason::ErrorUndo, fileError));
            break;
        }
    }
    // What was not put back is no longer needed: a later change is the user's.
    DeleteCopies(folder);
    // Comes after the copies: if the process ends during their deletion, the journal is still
    // there and the next undo or run clears the rest.
    DeleteOnClose(file.Get());
    outcome.finished = true;
    return outcome;
}
