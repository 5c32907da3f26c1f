/*
 * Builds the whole export in memory through the format's writer, Begin, the rows in order, then
 * End, and passes the bytes to the file in a single call at the end.
 */
#include "storage/export/ResultsExport.h"

#include "storage/StorageFile.h"

namespace {

constexpr size_t kRowsBetweenChecks = 4096;

} // namespace

ExportOutcome ExportResultsToFile(const std::wstring& path, ExportFormat format, const ExportReport& report,
                                  const std::vector<ExportRow>& rows, const std::atomic<bool>* cancel,
                                  const std::function<void(size_t)>& progress)
{
    std::string bytes;
    const std::unique_ptr<IResultsWriter> writer = MakeResultsWriter(format, bytes);
    writer->Begin(report);
    for (size_t i = 0; i < rows.size(); ++i) {
        // With 10000 rows this holds at 0, 4096 and 8192; progress is skipped at 0, when nothing
        // is written yet.
        if (i % kRowsBetweenChecks == 0) {
            if (cancel && cancel->load(std::memory_order_relaxed))
                return ExportOutcome::Cancelled;
            if (progress && i)
                progress(i);
        }
        writer->Row(rows[i]);
    }
    writer->End();
    // The last test for a cancel: once the write starts it runs to its end.
    if (cancel && cancel->load(std::memory_order_relaxed))
        return ExportOutcome::Cancelled;
    if (!WriteFileAtomically(path, bytes))
        return ExportOutcome::Failed;
    if (progress)
        progress(rows.size());
    return ExportOutcome::Written;
}
