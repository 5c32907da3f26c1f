// The replacement of a found file in a replace run, outside the content lock:
// a replacement may take long, and the previews of other pages must not wait.

#include "engine/Finder.h"

#include "engine/ContentPass.h"
#include "engine/FileHandlerFactory.h"
#include "engine/TextReplacer.h"

// False when the run was stopped during the replacement: the record is then
// dropped, and the file was left as it was.
bool CFinder::Replace(FileFindResult& record, const std::wstring& longPath)
{
    CTextReplacer* handler = m_factory->GetReplacer(m_criteria->reg_exp);
    if (handler == nullptr) {
        record.replace_count = -1;
        record.kind = FindResultKind::Error;
        record.reason = FindReason::ErrorInternal;
        return true;
    }
    const bool preview = m_mode == RunMode::Preview;
    handler->SetBackup(m_criteria->backup);
    handler->SetReplacement(m_search->replacement);
    handler->SetDryRun(preview);
    handler->SetCaptures(m_criteria->use_captures);
    handler->SetJournal(m_journal.IsOpen() && !preview ? &m_journal : nullptr);
    handler->SetUndo(preview ? nullptr : m_undo.get());
    const bool replaced = ProcessFile(PassParams(longPath), &record.matches, *handler);
    if (handler->IsStopped()) {
        m_walkStopped = true;
        return false;
    }
    if (replaced) {
        record.replace_count = static_cast<int>(record.matches.size());
        return true;
    }
    // A failed replacement is an error of its own, counted and shown with its reason.
    record.replace_count = -1;
    record.matches.clear();
    record.kind = FindResultKind::Error;
    record.reason = handler->ResultKind() != FindResultKind::None ? handler->ResultReason() : FindReason::ErrorInternal;
    record.system_error = handler->SystemError();
    return true;
}

void CFinder::RecoverInterruptedReplacements()
{
    for (const RecoveredFile& file : RecoverReplacements(m_search->request.journal_folder)) m_listener->OnReplacementRecovered(file);
}
