#include "engine/replace/TextReplacer.h"

#include "engine/records/FindRecords.h"
#include "engine/replace/ReplaceSteps.h"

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
    // The journal names the temporary file before it exists: a process that
    // ends right after its creation leaves nothing the next run cannot find.
    CTempFileWriter::NameNote note;
    if (m_journal)
        note = [this](const std::wstring& name, bool noted) {
            return noted ? m_journal->NoteTemp(m_run.path, name, m_swap.Attributes(), m_swap.Created())
                         : m_journal->NoteFinished(name);
        };
    if (!m_writer.Create(m_run.path, note)) {
        reader.Close();
        return Fail(m_writer.NoteFailed() ? FindReason::ErrorJournal : FindReason::ErrorCreateTemp, m_writer.Error());
    }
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
    if (m_undo && !m_backup && !m_undo->KeepCopy(m_run.path, copy)) {
        Discard();
        return Fail(FindReason::ErrorUndoRecord, m_undo->Error());
    }
    UndoEntry undo;
    const CFileSwap::BeforeRename noteUndo = [&] { return NoteUndo(name, copy, undo); };
    const CFileSwap::Outcome outcome = m_swap.Swap(name, m_backup, m_journal, m_undo ? noteUndo : nullptr);
    if (outcome != CFileSwap::Outcome::Swapped && m_undo) {
        if (!undo.path.empty()) m_undo->NoteNotReplaced(undo.path);
        m_undo->DropCopy(copy);
    }
    switch (outcome) {
    case CFileSwap::Outcome::Swapped:
        m_writer.Release();
        if (m_undo) CheckUndoState(undo);
        if (m_swap.Clean() && m_journal) m_journal->NoteFinished(name);
        NotifyReplaceStep(ReplaceStep::Finished, m_run.path);
        return true;
    case CFileSwap::Outcome::LeftAside:
        // The journal's entry stays: the next run puts the original back.
        m_writer.Release();
        return Fail(m_swap.FailReason(), m_swap.FailError());
    default:
        // What could not go (a backup another program holds) stays in the
        // journal with the temporary file, which tells the next run that
        // the swap never happened: it deletes both.
        if (m_swap.Clean())
            Discard();
        else
            m_writer.Release();
        NotifyReplaceStep(ReplaceStep::Finished, m_run.path);
        return Fail(m_swap.FailReason(), m_swap.FailError());
    }
}

// The undo record goes before the swap, with the size and last-write time
// that the temporary file gives the path (a rename keeps both).
bool CTextReplacer::NoteUndo(const std::wstring& temp, const std::wstring& copy, UndoEntry& entry)
{
    WIN32_FILE_ATTRIBUTE_DATA next = {};
    const std::wstring kept = m_backup ? m_swap.BackupName() : copy;
    if (kept.empty() || !::GetFileAttributesExW(temp.c_str(), GetFileExInfoStandard, &next)) return false;
    entry.path = m_run.path;
    entry.kept = kept;
    entry.kept_is_backup = m_backup;
    entry.attributes = m_swap.Attributes();
    entry.created = m_swap.Created();
    entry.written = m_swap.Written();
    entry.accessed = m_swap.Accessed();
    entry.old_size = m_swap.Size();
    entry.new_size = (static_cast<int64_t>(next.nFileSizeHigh) << 32) | next.nFileSizeLow;
    entry.new_written = next.ftLastWriteTime;
    if (m_undo->NoteReplacing(entry)) return true;
    entry.path.clear();
    ::SetLastError(m_undo->Error());   // the swap's failure gives it
    return false;
}

// A platform that gave the renamed file a time of its own: the record
// follows, or an undo would take the file for one changed since.
void CTextReplacer::CheckUndoState(const UndoEntry& entry)
{
    WIN32_FILE_ATTRIBUTE_DATA now = {};
    if (!::GetFileAttributesExW(m_run.path.c_str(), GetFileExInfoStandard, &now)) return;
    const int64_t size = (static_cast<int64_t>(now.nFileSizeHigh) << 32) | now.nFileSizeLow;
    if (size != entry.new_size || now.ftLastWriteTime.dwLowDateTime != entry.new_written.dwLowDateTime ||
        now.ftLastWriteTime.dwHighDateTime != entry.new_written.dwHighDateTime)
        m_undo->NoteNewState(m_run.path, size, now.ftLastWriteTime);
}
