#pragma once
// The texts a results list shows for a record: size, date, type key, replace
// count and reason. No window is needed; the string table is read for the
// texts that come from it.

#include "engine/records/FindRecords.h"
#include "storage/export/RecordRows.h"

#include <windows.h>

#include <cstdint>
#include <string>

// "512 B", "1.50 Kb", "3.00 Mb", "2.00 Gb". The gigabyte step starts at
// 1025 Mb and divides by that, as the program always showed it. Empty for a
// negative size (a folder has none).
std::wstring FormatSizeText(int64_t size);

// The text of a Skipped (codes 1xx) or Errors (codes 2xx) reason; empty
// for any other pair.
std::wstring FormatReason(FindResultKind kind, FindReason reason);

// FormatModifiedDate, the lists' date, is the exports' too.

// "<DIR>" for a folder; else the extension of the name, lower-cased.
std::wstring TypeKeyOf(const FileFindResult& record);

// The replace count in decimal; "Failed" for -1.
std::wstring FormatReplaces(int replaceCount);
