#pragma once
// Writers of results lists, one per format, each appending UTF-8 text to a
// string as the rows come, so a long list never needs a second copy of
// itself. A new format is one more writer.

#include "storage/export/ExportRows.h"

#include <memory>
#include <string>

enum class ExportFormat { Csv, Tsv, Json, Html };

// From a file's extension or a console name ("csv", ".CSV"); false for another.
bool ExportFormatFromName(const std::wstring& name, ExportFormat& format);

class IResultsWriter {
public:
    virtual ~IResultsWriter() = default;
    virtual void Begin(const ExportReport& report) = 0;
    virtual void Row(const ExportRow& row) = 0;
    virtual void End() = 0;
};

// The writer appends to `out`, which must outlive it.
std::unique_ptr<IResultsWriter> MakeResultsWriter(ExportFormat format, std::string& out);
