// A hundred thousand Found records, with counts, written to a file in each
// export format, timed from inside the program (Wine's start-up left out).
#include "storage/export/ResultsExport.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Every value comes from the index alone, so each run writes the same data. Row 120 lies in
// folder2 (120 / 50), is named file_120.c, carries 1120 and 1 (120 % 17), and its match starts
// with 121 (120 % 900 + 1).
std::vector<ExportRow> Rows(size_t count)
{
    std::vector<ExportRow> rows;
    rows.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const std::wstring folder = L"C:\\src\\linux\\drivers\\folder" + std::to_wstring(i / 50);
        const std::wstring name = L"file_" + std::to_wstring(i) + L".c";
        ExportRow row{folder + L"\\" + name, folder, name, int64_t(1000 + i), L"2026-12-18 10:00:00",
                      int64_t(i % 17), L"Found", L"", {}};
        // The text holds a tab, & and >, which have a meaning of their own in TSV or HTML.
        row.match_list = {{int(i % 900) + 1, 5, L"\tspin_lock(&dev->lock); /* held */", 1, 9, L"", false}};
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    // _wtoi gives 0 for text that is not a number, and the formats are then timed on no rows.
    const size_t count = argc > 1 ? size_t(_wtoi(argv[1])) : 100000;
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    // Built once, before any clock starts: the four formats share the rows, and making them is in
    // none of the times.
    const std::vector<ExportRow> rows = Rows(count);
    const ExportReport report{L"Benchmark", {L"Text: spin_lock"}, L"2026-12-19"};
    struct Format {
        const wchar_t* extension;
        ExportFormat format;
    };
    for (const Format f : {Format{L"csv", ExportFormat::Csv}, Format{L"tsv", ExportFormat::Tsv},
                           Format{L"json", ExportFormat::Json}, Format{L"html", ExportFormat::Html}}) {
        const std::wstring path = std::wstring(temp) + L"orvanta-exportbench." + f.extension;
        const auto start = std::chrono::steady_clock::now();
        const ExportOutcome outcome = ExportResultsToFile(path, f.format, report, rows);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Zeroed first, so a file that cannot be queried prints as 0.0 MB.
        WIN32_FILE_ATTRIBUTE_DATA data{};
        ::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
        std::printf("%-4ls %zu rows: %.3f s, %.1f MB%s\n", f.extension, count, seconds,
                    double(data.nFileSizeLow) / 1e6, outcome == ExportOutcome::Written ? "" : " (FAILED)");
        ::DeleteFileW(path.c_str());
    }
    return 0;
}
