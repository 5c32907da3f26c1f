#pragma once
// An export of a results list to a file: written whole to a temporary file
// beside it and swapped in, so a failed write or a cancel never leaves half
// a file, and an existing file is kept until the new one is complete.

#include "storage/export/ResultsWriter.h"

#include <atomic>
#include <functional>
#include <vector>

enum class ExportOutcome { Written, Cancelled, Failed };

// `progress` hears how many rows are written, every few thousand rows;
// `cancel`, when set, is tested as often.
ExportOutcome ExportResultsToFile(const std::wstring& path, ExportFormat format, const ExportReport& report,
                                  const std::vector<ExportRow>& rows, const std::atomic<bool>* cancel = nullptr,
                                  const std::function<void(size_t)>& progress = {});
