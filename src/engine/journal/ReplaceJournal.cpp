#include "engine/journal/ReplaceJournal.h"

#include "engine/journal/JournalRecords.h"
#include "engine/read/LowerCaseTable.h"

#include <atomic>
#include <cwchar>
#include <map>

namespace {

const wchar_t kJournalMask[] = L"*.journal";
const wchar_t kJournalKind[] = L"Orvanta replace journal";

// T a temporary file about to be made (the path, the temporary name, the
// original's attributes and creation time), B a backup name, A an aside
// name, E nothing of that replacement is left.
bool IsReplaceRecord(const JournalRecord& record)
{
    const size_t n = record.fields.size();
    switch (record.kind) {
    case L'T': return n == 5;
    case L'B':
    case L'A': return n == 2;
    case L'E': return n == 1;
    default: return false;
    }
}

std::atomic<unsigned> g_journalCount{0};

bool Exists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring Folder(const std::wstring& folder)
{
    std::wstring result = folder.empty() ? DefaultJournalFolder() : folder;
    while (result.size() > 3 && result.back() == L'\\') result.pop_back();
    return result;
}

// One interrupted replacement, from the records of its temporary file.
struct Entry {
    std::wstring path;
    std::wstring temp;
    std::wstring backup;
    std::wstring aside;
    DWORD attributes = INVALID_FILE_ATTRIBUTES;
    FILETIME created = {};
    bool finished = false;
};

// The entries of a journal's text, in the order their replacements began. A
// record cut short by the end of its process is not one.
std::vector<Entry> ParseJournal(const std::vector<JournalRecord>& records)
{
    std::vector<Entry> entries;
    std::map<std::wstring, size_t> byTemp;
    for (const JournalRecord& record : records) {
        const std::vector<std::wstring>& fields = record.fields;
        const wchar_t kind = record.kind;
        if (kind == L'T' && fields.size() == 5) {
            Entry entry;
            entry.path = fields[0];
            entry.temp = fields[1];
            entry.attributes = static_cast<DWORD>(std::wcstoul(fields[2].c_str(), nullptr, 10));
            entry.created.dwHighDateTime = static_cast<DWORD>(std::wcstoul(fields[3].c_str(), nullptr, 10));
            entry.created.dwLowDateTime = static_cast<DWORD>(std::wcstoul(fields[4].c_str(), nullptr, 10));
            byTemp[entry.temp] = entries.size();
            entries.push_back(std::move(entry));
            continue;
        }
        const auto found = byTemp.find(fields[0]);
        if (found == byTemp.end()) continue;
        Entry& entry = entries[found->second];
        if (kind == L'B' && fields.size() == 2) entry.backup = fields[1];
        if (kind == L'A' && fields.size() == 2) entry.aside = fields[1];
        if (kind == L'E') entry.finished = true;
    }
    return entries;
}

void RestoreMetadata(const std::wstring& path, const Entry& entry)
{
    if (entry.attributes != INVALID_FILE_ATTRIBUTES) RestoreFileMetadata(path, entry.attributes, entry.created);
}

void DeleteOurs(const std::wstring& name)
{
    ::SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileW(name.c_str());
}

// The states a replacement can be cut in, by what is still there: the
// temporary file means the new content never reached the path; an original
// aside with nothing at the path is put back; one aside with the new content
// at the path was about to be deleted.
RecoveredFile Recover(const Entry& entry)
{
    RecoveredFile recovered;
    recovered.path = entry.path;
    const bool renamed = !Exists(entry.temp);
    if (!entry.aside.empty() && Exists(entry.aside)) {
        if (!Exists(entry.path))
            recovered.put_back = ::MoveFileExW(entry.aside.c_str(), entry.path.c_str(), 0) != FALSE;
        else if (renamed)
            DeleteOurs(entry.aside);
    }
    if (!renamed) {
        DeleteOurs(entry.temp);
        // A backup made for a swap that never happened copies the file as it is.
        if (!entry.backup.empty() && Exists(entry.path)) DeleteOurs(entry.backup);
    } else if (!entry.backup.empty() && Exists(entry.backup)) {
        RestoreMetadata(entry.backup, entry);
    }
    if (Exists(entry.path)) RestoreMetadata(entry.path, entry);
    return recovered;
}

}  // namespace

void RestoreFileMetadata(const std::wstring& path, DWORD attributes, const FILETIME& created)
{
    // One open and one call for both: a replace run does this for every file.
    CFileHandle file(::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    FILE_BASIC_INFO info = {};   // times of 0 stay as they are
    info.CreationTime.LowPart = created.dwLowDateTime;
    info.CreationTime.HighPart = static_cast<LONG>(created.dwHighDateTime);
    info.FileAttributes = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
    if (!file.IsValid() || !::SetFileInformationByHandle(file.Get(), FileBasicInfo, &info, sizeof(info)))
        ::SetFileAttributesW(path.c_str(), attributes);
}

std::wstring DefaultJournalFolder()
{
    wchar_t buffer[MAX_PATH] = {};
    DWORD length = ::GetEnvironmentVariableW(L"LOCALAPPDATA", buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) length = ::GetTempPathW(MAX_PATH, buffer);
    std::wstring folder(buffer, length < MAX_PATH ? length : 0);
    if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
    return folder + L"Orvanta\\Replace journal";
}

std::wstring JournalFolderIn(const std::wstring& folder)
{
    if (folder.empty()) return DefaultJournalFolder();
    return folder + (folder.back() == L'\\' ? L"" : L"\\") + L"Replace journal";
}

bool CReplaceJournal::Begin(const std::wstring& folder)
{
    End();
    const std::wstring where = Folder(folder);
    if (!CreateJournalFolders(where)) return false;
    // A new name each time: a journal left by a dead process of the same
    // number must stay until it is recovered.
    for (int attempt = 0; attempt < 100 && !m_file.IsOpen(); ++attempt) {
        m_name = where + L"\\" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                 std::to_wstring(::GetCurrentThreadId()) + L"-" + std::to_wstring(g_journalCount.fetch_add(1)) +
                 L".journal";
        if (!m_file.Create(m_name, kJournalKind, CREATE_NEW) && m_file.Error() != ERROR_FILE_EXISTS) break;
    }
    if (!m_file.IsOpen()) {
        m_name.clear();
        ::SetLastError(m_file.Error());
    }
    return m_file.IsOpen();
}

void CReplaceJournal::End()
{
    m_own.clear();
    if (!m_file.IsOpen()) return;
    m_file.DeleteOnClose();
    m_file.Close();
    ::DeleteFileW(m_name.c_str());
    m_name.clear();
}

bool CReplaceJournal::Append(wchar_t kind, const std::vector<std::wstring>& fields)
{
    return m_file.Append(kind, fields);
}

bool CReplaceJournal::NoteTemp(const std::wstring& path, const std::wstring& temp, DWORD attributes,
                               const FILETIME& created)
{
    m_own.insert(CLowerCaseTable::Instance().Lower(temp));
    return Append(L'T', {path, temp, std::to_wstring(attributes), std::to_wstring(created.dwHighDateTime),
                         std::to_wstring(created.dwLowDateTime)});
}

bool CReplaceJournal::NoteBackup(const std::wstring& temp, const std::wstring& backup)
{
    return Append(L'B', {temp, backup});
}

bool CReplaceJournal::NoteAside(const std::wstring& temp, const std::wstring& aside)
{
    m_own.insert(CLowerCaseTable::Instance().Lower(aside));
    return Append(L'A', {temp, aside});
}

bool CReplaceJournal::NoteFinished(const std::wstring& temp)
{
    return Append(L'E', {temp});
}

bool CReplaceJournal::IsOwnFile(const std::wstring& path) const
{
    return !m_own.empty() && m_own.count(CLowerCaseTable::Instance().Lower(path)) != 0;
}

std::vector<RecoveredFile> RecoverReplacements(const std::wstring& folder)
{
    std::vector<RecoveredFile> recovered;
    const std::wstring where = Folder(folder);
    WIN32_FIND_DATAW found;
    HANDLE find = ::FindFirstFileW((where + L"\\" + kJournalMask).c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return recovered;
    std::vector<std::wstring> names;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.push_back(where + L"\\" + found.cFileName);
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
    for (const std::wstring& name : names) {
        // Without sharing: a journal that its run still holds cannot be opened.
        CJournalFile file;
        file.AcceptCutOldRecord(true);
        std::vector<JournalRecord> records;
        const JournalCheck check = file.Open(name, kJournalKind, GENERIC_READ | DELETE, IsReplaceRecord, records);
        if (check == JournalCheck::Refused) {
            RecoveredFile refused;
            refused.path = name;
            refused.journal_refused = true;
            recovered.push_back(refused);
            continue;
        }
        if (check != JournalCheck::Sound && check != JournalCheck::Old && check != JournalCheck::Empty) continue;
        for (const Entry& entry : ParseJournal(records))
            if (!entry.finished) recovered.push_back(Recover(entry));
        file.DeleteOnClose();
    }
    return recovered;
}
