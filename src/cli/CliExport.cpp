/*
 * Collects the writer's text in m_bytes and sends it on once it holds 64 KiB or more. Finish acts
 * only the first time, adding the document's end and the remaining bytes.
 */
#include "cli/CliExport.h"

namespace {

constexpr size_t kWriteAt = 64 * 1024;

}  // namespace

CCliExport::CCliExport(CConsoleOutput& out, ExportFormat format, const ExportReport& report)
    : m_out(out), m_writer(MakeResultsWriter(format, m_bytes))
{
    m_writer->Begin(report);
}

void CCliExport::Add(const ExportRow& row)
{
    m_writer->Row(row);
    if (m_bytes.size() < kWriteAt) return;
    m_out.WriteUtf8(m_bytes);
    m_bytes.clear();
}

void CCliExport::Finish()
{
    if (m_finished) return;
    m_finished = true;
    m_writer->End();
    m_out.WriteUtf8(m_bytes);
    m_bytes.clear();
}
