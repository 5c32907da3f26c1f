/*
 * Turns records into text and back, and writes and reads them through a plain file handle.
 * JournalRecordText and SplitRecord are each other's reverse, so a change to the separators has to
 * fit both. Neither escapes anything: a NUL or a line feed inside a field would split it when read
 * back.
 */
#include "engine/journal/JournalRecords.h"

#include <cwchar>

namespace {

constexpr wchar_t kFieldEnd = L'\0';
constexpr wchar_t kRecordEnd = L'\n';

// Each field starts after its own NUL; position 0, the kind, is passed over. In T NUL a NUL b the
// NULs stand at 1 and 3, which gives "a" and "b". A NUL at the very end gives an empty field, so
// an empty last field survives.
std::vector<std::wstring> SplitRecord(const std::wstring& record)
{
    std::vector<std::wstring> fields;
    size_t start = 1;
    while (start <= record.size()) {
        const size_t end = record.find(kFieldEnd, start);
        if (end == std::wstring::npos) break;
        const size_t next = record.find(kFieldEnd, end + 1);
        fields.push_back(record.substr(end + 1, (next == std::wstring::npos ? record.size() : next) - end - 1));
        start = next == std::wstring::npos ? record.size() + 1 : next;
    }
    return fields;
}

}  // namespace

std::wstring JournalRecordText(wchar_t kind, const std::vector<std::wstring>& fields)
{
    std::wstring record(1, kind);
    for (const std::wstring& field : fields) {
        record += kFieldEnd;
        record += field;
    }
    record += kRecordEnd;
    return record;
}

bool ParseJournalRecord(const std::wstring& text, JournalRecord& record)
{
    if (text.empty()) return false;
    record.kind = text[0];
    record.fields = SplitRecord(text);
    return true;
}

bool AppendJournalRecord(HANDLE file, wchar_t kind, const std::vector<std::wstring>& fields)
{
    const std::wstring record = JournalRecordText(kind, fields);
    const DWORD bytes = static_cast<DWORD>(record.size() * sizeof(wchar_t));
    DWORD written = 0;
    return ::WriteFile(file, record.data(), bytes, &written, nullptr) && written == bytes;
}

bool ReadJournalRecords(HANDLE file, std::vector<JournalRecord>& records)
{
    LARGE_INTEGER size = {};
    // The limit of 64 MiB also keeps the byte count within the DWORD that ReadFile takes.
    if (!::GetFileSizeEx(file, &size) || size.QuadPart > (64 << 20)) return false;
    LARGE_INTEGER zero = {};
    if (!::SetFilePointerEx(file, zero, nullptr, FILE_BEGIN)) return false;
    std::wstring text(static_cast<size_t>(size.QuadPart) / sizeof(wchar_t), L'\0');
    DWORD got = 0;
    const DWORD bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (bytes != 0 && (!::ReadFile(file, &text[0], bytes, &got, nullptr) || got != bytes)) return false;
    size_t start = 0;
    // Text after the last line feed never becomes a record. Records are added to what the vector
    // already holds.
    for (size_t end = text.find(kRecordEnd); end != std::wstring::npos; end = text.find(kRecordEnd, start)) {
        const std::wstring record = text.substr(start, end - start);
        start = end + 1;
        if (record.empty()) continue;
        JournalRecord parsed{record[0], SplitRecord(record)};
        if (!parsed.fields.empty()) records.push_back(std::move(parsed));
    }
    return true;
}

bool CreateJournalFolders(const std::wstring& folder)
{
    if (::CreateDirectoryW(folder.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS) return true;
    // The parent is made first, then this folder again; the recursion ends at a folder that exists
    // or a path with no backslash left to cut.
    const size_t slash = folder.find_last_of(L'\\');
    if (slash == std::wstring::npos || slash == 0) return false;
    return CreateJournalFolders(folder.substr(0, slash)) &&
           (::CreateDirectoryW(folder.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS);
}

std::wstring TimeField(const FILETIME& time)
{
    // High part 1 and low part 5 give 4294967301, which TimeFromField splits again.
    const unsigned long long value = (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return std::to_wstring(value);
}

FILETIME TimeFromField(const std::wstring& field)
{
    const unsigned long long value = std::wcstoull(field.c_str(), nullptr, 10);
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(value);
    time.dwHighDateTime = static_cast<DWORD>(value >> 32);
    return time;
}
