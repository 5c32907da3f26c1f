#pragma once
// The work of an export of records, off the user-interface thread: their rows
// as the lists show them, then the file written whole.

#include "engine/records/FindRecords.h"
#include "storage/export/ResultsExport.h"

#include <atomic>
#include <functional>
#include <vector>

// progress hears the steps done of 2 x records.size(): filling the rows is
// the first half, writing them the second. The records must stay meanwhile.
ExportOutcome ExportRecords(const std::vector<const FileFindResult*>& records, bool replaceRun,
                            const std::wstring& path, ExportFormat format, const ExportReport& report,
                            const std::atomic<bool>& cancel, const std::function<void(size_t)>& progress);
