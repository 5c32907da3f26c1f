// The replacement of a found file in a replace run, outside the content lock:
// a replacement may take long, and the previews of other pages must not wait.

#include "engine/walk/Finder.h"

#include "engine/match/ContentPass.h"
#include "engine/walk/FileHandlerFactory.h"
#include "engine/replace/TextReplacer.h"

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
    if (record.reason == FindReason::ErrorJournal || record.reason == FindReason::ErrorUndoRecord)
        m_replaceHalted = true;
    return true;
}

// A replace run that writes starts only once its crash journal is open and
// its undo folder takes records; otherwise it replaces nothing and says why
// in one Errors record naming the folder.
bool CFinder::BeginRecords()
{
    const RunRequest& request = m_search->request;
    if (!request.Writes()) return true;
    if (!m_journal.Begin(request.journal_folder)) {
        ReportRefusal(request.journal_folder.empty() ? DefaultJournalFolder() : request.journal_folder,
                      FindReason::ErrorJournal, ::GetLastError());
        return false;
    }
    if (request.undo_folder.empty()) return true;
    m_undo = std::make_unique<CUndoRecorder>(request.undo_folder);
    DWORD error = 0;
    if (m_undo->CanRecord(error)) return true;
    m_undo.reset();
    m_journal.End();
    ReportRefusal(request.undo_folder, FindReason::ErrorUndoRecord, error);
    return false;
}

void CFinder::ReportRefusal(const std::wstring& folder, FindReason reason, DWORD error)
{
    auto record = std::make_unique<FileFindResult>();
    std::wstring path = folder;
    while (path.size() > 3 && path.back() == L'\\') path.pop_back();
    const size_t slash = path.find_last_of(L'\\');
    record->folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
    record->name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    record->is_folder = true;
    record->size = -1;
    record->replace_count = -1;
    record->kind = FindResultKind::Error;
    record->reason = reason;
    record->system_error = static_cast<int>(error);
    auto batch = std::make_unique<FileFindResults>();
    batch->push_back(std::move(record));
    m_listener->OnFilesFound(std::move(batch));
}

void CFinder::RecoverInterruptedReplacements()
{
    for (const RecoveredFile& file : RecoverReplacements(m_search->request.journal_folder)) m_listener->OnReplacementRecovered(file);
}
