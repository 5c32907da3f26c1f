#include "engine/TextReplacer.h"

#include "engine/FindRecords.h"
#include "engine/ReplaceSteps.h"

bool CTextReplacer::Open()
{
    return OpenOutput();
}

bool CTextReplacer::OpenOutput()
{
    m_writeFailed = false;
    m_unencodable = false;
    m_complete = false;
    m_replaced = 0;
    m_newTexts.clear();
    if (!OpenReader()) return false;
    CTextFileReader& reader = Reader();
    m_encoder.Reset(reader.Encoding(), reader.Ansi());
    m_replacementBytes.clear();
    // A character the file's encoding cannot hold would come out as a
    // substitute: refuse the file instead.
    if (!m_encoder.EncodeNewText(m_replacement, m_replacementBytes)) {
        reader.Close();
        return Fail(FindReason::ErrorUnencodable, 0);
    }
    if (m_dryRun) return true;
    if (!m_swap.Capture(m_run.path)) {
        const unsigned long error = ::GetLastError();
        reader.Close();
        return Fail(FindReason::ErrorOpen, error);
    }
    if (!m_writer.Create(m_run.path)) {
        reader.Close();
        return Fail(FindReason::ErrorCreateTemp, m_writer.Error());
    }
    if (m_journal) m_journal->NoteTemp(m_run.path, m_writer.Name(), m_swap.Attributes(), m_swap.Created());
    NotifyReplaceStep(ReplaceStep::TempCreated, m_run.path);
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
    for (size_t i = 0; i < hits.size(); ++i) {
        const BlockHit& hit = hits[i];
        ok = ok && hit.start >= at && m_encoder.EncodeFileText(block.text + at, hit.start - at, m_bytes);
        ok = ok && EncodeHit(i, m_bytes);
        at = hit.start + hit.length;
    }
    // Text from resume on comes again with the next block.
    ok = ok && block.resume >= at && m_encoder.EncodeFileText(block.text + at, block.resume - at, m_bytes);
    if (!ok || (!m_dryRun && !m_writer.Write(m_bytes))) {
        m_writeFailed = true;
        return false;
    }
    m_replaced += hits.size();
    if (block.at_end) m_complete = true;
    return true;
}

bool CTextReplacer::EncodeHit(size_t index, std::string& bytes)
{
    const std::wstring* own = HitReplacement(index);
    if (!own) {
        bytes += m_replacementBytes;
        return true;
    }
    m_newTexts.push_back(*own);
    // Captured text comes from the file, but the literal parts may not fit.
    m_hitBytes.clear();
    if (m_encoder.EncodeNewText(*own, m_hitBytes)) {
        bytes += m_hitBytes;
        return true;
    }
    m_unencodable = true;
    return false;
}

const std::wstring* CTextReplacer::NewTextOfHit(size_t index) const
{
    if (m_newTexts.empty()) return &m_replacement;
    return index < m_newTexts.size() ? &m_newTexts[index] : nullptr;
}

bool CTextReplacer::Fail(FindReason reason, unsigned long error)
{
    SetResult(FindResultKind::Error, reason, static_cast<int>(error));
    return false;
}

// The temporary file goes; the journal forgets it only once it is gone.
bool CTextReplacer::Discard()
{
    const std::wstring name = m_writer.Name();
    const bool gone = m_writer.Discard();
    if (gone && m_journal && !name.empty()) m_journal->NoteFinished(name);
    return gone;
}

bool CTextReplacer::Close()
{
    const bool whole = !IsStopped() && ResultKind() == FindResultKind::None && !m_writeFailed && m_complete && m_replaced > 0;
    if (whole && m_dryRun) return CTextFinder::Close();
    if (whole) return Commit();
    CTextFinder::Close();
    const unsigned long writeError = m_writer.Error();
    const bool gone = Discard();
    if (IsStopped()) return gone;
    // A NUL character or a read error that the pass met fails the replacement.
    if (ResultKind() != FindResultKind::None) return Fail(ResultReason(), static_cast<unsigned long>(SystemError()));
    if (m_unencodable) return Fail(FindReason::ErrorUnencodable, 0);
    if (m_writeFailed) return Fail(FindReason::ErrorWriteTemp, writeError);
    if (!m_complete) return Fail(FindReason::ErrorRead, 0);
    // Nothing to replace: the file is no longer what the content test read.
    return Fail(FindReason::ErrorChanged, 0);
}

// The new content is written out while the file is still held; the hold is
// released just before the swap.
bool CTextReplacer::Commit()
{
    const bool written = m_writer.Write(Reader().TailBytes()) && m_writer.Finish();
    if (written) NotifyReplaceStep(ReplaceStep::TempWritten, m_run.path);
    CTextFinder::Close();
    if (!written) {
        const unsigned long error = m_writer.Error();
        Discard();
        return Fail(FindReason::ErrorWriteTemp, error);
    }
    NotifyReplaceStep(ReplaceStep::HoldReleased, m_run.path);
    const std::wstring name = m_writer.Name();
    // With a backup, the backup is what an undo puts back.
    std::wstring copy;
    if (m_undo && !m_backup) m_undo->KeepCopy(m_run.path, copy);
    const CFileSwap::Outcome outcome = m_swap.Swap(name, m_backup, m_journal);
    if (outcome != CFileSwap::Outcome::Swapped && m_undo) m_undo->DropCopy(copy);
    switch (outcome) {
    case CFileSwap::Outcome::Swapped:
        m_writer.Release();
        NoteUndo(copy);
        if (m_swap.Clean() && m_journal) m_journal->NoteFinished(name);
        NotifyReplaceStep(ReplaceStep::Finished, m_run.path);
        return true;
    case CFileSwap::Outcome::LeftAside:
        // The journal's entry stays: the next run puts the original back.
        m_writer.Release();
        return Fail(m_swap.FailReason(), m_swap.FailError());
    default:
        if (m_swap.Clean())
            Discard();
        else
            m_writer.Discard();
        NotifyReplaceStep(ReplaceStep::Finished, m_run.path);
        return Fail(m_swap.FailReason(), m_swap.FailError());
    }
}

void CTextReplacer::NoteUndo(const std::wstring& copy)
{
    if (!m_undo) return;
    UndoEntry entry;
    entry.path = m_run.path;
    entry.kept = m_backup ? m_swap.BackupName() : copy;
    entry.kept_is_backup = m_backup;
    WIN32_FILE_ATTRIBUTE_DATA now = {};
    if (entry.kept.empty() || !::GetFileAttributesExW(m_run.path.c_str(), GetFileExInfoStandard, &now)) {
        m_undo->DropCopy(copy);
        return;
    }
    entry.attributes = m_swap.Attributes();
    entry.created = m_swap.Created();
    entry.written = m_swap.Written();
    entry.accessed = m_swap.Accessed();
    entry.old_size = m_swap.Size();
    entry.new_size = (static_cast<int64_t>(now.nFileSizeHigh) << 32) | now.nFileSizeLow;
    entry.new_written = now.ftLastWriteTime;
    if (!m_undo->NoteReplaced(entry)) m_undo->DropCopy(copy);
}
