#include "engine/walk/PooledReports.h"

CPooledReports::CPooledReports(CFinder::IFileFindListener* listener, const CContentPool::Setup& setup)
    : m_listener(listener), m_pool(setup)
{
}

CPooledReports::~CPooledReports() = default;

void CPooledReports::BeginFolder(const std::wstring& path)
{
    if (m_truncated) return;
    auto folder = std::make_unique<Folder>();
    folder->path = path;
    m_folders.push_back(std::move(folder));
    // Many folders with nothing to test behind one slow file must not pile up.
    Report(m_folders.size() > kMaxHeldFolders ? Wait::Front : Wait::None);
}

void CPooledReports::Add(std::unique_ptr<FileFindResult> record)
{
    if (m_truncated) return;
    m_folders.back()->slots.push_back({std::move(record), nullptr});
}

void CPooledReports::AddTested(std::unique_ptr<FileFindResult> record, const std::wstring& extension,
                               const std::wstring& longPath)
{
    if (m_truncated) return;
    auto job = std::make_unique<ContentJob>();
    job->extension = extension;
    job->long_path = longPath;
    ContentJob& queued = *job;
    m_folders.back()->slots.push_back({std::move(record), std::move(job)});
    m_pool.Submit(queued);
    Report(Wait::None);
}

void CPooledReports::EndFolder()
{
    if (m_truncated) return;
    m_folders.back()->listed = true;
    Report(Wait::None);
}

bool CPooledReports::Finish()
{
    if (!m_truncated && !m_folders.empty()) m_folders.back()->listed = true;  // a stop ended its listing
    Report(Wait::All);
    return m_truncated;
}

void CPooledReports::Report(Wait wait)
{
    while (!m_folders.empty() && !m_truncated) {
        Folder& folder = *m_folders.front();
        if (!folder.announced) {
            folder.announced = true;
            m_listener->OnFolderEntered(std::make_unique<std::wstring>(folder.path));
        }
        if (!folder.listed || !ReportFolder(folder, wait != Wait::None)) return;
        // A stop that cut this folder's batch short leaves its later slots,
        // whose jobs the pool may still hold: Drop waits for them first.
        if (m_truncated) break;
        m_folders.pop_front();
        if (wait == Wait::Front) wait = Wait::None;
    }
    Drop();
}

bool CPooledReports::ReportFolder(Folder& folder, bool wait)
{
    while (!folder.slots.empty()) {
        Slot& slot = folder.slots.front();
        if (slot.job) {
            if (!slot.job->done.load(std::memory_order_acquire)) {
                if (!wait) return false;
                m_pool.WaitDone(*slot.job);
            }
            const ContentOutcome& outcome = slot.job->outcome;
            if (outcome.stopped) {
                m_truncated = true;
                break;
            }
            slot.record->kind = outcome.kind;
            slot.record->reason = outcome.reason;
            slot.record->system_error = outcome.system_error;
        }
        if (slot.record->kind != FindResultKind::None) {
            if (!folder.batch) folder.batch = std::make_unique<FileFindResults>();
            folder.batch->push_back(std::move(slot.record));
        }
        folder.slots.pop_front();
    }
    if (folder.batch) m_listener->OnFilesFound(std::move(folder.batch));
    return true;
}

// After a truncation: what follows is never reported. The jobs still
// queued or running are waited for first, since they point into the slots.
void CPooledReports::Drop()
{
    if (!m_truncated) return;
    for (auto& folder : m_folders)
        for (Slot& slot : folder->slots)
            if (slot.job) m_pool.WaitDone(*slot.job);
    m_folders.clear();
}
