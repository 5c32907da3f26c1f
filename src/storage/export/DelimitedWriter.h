/*
 * Appends a results report as comma-separated or tab-separated rows to a string that the caller
 * owns and must keep alive.
 */
#pragma once

#include "storage/export/ResultsWriter.h"

class CDelimitedWriter final : public IResultsWriter {
public:
    enum class Style { Csv, Tsv };
    CDelimitedWriter(std::string& out, Style style);
    void Begin(const ExportReport& report) override;
    void Row(const ExportRow& row) override;
    void End() override;

private:
    void Cell(const std::wstring& text, bool first);

    std::string& m_out;
    Style m_style;
};
