/*
 * Turns a file name, an extension or a bare format name into an export format, and a format into
 * the writer that appends to the caller's string.
 */
#include "storage/export/ResultsWriter.h"

#include "storage/export/DelimitedWriter.h"
#include "storage/export/HtmlWriter.h"
#include "storage/export/JsonWriter.h"

#include <algorithm>
#include <cwctype>

bool ExportFormatFromName(const std::wstring& name, ExportFormat& format)
{
    std::wstring key = name;
    // Only what follows the last dot counts, and a name without a dot is taken whole:
    // "list.old.CSV" gives "csv", and so does "CSV".
    const size_t dot = key.find_last_of(L'.');
    if (dot != std::wstring::npos)
        key = key.substr(dot + 1);
    std::transform(key.begin(), key.end(), key.begin(), [](wchar_t c) { return wchar_t(std::towlower(c)); });
    // An unknown name returns false and leaves the caller's format as it was.
    if (key == L"csv")
        format = ExportFormat::Csv;
    else if (key == L"tsv" || key == L"txt")
        format = ExportFormat::Tsv;
    else if (key == L"json")
        format = ExportFormat::Json;
    else if (key == L"html" || key == L"htm")
        format = ExportFormat::Html;
    else
        return false;
    return true;
}

std::unique_ptr<IResultsWriter> MakeResultsWriter(ExportFormat format, std::string& out)
{
    switch (format) {
    case ExportFormat::Csv: return std::make_unique<CDelimitedWriter>(out, CDelimitedWriter::Style::Csv);
    case ExportFormat::Tsv: return std::make_unique<CDelimitedWriter>(out, CDelimitedWriter::Style::Tsv);
    case ExportFormat::Json: return std::make_unique<CJsonWriter>(out);
    case ExportFormat::Html: return std::make_unique<CHtmlWriter>(out);
    }
    // Reached only with a value that is none of the four enumerators.
    return nullptr;
}
