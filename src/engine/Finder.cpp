#include "engine/Finder.h"

#include "engine/ContentPass.h"
#include "engine/ContentThreads.h"
#include "engine/FileHandlerFactory.h"
#include "engine/FolderSet.h"
#include "engine/LongPath.h"
#include "engine/LowerCaseTable.h"
#include "engine/PooledReports.h"
#include "engine/SearchFields.h"
#include "engine/TextFinder.h"

#include <objbase.h>

CFinder::CFinder(IFileFindListener* listener)
    : m_listener(listener),
      m_stopEvent(::CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      m_stoppingEvent(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
    m_factory = std::make_unique<CFileHandlerFactory>(m_stopEvent.Get(), &m_stopRequested);
}

CFinder::~CFinder()
{
    Stop();
}

void CFinder::SetParams(const FileFindParamsIn& params)
{
    if (m_state.load() != STATE_IDLE) return;
    m_params = params;   // slices a derived record (a page's) down to the base fields
    m_masks.Set(m_params.file_name);
}

void CFinder::SetHandlerConfig(const FileHandlerConfig& config)
{
    if (m_state.load() != STATE_IDLE) return;
    m_factory->SetConfig(config);
}

void CFinder::SetJournalFolder(const std::wstring& folder)
{
    if (m_state.load() != STATE_IDLE) return;
    m_journalFolder = folder;
}

void CFinder::SetThreadCount(int threads)
{
    if (m_state.load() != STATE_IDLE) return;
    m_threads = ClampContentThreads(threads);
}

void CFinder::SetUndoFolder(const std::wstring& folder)
{
    if (m_state.load() != STATE_IDLE) return;
    m_undoFolder = folder;
}

void CFinder::Start(bool replace)
{
    if (m_state.load() != STATE_IDLE) return;
    Join();  // the handle of a run that ended on its own
    m_mode = replace ? RunMode::Replace : RunMode::Find;
    m_state.store(replace ? STATE_REPLACING : STATE_FINDING);
    m_stopRequested.store(false);
    ::ResetEvent(m_stopEvent.Get());
    ::ResetEvent(m_stoppingEvent.Get());
    m_walkStopped = false;
    if (m_params.binary && !m_params.text.empty()) {
        m_params.text = m_params.text_bytes;
        m_params.replace_text = m_params.replace_text_bytes;
        m_params.case_sensitive = true;
    }
    // The text stays as typed: the plain handlers lower it themselves, and a
    // regular expression lowered before compiling changes its meaning (\D
    // would become \d).
    std::lock_guard<std::mutex> guard(m_workerLock);
    m_worker = std::thread(&CFinder::RunWorker, this);
}

void CFinder::RequestStop()
{
    m_stopRequested.store(true);
    ::SetEvent(m_stopEvent.Get());
    ::SetEvent(m_stoppingEvent.Get());
}

void CFinder::Stop()
{
    RequestStop();
    Join();
    m_state.store(STATE_IDLE);
}

void CFinder::Wait()
{
    Join();
}

void CFinder::Join()
{
    std::lock_guard<std::mutex> guard(m_workerLock);
    if (!m_worker.joinable()) return;
    if (m_worker.get_id() == std::this_thread::get_id()) return;  // a listener stopping its own run
    m_worker.join();
}

bool CFinder::StopRequested() const
{
    return m_stopRequested.load(std::memory_order_relaxed);
}

void CFinder::RunWorker()
{
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (m_params.matches_only)
        RunMatchesOnly();
    else
        RunSearch();
    if (SUCCEEDED(com)) ::CoUninitialize();
}

namespace {

// Files queued or being tested per pool thread: deep enough that the pool
// rides out the walk's slow stretches (runs of small folders, each listed
// through the same busy server as the pool's opens) without its threads
// going to sleep, while the paths held stay well under a megabyte.
constexpr size_t kPendingPerThread = 64;

}  // namespace

ContentPassParams CFinder::PassParams(const std::wstring& longPath) const
{
    ContentPassParams pass;
    pass.pattern = m_params.text;
    pass.path = longPath;
    pass.unicode = m_params.unicode;
    pass.case_sensitive = m_params.case_sensitive;
    pass.whole_words = m_params.word_wrap;
    pass.cap = 0;
    pass.null_test = m_params.null_as_binary;
    pass.binary = m_params.binary;
    return pass;
}

void CFinder::RunMatchesOnly()
{
    auto matches = std::make_unique<FileFindMatches>();
    // Taken while the run is still active: once it says idle, the owner may
    // give the finder the next file at once.
    auto path = std::make_unique<std::wstring>(m_params.path);
    FindReason incomplete = FindReason::None;
    bool stopped = StopRequested();
    // No handler for the file (the "*" entry does not search text): an empty list.
    CTextFinder* handler = stopped ? nullptr : m_factory->GetFinder(std::wstring(), m_params.reg_exp);
    if (handler != nullptr) {
        ContentPassParams pass = PassParams(ToLongPathForm(*path));
        pass.cap = m_params.max_matches;
        ProcessFile(pass, matches.get(), *handler);
        stopped = handler->IsStopped();
        if (handler->ResultKind() == FindResultKind::Error) incomplete = handler->ResultReason();
    }
    stopped = stopped || StopRequested();
    // Nothing of the run's own state is read from here on.
    m_state.store(STATE_IDLE);
    if (m_idleSeam) m_idleSeam();
    if (!stopped) m_listener->OnMatchesBuilt(std::move(path), std::move(matches), incomplete);
}

void CFinder::RunSearch()
{
    std::wstring& path = m_params.path;
    // An 8.3 name of a single folder becomes its long name.
    const bool addSlash = path.empty() || path.back() != L'\\';
    const std::wstring probe = addSlash ? path + L'\\' : path;
    wchar_t buffer[MAX_PATH] = {};
    const DWORD length = ::GetLongPathNameW(probe.c_str(), buffer, MAX_PATH);
    if (length >= 1 && length < MAX_PATH) {
        path.assign(buffer, length);
        if (addSlash && !path.empty() && path.back() == L'\\') path.pop_back();
    }

    RecoverInterruptedReplacements();
    // Without a journal a replacement still never leaves the path empty: it
    // only refuses the two-step swap.
    const bool writes = m_mode == RunMode::Replace && !m_params.dry_run;
    if (writes) m_journal.Begin(m_journalFolder);
    if (writes && !m_undoFolder.empty()) m_undo = std::make_unique<CUndoRecorder>(m_undoFolder);

    std::vector<std::wstring> folders;
    SplitPathField(path, folders, m_excludedFolders);
    folders = DistinctFolders(folders, m_params.include_subfolders);
    std::vector<std::wstring> excluded;
    excluded.swap(m_excludedFolders);
    for (const std::wstring& entry : excluded) {
        std::wstring lowered = CLowerCaseTable::Instance().Lower(entry);
        if (!lowered.empty() && lowered.back() == L'\\') lowered.pop_back();
        // A lone "-" would exclude every folder; it excludes none.
        if (!lowered.empty()) m_excludedFolders.push_back(std::move(lowered));
    }
    if (m_mode == RunMode::Find && m_threads > 1 && !m_params.text.empty() && m_params.only_files.empty()) {
        CContentPool::Setup setup;
        setup.threads = m_threads;
        setup.config = m_factory->Config();
        setup.stop_event = m_stopEvent.Get();
        setup.stop_flag = &m_stopRequested;
        setup.pass = PassParams(std::wstring());
        setup.regular = m_params.reg_exp;
        setup.max_pending = kPendingPerThread * static_cast<size_t>(m_threads);
        m_pooled = std::make_unique<CPooledReports>(m_listener, setup);
    }
    bool cancelled = false;
    if (!m_params.only_files.empty()) folders.clear();
    if (!m_params.only_files.empty()) cancelled = !ExamineFiles();
    for (const std::wstring& folder : folders) {
        if (!Walk(folder)) {
            cancelled = true;
            break;
        }
    }
    if (m_pooled) {
        if (m_pooled->Finish()) cancelled = true;
        m_pooled.reset();   // its threads have ended when this returns
    }
    m_undo.reset();
    m_journal.End();
    m_state.store(STATE_IDLE);
    if (m_idleSeam) m_idleSeam();
    m_listener->OnFinished(cancelled);
}
