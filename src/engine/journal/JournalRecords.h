#pragma once
// The record file that the replace journal and the undo journal share: each
// record is its kind, then each field after a NUL, then a line feed (neither
// character can be part of a path), appended with one write. A record cut
// short by the end of its process is not read back.

#include <windows.h>

#include <string>
#include <vector>

struct JournalRecord {
    wchar_t kind = 0;
    std::vector<std::wstring> fields;
};

// The text of one record, as it is written.
std::wstring JournalRecordText(wchar_t kind, const std::vector<std::wstring>& fields);
// One record's text without its line feed; false for an empty text.
bool ParseJournalRecord(const std::wstring& text, JournalRecord& record);
bool AppendJournalRecord(HANDLE file, wchar_t kind, const std::vector<std::wstring>& fields);
// The whole file from its start; false when it cannot be read.
bool ReadJournalRecords(HANDLE file, std::vector<JournalRecord>& records);
// Creates folder and the folders above it that are missing.
bool CreateJournalFolders(const std::wstring& folder);

std::wstring TimeField(const FILETIME& time);
FILETIME TimeFromField(const std::wstring& field);
