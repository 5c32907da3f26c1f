/*
 * Lets the last replace run be taken back. During the run the recorder keeps old content as copies
 * in the undo folder and writes an F record for a file before its swap; its first use discards the
 * undo before it. UndoLastReplace later reads that journal, folds the records into entries and
 * puts back files whose size and last-write time are still those the run left. It notes what is
 * settled in the same journal, so a stopped undo goes on with the rest, and the copies and the
 * journal go only when no file failed.
 */
#include "engine/journal/UndoJournal.h"

#include "engine/journal/JournalRecords.h"
#include "engine/read/LongPath.h"

#include <atomic>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {

const wchar_t kJournalName[] = L"last.undo";
const wchar_t kCopyMask[] = L"*.copy";

// Shared by the probe and the copy names; with the process number it keeps names apart between
// recorders of one process.
std::atomic<unsigned> g_copyCount{0};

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

int64_t SizeOf(const WIN32_FILE_ATTRIBUTE_DATA& data)
{
    return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool SameTime(const FILETIME& a, const FILETIME& b)
{
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

// Written into the header by EnsureOpen and asked for by UndoLastReplace; with another text here,
// journals that already have a header would be refused.
const wchar_t kJournalKind[] = L"Orvanta undo journal";

// The records: F a replaced file (UndoEntry's ten fields), C its new size
// and last-write time when they are not those that F gave, D a swap that
// failed after its F, P a put-back by copy under way (the path and the copy
// beside it), U a file put back, S one left alone (changed since).
bool IsUndoRecord(const JournalRecord& record)
{
    // The exact counts are what lets ParseEntries and EntryFromFields index the fields without a
    // check of their own.
    const size_t n = record.fields.size();
    switch (record.kind) {
    case L'F': return n == 10;
    case L'C': return n == 3;
    case L'P': return n == 2;
    case L'D':
    case L'U':
    case L'S': return n == 1;
    default: return false;
    }
}

// One replacement as the journal's records leave it. A done entry is settled and is not undone
// again; a dropped one never took place, and later records of its path pass it by.
struct Entry {
    UndoEntry data;
    std::wstring put_temp;   // a put-back by copy began with this name
    bool done = false;
    bool dropped = false;
};

// Searches from the end, because one path can have several F records and a later record belongs to
// the newest that was not dropped. After F, F, D for one path, a following C therefore goes to the
// first F. Paths are compared exactly, so the recorder must spell a path the same way in all its
// records. The pointer holds only until the vector grows.
Entry* LastOf(std::vector<Entry>& entries, const std::wstring& path)
{
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->data.path == path && !it->dropped) return &*it;
    return nullptr;
}

// The order of the fields is that of NoteReplacing's list; the two must change together. Needs all
// ten fields.
UndoEntry EntryFromFields(const std::vector<std::wstring>& f)
{
    UndoEntry d;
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
    return d;
}

// Replays the records in file order, so the last word on a file wins: F, C, U for one path gives
// an entry with C's size and time that is already done.
std::vector<Entry> ParseEntries(const std::vector<JournalRecord>& records)
{
    std::vector<Entry> entries;
    for (const JournalRecord& record : records) {
        const std::vector<std::wstring>& f = record.fields;
        if (record.kind == L'F') {
            entries.push_back(Entry{EntryFromFields(f)});
            continue;
        }
        Entry* entry = LastOf(entries, f[0]);
        // A record with no F before it names nothing that could be undone.
        if (entry == nullptr) continue;
        switch (record.kind) {
        case L'C':
            entry->data.new_size = std::wcstoll(f[1].c_str(), nullptr, 10);
            entry->data.new_written = TimeFromField(f[2]);
            break;
        case L'D': entry->dropped = true; break;
        case L'P': entry->put_temp = f[1]; break;
        // Only U and S are left here, since IsUndoRecord lets no other kind through.
        default: entry->done = true; break;
        }
    }
    return entries;
}

// DeleteFileW refuses a read-only file, and a copy can carry that attribute from its original, so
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
    // The names are gathered before the first deletion, so that the search does not run over a
    // folder that is changing under it.
    std::vector<std::wstring> names;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.push_back(where + L"\\" + found.cFileName);
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
    for (const std::wstring& name : names) DeleteCopy(name);
}

CFileHandle OpenJournal(const std::wstring& folder, DWORD& error)
{
    // Share mode 0 makes the open handle a lock: it fails while a run or an undo holds the
    // journal, and keeps both out while it is open. DELETE is there for DeleteOnClose.
    CFileHandle file(::CreateFileW(JournalPath(folder).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    error = file.IsValid() ? 0 : ::GetLastError();
    return file;
}

// The handle must have been opened with DELETE access; the file stays until it is closed.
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
    // ChangeTime stays 0, which leaves that time as it is.
    FILE_BASIC_INFO info = {};
    const auto put = [](LARGE_INTEGER& to, const FILETIME& from) {
        to.LowPart = from.dwLowDateTime;
        to.HighPart = static_cast<LONG>(from.dwHighDateTime);
    };
    put(info.CreationTime, entry.created);
    put(info.LastWriteTime, entry.written);
    put(info.LastAccessTime, entry.accessed);
    // Attributes of 0 would mean "no change" to this call, so a file without any is given
    // FILE_ATTRIBUTE_NORMAL.
    info.FileAttributes = entry.attributes == 0 ? FILE_ATTRIBUTE_NORMAL : entry.attributes;
    return file.IsValid() && ::SetFileInformationByHandle(file.Get(), FileBasicInfo, &info, sizeof(info));
}

// Builds one row of the undo's result list. The folder and name come from the ordinary form of the
// path, while the file itself is asked for by its long form.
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
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    // Read after the undo of the file, so the row shows the size and time it has now; for a file
    // that is gone they keep their defaults.
    if (::GetFileAttributesExW(longPath.c_str(), GetFileExInfoStandard, &data)) {
        record->size = SizeOf(data);
        record->modified = data.ftLastWriteTime;
    }
    return record;
}

bool Exists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Byte for byte; false also when either cannot be read.
bool SameContent(const std::wstring& a, const std::wstring& b)
{
    // Full sharing, so that a program that has one of the files open does not by itself make the
    // comparison fail.
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    CFileHandle one(::CreateFileW(a.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    CFileHandle two(::CreateFileW(b.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!one.IsValid() || !two.IsValid()) return false;
    std::vector<char> left(64 * 1024), right(64 * 1024);
    for (;;) {
        DWORD gotLeft = 0, gotRight = 0;
        if (!::ReadFile(one.Get(), left.data(), static_cast<DWORD>(left.size()), &gotLeft, nullptr) ||
            !::ReadFile(two.Get(), right.data(), static_cast<DWORD>(right.size()), &gotRight, nullptr))
            return false;
        // Files of different length part here too, at the first block where one read returns less
        // than the other.
        if (gotLeft != gotRight || std::memcmp(left.data(), right.data(), gotLeft) != 0) return false;
        // Both reads returned nothing, so both files ended at the same place with no difference
        // before it.
        if (gotLeft == 0) return true;
    }
}

// For a.txt it tries a.txt.undo, then a.txt(2).undo, up to a.txt(99).undo; an empty result means
// all of them are taken.
std::wstring FreePutBackName(const std::wstring& path)
{
    for (int n = 1; n <= 99; ++n) {
        const std::wstring name = n == 1 ? path + L".undo" : path + L"(" + std::to_wstring(n) + L").undo";
        if (!Exists(name)) return name;
    }
    return std::wstring();
}

// The kept copy lies on another volume than the file: copied beside the
// file under a name the journal gives first, compared, then renamed over the
// file, so that the path holds the whole new or the whole old content at
// every moment. The kept copy stays until the journal is finished.
bool PutBackByCopy(const UndoEntry& entry, CJournalFile& journal, DWORD& error)
{
    const std::wstring temp = FreePutBackName(entry.path);
    if (temp.empty()) {
        error = ERROR_FILE_EXISTS;
        return false;
    }
    // The name must be in the journal before the file exists: if the process ends during the copy,
    // the next undo finds it as put_temp and deletes the partial file.
    if (!journal.Append(L'P', {entry.path, temp})) {
        error = journal.Error();
        return false;
    }
    bool ok = ::CopyFileW(entry.kept.c_str(), temp.c_str(), TRUE) != FALSE;
    if (!ok) error = ::GetLastError();
    // Compared before the rename, because after it the content at the path is already replaced.
    if (ok && !SameContent(entry.kept, temp)) {
        ok = false;
        error = ERROR_CRC;
    }
    ::SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
    // The copy lies in the file's own folder, so this is a rename within one volume.
    // MOVEFILE_WRITE_THROUGH waits until the move is on the disk.
    if (ok && !::MoveFileExW(temp.c_str(), entry.path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ok = false;
        error = ::GetLastError();
    }
    if (!ok) ::DeleteFileW(temp.c_str());
    return ok;
}

// Lost: neither the copy nor the old content is there, nothing to try again.
enum class FileUndo { Restored, Changed, NotReplaced, Failed, Lost, Stopped };

// Size and last-write time stand for the content here. With 100 bytes before and 120 after the
// replacement, a file of 130 bytes is in neither state and counts as changed.
bool InState(const WIN32_FILE_ATTRIBUTE_DATA& now, int64_t size, const FILETIME& written)
{
    return SizeOf(now) == size && SameTime(now.ftLastWriteTime, written);
}

// The content goes back first, then the metadata; a stop between the two
// (the process ended) is finished by the next undo: the path then holds the
// old content under the old size and last-write time.
FileUndo UndoFile(const Entry& item, CJournalFile& journal, const UndoProbe& probe, DWORD& error)
{
    const UndoEntry& entry = item.data;
    error = 0;
    // A put-back by copy cut short: its copy beside the file goes.
    if (!item.put_temp.empty() && Exists(item.put_temp)) DeleteCopy(item.put_temp);
    WIN32_FILE_ATTRIBUTE_DATA now = {};
    const bool exists = ::GetFileAttributesExW(entry.path.c_str(), GetFileExInfoStandard, &now) != FALSE;
    // Both can be true at once, when the new content has the size and the time of the old; the
    // kept copy is then put back like for any replaced file.
    const bool oldThere = exists && InState(now, entry.old_size, entry.written);
    const bool newThere = exists && InState(now, entry.new_size, entry.new_written);
    // A rename uses up the kept file. Old content at the path therefore means an earlier undo got
    // that far and only the metadata is due; new content means there is nothing left to put back.
    if (!Exists(entry.kept)) {
        if (oldThere) return SetAllMetadata(entry.path, entry) ? FileUndo::Restored : FileUndo::Failed;
        return newThere ? FileUndo::Lost : FileUndo::Changed;
    }
    if (oldThere && !newThere) {
        // Back by a copy before the process ended, or never replaced at all
        // (its record is written just before its swap).
        if (item.put_temp.empty()) return FileUndo::NotReplaced;
        // The kept file is still there although the old content is back, which fits a put-back by
        // copy that was cut short after its rename.
        return SetAllMetadata(entry.path, entry) ? FileUndo::Restored : FileUndo::Failed;
    }
    // Neither state: the file was changed or removed after the run, and overwriting it would lose
    // that.
    if (!newThere) return FileUndo::Changed;
    // MoveFileExW does not replace a read-only file. If the put-back fails, the attributes read
    // above are set again.
    if ((now.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 &&
        !::SetFileAttributesW(entry.path.c_str(), now.dwFileAttributes & ~FILE_ATTRIBUTE_READONLY)) {
        error = ::GetLastError();
        return FileUndo::Failed;
    }
    // Without MOVEFILE_COPY_ALLOWED a kept file on another volume fails with ERROR_NOT_SAME_DEVICE
    // instead of being copied straight onto the path, and PutBackByCopy takes over.
    bool back = ::MoveFileExW(entry.kept.c_str(), entry.path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
    if (!back) {
        error = ::GetLastError();
        // After a copy that worked, error can still hold ERROR_NOT_SAME_DEVICE; the caller reads
        // it only for Failed.
        if (error == ERROR_NOT_SAME_DEVICE) back = PutBackByCopy(entry, journal, error);
    }
    if (!back) {
        ::SetFileAttributesW(entry.path.c_str(), now.dwFileAttributes);
        return FileUndo::Failed;
    }
    // A probe that returns false leaves the file with its old content, its metadata not yet set
    // and no U record, just as the end of the process would here.
    if (probe && !probe(UndoStep::ContentBack, entry.path)) return FileUndo::Stopped;
    if (!SetAllMetadata(entry.path, entry)) error = ::GetLastError();
    return FileUndo::Restored;
}

}  // namespace

std::wstring UndoFolderIn(const std::wstring& folder)
{
    if (folder.empty()) return std::wstring();
    return folder + (folder.back() == L'\\' ? L"" : L"\\") + L"Undo";
}

// Only a test: it opens no journal for this run and leaves the previous undo as it is, so a run
// can ask before it replaces anything.
bool CUndoRecorder::CanRecord(DWORD& error)
{
    error = 0;
    const std::wstring where = Trimmed(m_folder);
    if (!CreateJournalFolders(where)) {
        error = ::GetLastError();
        return false;
    }
    // A file made and gone again: the folder may be there yet refuse files.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The ending .probe keeps this file out of DeleteCopies' mask.
        const std::wstring name = where + L"\\" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(g_copyCount.fetch_add(1)) + L".probe";
        CFileHandle probe(::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        if (probe.IsValid()) {
            // Another run that replaces, or an undo, holds the journal: this
            // run could keep no record of its own.
            CFileHandle held(::CreateFileW(JournalPath(m_folder).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
            // A journal that opens, or is not there, is free to be replaced; just the sharing
            // violation says that somebody holds it.
            if (held.IsValid() || ::GetLastError() != ERROR_SHARING_VIOLATION) return true;
            error = ERROR_SHARING_VIOLATION;
            return false;
        }
        error = ::GetLastError();
        // Only a name already taken is worth another number; another error would meet the next
        // name as well.
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
}

bool CUndoRecorder::EnsureOpen()
{
    // One attempt for the recorder's life: after a failure every later call gives false at once,
    // and after a success the earlier undo is not discarded a second time.
    if (m_tried) return m_file.IsOpen();
    m_tried = true;
    if (m_folder.empty() || !CreateJournalFolders(Trimmed(m_folder))) {
        m_error = ::GetLastError();
        return false;
    }
    // Comes before Create, since the old journal must be free and its copies gone before a new one
    // takes its name.
    if (!DiscardUndo(m_folder)) {
        m_error = ERROR_SHARING_VIOLATION;
        return false;
    }
    if (!m_file.Create(JournalPath(m_folder), kJournalKind, CREATE_ALWAYS)) {
        m_error = m_file.Error();
        return false;
    }
    return true;
}

bool CUndoRecorder::KeepCopy(const std::wstring& path, std::wstring& copy)
{
    copy.clear();
    // The journal is opened before the copy is made, because opening it deletes every copy in the
    // folder, and a new one would go with them.
    if (!EnsureOpen()) return false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring name = Trimmed(m_folder) + L"\\" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(g_copyCount.fetch_add(1)) + L".copy";
        // A hard link costs no copying but works only within one volume; otherwise the bytes are
        // copied. The link holds the old content only if the path is then replaced by a rename and
        // not written in place. TRUE keeps CopyFileW from overwriting a name in use.
        if (::CreateHardLinkW(name.c_str(), path.c_str(), nullptr) || ::CopyFileW(path.c_str(), name.c_str(), TRUE)) {
            copy = name;
            ++m_copies;
            return true;
        }
        m_error = ::GetLastError();
        if (m_error == ERROR_ALREADY_EXISTS || m_error == ERROR_FILE_EXISTS) continue;
        // A copy cut short by a full disk is half of the old file: it goes.
        if (Exists(name)) DeleteCopy(name);
        return false;
    }
    return false;
}

void CUndoRecorder::DropCopy(const std::wstring& copy)
{
    // KeepCopy leaves the name empty when it fails, so its result can be passed on here unchecked.
    if (!copy.empty()) DeleteCopy(copy);
}

// Must return true before the swap is made: a swap without its F record could not be undone. The
// sizes and times are the only means by which the undo later tells old from new content.
bool CUndoRecorder::NoteReplacing(const UndoEntry& e)
{
    if (!EnsureOpen()) return false;
    if (m_file.Append(L'F', {e.path, e.kept, e.kept_is_backup ? L"1" : L"0", std::to_wstring(e.attributes),
                             TimeField(e.created), TimeField(e.written), TimeField(e.accessed),
                             std::to_wstring(e.old_size), std::to_wstring(e.new_size), TimeField(e.new_written)}))
        return true;
    m_error = m_file.Error();
    return false;
}

void CUndoRecorder::NoteNotReplaced(const std::wstring& path)
{
    // With this record the undo skips the entry; without it the entry would be judged by the state
    // of the file alone.
    if (m_file.IsOpen()) m_file.Append(L'D', {path});
}

// Needed when the file ended up with another size or time than F gave; the undo would otherwise
// take it for changed since and leave it alone.
bool CUndoRecorder::NoteNewState(const std::wstring& path, int64_t size, const FILETIME& written)
{
    if (m_file.IsOpen() && m_file.Append(L'C', {path, std::to_wstring(size), TimeField(written)})) return true;
    m_error = m_file.Error();
    return false;
}

bool DiscardUndo(const std::wstring& folder)
{
    if (folder.empty()) return true;
    DWORD error = 0;
    CFileHandle file = OpenJournal(folder, error);
    // A missing journal is no failure: copies without one may still lie in the folder and are
    // deleted below. Any other error means the journal could be in use, and then nothing is
    // touched.
    if (!file.IsValid() && error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return false;
    DeleteCopies(folder);
    // The handle is still open here, so no other run could take the journal while its copies were
    // deleted; the file goes on return.
    if (file.IsValid()) DeleteOnClose(file.Get());
    return true;
}

bool HasUndo(const std::wstring& folder)
{
    // Tells only that the file is there; whether it is whole or in use shows when UndoLastReplace
    // opens it.
    return !folder.empty() && Exists(JournalPath(folder));
}

namespace {

// A missing journal is not a refusal: had_journal stays false and refusal keeps its default. An
// empty one is reported as damaged.
void Refuse(UndoOutcome& outcome, JournalCheck check, DWORD error)
{
    outcome.had_journal = check != JournalCheck::Missing;
    outcome.error = error;
    switch (check) {
    case JournalCheck::InUse: outcome.refusal = UndoRefusal::InUse; break;
    case JournalCheck::Unopened: outcome.refusal = UndoRefusal::Unopened; break;
    case JournalCheck::Empty:
    case JournalCheck::Refused: outcome.refusal = UndoRefusal::Damaged; break;
    default: break;
    }
}

}  // namespace

UndoOutcome UndoLastReplace(const std::wstring& folder, const UndoProbe& probe)
{
    UndoOutcome outcome;
    if (folder.empty()) return outcome;
    outcome.journal = JournalPath(folder);
    CJournalFile journal;
    std::vector<JournalRecord> records;
    const JournalCheck check =
        journal.Open(outcome.journal, kJournalKind, GENERIC_READ | GENERIC_WRITE | DELETE, IsUndoRecord, records);
    if (check != JournalCheck::Sound && check != JournalCheck::Old) {
        Refuse(outcome, check, journal.Error());
        return outcome;
    }
    outcome.had_journal = true;
    for (const Entry& entry : ParseEntries(records)) {
        // Settled by an earlier undo that was stopped or had failures, or never replaced.
        if (entry.done || entry.dropped) continue;
        // Stopping returns with finished still false and the journal and copies in place, so the
        // next call takes up this file first.
        if (probe && !probe(UndoStep::BeforeFile, entry.data.path)) return outcome;
        DWORD fileError = 0;
        switch (UndoFile(entry, journal, probe, fileError)) {
        case FileUndo::Stopped: return outcome;
        // Closed in the journal but given no row, as nothing was done to the file.
        case FileUndo::NotReplaced: journal.Append(L'S', {entry.data.path}); break;
        case FileUndo::Restored:
            // Written after the file is back. If the process ends just before, the next undo finds
            // the old content at the path and settles the entry then.
            journal.Append(L'U', {entry.data.path});
            // Back and checked: its copy is not needed again, and on a full
            // volume the room it frees lets the journal take the next notes.
            if (!entry.data.kept_is_backup && Exists(entry.data.kept)) DeleteCopy(entry.data.kept);
            outcome.files->push_back(MakeRecord(entry.data.path, FindResultKind::Found, FindReason::None, 0));
            break;
        case FileUndo::Changed:
            journal.Append(L'S', {entry.data.path});
            outcome.files->push_back(MakeRecord(entry.data.path, FindResultKind::Skipped,
                                                FindReason::SkippedChangedSinceReplace, 0));
            break;
        case FileUndo::Lost:
            // S closes the entry, so that a later undo does not report the same loss again.
            journal.Append(L'S', {entry.data.path});
            outcome.files->push_back(MakeRecord(entry.data.path, FindResultKind::Error, FindReason::ErrorUndo, 0));
            break;
        case FileUndo::Failed:
            // No record is written, so the entry stays open and the next undo tries it again.
            outcome.failed_kept = true;
            outcome.files->push_back(
                MakeRecord(entry.data.path, FindResultKind::Error, FindReason::ErrorUndo, fileError));
            break;
        }
    }
    // The copies go only once every file is back or is the user's again.
    if (outcome.failed_kept) return outcome;
    // Backups named in the journal are not touched by this, unless they match the copy mask in the
    // undo folder itself.
    DeleteCopies(folder);
    journal.DeleteOnClose();
    outcome.finished = true;
    return outcome;
}
