#pragma once
// Rows of an export filled from a search's records, so that the window and
// the console write the same columns and the same report. The texts that come
// from the string table (reasons) are the caller's.

#include "engine/records/FindRecords.h"
#include "engine/criteria/SearchCriteria.h"
#include "storage/export/ExportRows.h"

#include <windows.h>

#include <string>

// The short date of a modification time in the given zone, as the results
// lists show it; null: the user's current zone. A time stored in UTC late in
// the evening belongs to the next day in a zone east of UTC, so the date is
// taken after conversion.
std::wstring FormatModifiedDate(const FILETIME& modified, const TIME_ZONE_INFORMATION* zone = nullptr);

// "Found", "Skipped" or "Errors": the list a record of that kind goes to.
const wchar_t* ExportListName(FindResultKind kind);

// The row of a record without its matches; matches -1 (not counted).
ExportRow ExportRowOf(const FileFindResult& record, const std::wstring& reason);
// Appends the matches to the row's list and sets its count from them;
// replaceRun: they are a replace run's (or its preview's), each with its new text.
void AddExportMatches(const FileFindMatches& matches, bool replaceRun, ExportRow& row);

// The report's heading: the criteria that the search used, one line each
// ("Text: spin_lock"), and the date given (as the lists' dates and a time).
ExportReport ExportReportOf(const std::wstring& title, const SearchCriteria& criteria, const SYSTEMTIME& localTime);
