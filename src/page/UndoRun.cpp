#include "page/UndoRun.h"

CUndoRun::~CUndoRun()
{
    // An undo has no stop: it puts back what it has begun, then ends.
    if (m_thread.joinable())
        m_thread.join();
}

bool CUndoRun::Start(const std::wstring& folder)
{
    if (m_running.load())
        return false;
    if (m_thread.joinable())
        m_thread.join();
    m_summary = Summary();
    m_running = true;
    m_thread = std::thread(&CUndoRun::Work, this, folder);
    return true;
}

CUndoRun::Summary CUndoRun::Finish()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_summary;
}

void CUndoRun::Work(std::wstring folder)
{
    UndoOutcome outcome = UndoLastReplace(folder, m_probe);
    m_summary.had_journal = outcome.had_journal;
    m_summary.finished = outcome.finished;
    m_summary.listed = !outcome.files->empty();
    m_summary.refusal = outcome.refusal;
    m_summary.journal = outcome.journal;
    m_summary.failed_kept = outcome.failed_kept;
    if (!outcome.files->empty())
        m_listener.OnFilesFound(std::move(outcome.files));
    // Idle before the end is told, so that the page finds the undo over
    // when its end message comes.
    m_running = false;
    m_listener.OnFinished(!outcome.finished);
}
