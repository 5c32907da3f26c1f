#pragma once

#include "storage/export/ResultsWriter.h"

// {"title":..., "date":..., "criteria":[...], "files":[{...}, ...]}: every
// file with its matches. Always valid JSON, whatever a file or a name held:
// control characters and surrogates without their pair are escaped.
class CJsonWriter final : public IResultsWriter {
public:
    explicit CJsonWriter(std::string& out) : m_out(out) {}
    void Begin(const ExportReport& report) override;
    void Row(const ExportRow& row) override;
    void End() override;

private:
    void String(const std::wstring& text);
    void Key(const char* key);

    std::string& m_out;
    bool m_firstRow = true;
};
