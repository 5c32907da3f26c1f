#include "engine/FileSwap.h"

#include "base/UniqueHandle.h"

namespace {

bool IsFreeForBackup(const std::wstring& name)
{
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    // A folder of that name does not count: ReplaceFileW decides about it.
    return attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool PlatformReplace(const std::wstring& path, const std::wstring& tempName, const std::wstring& backupName)
{
    return ::ReplaceFileW(path.c_str(), tempName.c_str(), backupName.empty() ? nullptr : backupName.c_str(),
                          0, nullptr, nullptr) != FALSE;
}

}  // namespace

bool CFileSwap::Capture(const std::wstring& path)
{
    m_path = path;
    m_diagnostic = "";
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return false;
    m_attributes = data.dwFileAttributes;
    m_created = data.ftCreationTime;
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

// Without a backup name Wine's ReplaceFileW keeps the old file under a
// temporary name of its own and leaves that file behind when it fails; so
// the old file always goes to a name of ours, deleted after the exchange
// when no backup was wanted. It also lets a half-done exchange be undone.
bool CFileSwap::FreeAsideName(const std::wstring& path, std::wstring& name)
{
    for (int n = 2; n <= 99; ++n) {
        name = path + L"(" + std::to_wstring(n) + L").tmp";
        if (::GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES) return true;
    }
    name.clear();
    return false;
}

CFileSwap::Outcome CFileSwap::Swap(const std::wstring& tempName, bool backup)
{
    std::wstring backupName;
    if (backup && !FreeBackupName(m_path, backupName)) {
        m_diagnostic = "backup file already exists in many copies";
        return Outcome::FailedIntact;
    }
    if (!backup && !FreeAsideName(m_path, backupName)) {
        m_diagnostic = "no free temporary name";
        return Outcome::FailedIntact;
    }
    const Outcome outcome = Replace(tempName, backupName);
    if (outcome == Outcome::Swapped) {
        RestoreMetadata();
        if (!backup) {
            ::SetFileAttributesW(backupName.c_str(), FILE_ATTRIBUTE_NORMAL);
            ::DeleteFileW(backupName.c_str());
        }
    }
    return outcome;
}

CFileSwap::Outcome CFileSwap::Replace(const std::wstring& tempName, const std::wstring& backupName)
{
    if (PlatformReplace(m_path, tempName, backupName)) return Outcome::Swapped;
    if (::GetLastError() != ERROR_ACCESS_DENIED) return Failed(backupName);
    return ReplaceReadOnly(tempName, backupName);
}

CFileSwap::Outcome CFileSwap::ReplaceReadOnly(const std::wstring& tempName, const std::wstring& backupName)
{
    const DWORD attributes = ::GetFileAttributesW(m_path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        m_diagnostic = "get file attributes error";
        return Outcome::FailedIntact;
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) == 0) {
        m_diagnostic = "access denied";
        return Outcome::FailedIntact;
    }
    if (!::SetFileAttributesW(m_path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY)) {
        m_diagnostic = "set file attributes error";
        return Outcome::FailedIntact;
    }
    if (PlatformReplace(m_path, tempName, backupName)) return Outcome::Swapped;
    const Outcome outcome = Failed(backupName);
    // The file is still the old one: it must be read-only again.
    ::SetFileAttributesW(m_path.c_str(), attributes);
    return outcome;
}

// ReplaceFileW may fail after it has moved the old file away: put it back
// from the backup name; without one the new content survives only in the
// temporary file, which must then stay.
CFileSwap::Outcome CFileSwap::Failed(const std::wstring& backupName)
{
    const DWORD error = ::GetLastError();
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 && !backupName.empty() &&
        ::GetFileAttributesW(m_path.c_str()) == INVALID_FILE_ATTRIBUTES &&
        ::MoveFileExW(backupName.c_str(), m_path.c_str(), 0)) {
        m_diagnostic = "replace error, file restored";
        return Outcome::FailedIntact;
    }
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
        m_diagnostic = "replace error, file moved";
        return Outcome::FailedKeepTemp;
    }
    m_diagnostic = "replace error";
    return Outcome::FailedIntact;
}

void CFileSwap::RestoreMetadata()
{
    {
        CFileHandle file(::CreateFileW(m_path.c_str(), FILE_WRITE_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.IsValid()) ::SetFileTime(file.Get(), &m_created, nullptr, nullptr);
    }
    ::SetFileAttributesW(m_path.c_str(), m_attributes);
}
