#pragma once
// Texts of the string table, for messages and reasons shown by orvanta-cli.

#include "engine/records/FindRecords.h"

#include <string>

// The text of a string id, at most 200 characters; empty when there is none.
std::wstring LoadText(unsigned id);
// The text with its one "%s" replaced by value.
std::wstring FormatText(unsigned id, const std::wstring& value);
// The text of a reason code of a skipped or failed record.
std::wstring ReasonText(FindReason reason);
// The system's text of a platform error code, without its final period.
std::wstring SystemErrorText(unsigned long error);
// The reason of a record, followed by the system's text of its error when it has one.
std::wstring RecordReasonText(const FileFindResult& record);
