/*
 * Builds the export rows of all records in memory, then hands them to the file writer, with one
 * progress count running through both halves.
 */
#include "page/ExportJob.h"

#include "page/ResultText.h"
#include "storage/export/RecordRows.h"

namespace {

constexpr size_t kRowsBetweenChecks = 4096;

// The row of a record as the lists show it, with the matches it has.
ExportRow RowOf(const FileFindResult& record, bool replaceRun)
{
    ExportRow row = ExportRowOf(record, FormatReason(record.kind, record.reason));
    if (!record.matches.empty())
        AddExportMatches(record.matches, replaceRun, row);
    return row;
}

}  // namespace

ExportOutcome ExportRecords(const std::vector<const FileFindResult*>& records, bool replaceRun,
                            const std::wstring& path, ExportFormat format, const ExportReport& report,
                            const std::atomic<bool>& cancel, const std::function<void(size_t)>& progress)
{
    std::vector<ExportRow> rows;
    rows.reserve(records.size());
    for (const FileFindResult* record : records) {
        // Also true before the first row, so a cancel set in advance stops the job with no row
        // built and no file begun.
        if (rows.size() % kRowsBetweenChecks == 0) {
            if (cancel.load(std::memory_order_relaxed))
                return ExportOutcome::Cancelled;
            progress(rows.size());
        }
        rows.push_back(RowOf(*record, replaceRun));
    }
    const size_t count = records.size();
    // Writing goes on from where filling ended: with 10 records, 3 rows written are reported as
    // step 13 of 20.
    return ExportResultsToFile(path, format, report, rows, &cancel,
                               [&](size_t written) { progress(count + written); });
}
