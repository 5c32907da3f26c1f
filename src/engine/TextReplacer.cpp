#include "engine/TextReplacer.h"

bool CTextReplacer::Open()
{
    return OpenOutput();
}

bool CTextReplacer::OpenOutput()
{
    m_writeFailed = false;
    m_complete = false;
    m_replaced = 0;
    if (!OpenReader()) return false;
    CTextFileReader& reader = Reader();
    m_encoder.Reset(reader.Encoding(), reader.Ansi());
    m_replacementBytes.clear();
    // A character the file's encoding cannot hold would come out as a
    // substitute: refuse the file instead.
    if (!m_encoder.EncodeNewText(m_replacement, m_replacementBytes) || !m_swap.Capture(m_run.path) ||
        !m_writer.Create(m_run.path)) {
        reader.Close();
        return false;
    }
    const std::string mark(MarkBytesOf(reader.MarkType()), reader.MarkLength());
    if (!m_writer.Write(mark)) m_writeFailed = true;
    return true;
}

bool CTextReplacer::ProcessBlock(const TextBlock& block, const BlockHits& hits)
{
    if (m_writeFailed) return false;
    m_bytes.clear();
    size_t at = block.search_from;
    bool ok = true;
    for (const BlockHit& hit : hits) {
        ok = ok && hit.start >= at && m_encoder.EncodeFileText(block.text + at, hit.start - at, m_bytes);
        m_bytes += m_replacementBytes;
        at = hit.start + hit.length;
    }
    // Text from resume on comes again with the next block.
    ok = ok && block.resume >= at && m_encoder.EncodeFileText(block.text + at, block.resume - at, m_bytes);
    if (!ok || !m_writer.Write(m_bytes)) {
        m_writeFailed = true;
        return false;
    }
    m_replaced += hits.size();
    if (block.at_end) m_complete = true;
    return true;
}

bool CTextReplacer::Close()
{
    CTextFinder::Close();
    if (IsStopped()) return m_writer.Discard();
    if (ResultKind() != FindResultKind::None || m_writeFailed || !m_complete || m_replaced == 0) {
        m_writer.Discard();
        return false;
    }
    return Commit();
}

bool CTextReplacer::Commit()
{
    if (!m_writer.Write(Reader().TailBytes()) || !m_writer.Finish()) {
        m_writer.Discard();
        return false;
    }
    switch (m_swap.Swap(m_writer.Name(), m_backup)) {
    case CFileSwap::Outcome::Swapped:
        m_writer.Release();
        return true;
    case CFileSwap::Outcome::FailedKeepTemp:
        m_writer.Release();
        return false;
    default:
        m_writer.Discard();
        return false;
    }
}
