#pragma once
// The list of a console search in one export format, written to standard
// output as the rows come: the writer's text goes out every few tens of
// kilobytes, so a long list is never held whole.

#include "cli/ConsoleOutput.h"
#include "storage/export/ResultsWriter.h"

#include <memory>
#include <string>

class CCliExport {
public:
    CCliExport(CConsoleOutput& out, ExportFormat format, const ExportReport& report);
    void Add(const ExportRow& row);
    // Closes the document (also after an interrupted search, so that what
    // was written stays valid) and writes out the rest.
    void Finish();

private:
    CConsoleOutput& m_out;
    std::string m_bytes;
    std::unique_ptr<IResultsWriter> m_writer;
    bool m_finished = false;
};
