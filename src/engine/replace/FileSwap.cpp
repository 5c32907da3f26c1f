#include "engine/replace/FileSwap.h"

#include "base/UniqueHandle.h"
#include "engine/records/FindRecords.h"
#include "engine/replace/ReplaceSteps.h"

namespace {

bool IsFreeForBackup(const std::wstring& name)
{
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    // A folder of that name does not count: making the backup then fails.
    return attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int64_t SizeOf(const WIN32_FILE_ATTRIBUTE_DATA& data)
{
    return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool SameTime(const FILETIME& a, const FILETIME& b)
{
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

}  // namespace

bool CFileSwap::Capture(const std::wstring& path)
{
    m_path = path;
    m_failReason = FindReason::None;
    m_failError = 0;
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return false;
    m_attributes = data.dwFileAttributes;
    m_created = data.ftCreationTime;
    m_written = data.ftLastWriteTime;
    m_accessed = data.ftLastAccessTime;
    m_size = SizeOf(data);
    return true;
}

bool CFileSwap::FreeBackupName(const std::wstring& path, std::wstring& name)
{
    name = path + L".bak";
    if (IsFreeForBackup(name)) return true;
    for (int n = 2; n <= 99; ++n) {
        name = path + L"(" + std::to_wstring(n) + L").bak";
        if (IsFreeForBackup(name)) return true;
    }
    name.clear();
    return false;
}

bool CFileSwap::FreeAsideName(const std::wstring& path, std::wstring& name)
{
    for (int n = 2; n <= 99; ++n) {
        name = path + L"(" + std::to_wstring(n) + L").tmp";
        if (::GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES) return true;
    }
    name.clear();
    return false;
}

// Another program may write to the file between the release of our hold and
// the swap, or bypass the hold altogether (a program of the host system
// under Wine): its change must not be overwritten.
bool CFileSwap::Unchanged() const
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    return ::GetFileAttributesExW(m_path.c_str(), GetFileExInfoStandard, &data) && SizeOf(data) == m_size &&
           SameTime(data.ftLastWriteTime, m_written);
}

CFileSwap::Outcome CFileSwap::Swap(const std::wstring& tempName, bool backup, CReplaceJournal* journal,
                                   const BeforeRename& beforeRename)
{
    m_backupName.clear();
    m_readOnlyCleared = false;
    m_clean = true;
    if (!Unchanged()) return Fail(FindReason::ErrorChanged, 0);
    if (backup && !CanBeMoved()) return Fail(FindReason::ErrorSwap, m_failError);
    if (backup) {
        const FindReason failed = MakeBackup(tempName, journal);
        if (failed != FindReason::None) return Fail(failed, m_failError);
    }
    if ((m_attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        if (!::SetFileAttributesW(m_path.c_str(), m_attributes & ~FILE_ATTRIBUTE_READONLY))
            return Fail(FindReason::ErrorSwap, ::GetLastError());
        m_readOnlyCleared = true;
        NotifyReplaceStep(ReplaceStep::ReadOnlyCleared, m_path);
    }
    if (beforeRename && !beforeRename()) return Fail(FindReason::ErrorUndoRecord, ::GetLastError());
    const Outcome outcome = Rename(tempName, journal);
    if (outcome != Outcome::Swapped) return outcome;
    RestoreFileMetadata(m_path, m_attributes, m_created);
    // A hard-linked backup is the old file itself: only a cleared read-only attribute is not its own.
    if (!m_backupName.empty() && m_readOnlyCleared) ::SetFileAttributesW(m_backupName.c_str(), m_attributes);
    NotifyReplaceStep(ReplaceStep::MetadataRestored, m_path);
    return Outcome::Swapped;
}

// A file that another program holds without sharing its deletion can be
// neither renamed over nor moved aside, and the hard link that a backup is
// could not be deleted again: found out before the backup is made.
bool CFileSwap::CanBeMoved()
{
    CFileHandle probe(::CreateFileW(m_path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (probe.IsValid() || ::GetLastError() != ERROR_SHARING_VIOLATION) return true;
    m_failError = ERROR_SHARING_VIOLATION;
    return false;
}

FindReason CFileSwap::MakeBackup(const std::wstring& tempName, CReplaceJournal* journal)
{
    std::wstring name;
    if (!FreeBackupName(m_path, name)) {
        m_failError = ERROR_FILE_EXISTS;
        return FindReason::ErrorSwap;
    }
    if (journal && !journal->NoteBackup(tempName, name)) {
        m_failError = ::GetLastError();
        return FindReason::ErrorJournal;
    }
    if (!::CreateHardLinkW(name.c_str(), m_path.c_str(), nullptr) && !::CopyFileW(m_path.c_str(), name.c_str(), TRUE)) {
        m_failError = ::GetLastError();
        // A copy cut short by a full disk is ours, and half of the old file.
        const DWORD left = ::GetFileAttributesW(name.c_str());
        if (left != INVALID_FILE_ATTRIBUTES && (left & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            ::SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (!::DeleteFileW(name.c_str())) m_clean = false;
        }
        return FindReason::ErrorSwap;
    }
    m_backupName = name;
    NotifyReplaceStep(ReplaceStep::BackupMade, m_path);
    return FindReason::None;
}

CFileSwap::Outcome CFileSwap::Rename(const std::wstring& tempName, CReplaceJournal* journal)
{
    if (::MoveFileExW(tempName.c_str(), m_path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        NotifyReplaceStep(ReplaceStep::Renamed, m_path);
        return Outcome::Swapped;
    }
    const DWORD error = ::GetLastError();
    if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) return Fail(FindReason::ErrorSwap, error);
    return RenameThroughAside(tempName, journal, error);
}

// Only with the journal: it is what puts the original back when the process
// ends while the original is aside.
CFileSwap::Outcome CFileSwap::RenameThroughAside(const std::wstring& tempName, CReplaceJournal* journal,
                                                 DWORD refusal)
{
    std::wstring aside;
    if (!journal || !FreeAsideName(m_path, aside) || !journal->NoteAside(tempName, aside))
        return Fail(FindReason::ErrorSwap, refusal);
    if (!::MoveFileExW(m_path.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH))
        return Fail(FindReason::ErrorSwap, ::GetLastError());
    NotifyReplaceStep(ReplaceStep::AsideMoved, m_path);
    if (!::MoveFileExW(tempName.c_str(), m_path.c_str(), MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = ::GetLastError();
        if (!::MoveFileExW(aside.c_str(), m_path.c_str(), MOVEFILE_WRITE_THROUGH)) {
            m_failReason = FindReason::ErrorSwap;
            m_failError = error;
            return Outcome::LeftAside;
        }
        return Fail(FindReason::ErrorSwap, error);
    }
    NotifyReplaceStep(ReplaceStep::Renamed, m_path);
    ::SetFileAttributesW(aside.c_str(), FILE_ATTRIBUTE_NORMAL);
    // One that cannot go now is the journal's: the next run deletes it.
    if (!::DeleteFileW(aside.c_str())) m_clean = false;
    return Outcome::Swapped;
}

// Every failure leaves the file as it was: read-only again, no backup of a
// swap that did not happen.
CFileSwap::Outcome CFileSwap::Fail(FindReason reason, DWORD error)
{
    m_failReason = reason;
    m_failError = error;
    Undo();
    return Outcome::Failed;
}

// A hard-linked backup shares the file's attributes: it is made writable to
// go, and the file gets its own attributes back after.
void CFileSwap::Undo()
{
    if (!m_backupName.empty()) {
        ::SetFileAttributesW(m_backupName.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (!::DeleteFileW(m_backupName.c_str())) m_clean = false;
    }
    if (m_readOnlyCleared || !m_backupName.empty()) ::SetFileAttributesW(m_path.c_str(), m_attributes);
    m_readOnlyCleared = false;
    m_backupName.clear();
}

