#pragma once

#include "storage/export/ResultsWriter.h"

// A report to keep or send: the criteria, the date, every file with its
// matching lines and the match marked. Self-contained and inert: no script
// runs in it (its Content-Security-Policy forbids any), every text from a
// file or a name is escaped, and it is well-formed XML as well as HTML.
class CHtmlWriter final : public IResultsWriter {
public:
    explicit CHtmlWriter(std::string& out) : m_out(out) {}
    void Begin(const ExportReport& report) override;
    void Row(const ExportRow& row) override;
    void End() override;

private:
    void Text(const std::wstring& text);

    std::string& m_out;
};
