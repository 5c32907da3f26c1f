#include "engine/walk/Finder.h"

#include "engine/match/ContentPass.h"
#include "engine/walk/ContentThreads.h"
#include "engine/walk/DirectReports.h"
#include "engine/walk/FileHandlerFactory.h"
#include "engine/walk/FolderSet.h"
#include "engine/read/LongPath.h"
#include "engine/walk/PooledReports.h"
#include "engine/criteria/SearchFields.h"
#include "engine/walk/SearchFile.h"
#include "engine/match/TextFinder.h"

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

void CFinder::Start(std::shared_ptr<const CompiledSearch> search)
{
    if (m_state.load() != State::Idle || !search) return;
    Join();  // the handle of a run that ended on its own
    m_search = std::move(search);
    m_criteria = &m_search->criteria;
    m_mode = m_search->request.mode;
    m_readOnlyPolicy = m_criteria->replace_read_only;
    m_threads = ClampContentThreads(m_search->request.threads);
    m_factory->SetConfig(m_search->settings.handlers);
    m_factory->SetReadBlockBytes(m_search->request.read_block_bytes);
    m_state.store(m_search->request.Replaces() ? State::Replacing : State::Finding);
    m_stopRequested.store(false);
    ::ResetEvent(m_stopEvent.Get());
    ::ResetEvent(m_stoppingEvent.Get());
    m_walkStopped = false;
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
    m_state.store(State::Idle);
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
    if (m_mode == RunMode::Matches)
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
    pass.pattern = m_search->pattern;
    pass.matcher = m_search->matcher;
    pass.path = longPath;
    pass.unicode = m_criteria->unicode;
    pass.case_sensitive = m_search->case_sensitive;
    pass.whole_words = m_criteria->whole_words;
    pass.cap = 0;
    pass.null_test = m_search->settings.null_as_binary;
    pass.binary = m_criteria->binary;
    return pass;
}

void CFinder::RunMatchesOnly()
{
    auto matches = std::make_unique<FileFindMatches>();
    // Taken while the run is still active: once it says idle, the owner may
    // give the finder the next file at once.
    auto path = std::make_unique<std::wstring>(m_search->request.file);
    bool stopped = StopRequested();
    FileMatchesOutcome outcome;
    if (!stopped) outcome = BuildFileMatches(*m_factory, *m_search, *path, m_search->request.max_matches, *matches);
    stopped = stopped || outcome.stopped || StopRequested();
    // Nothing of the run's own state is read from here on.
    m_criteria = nullptr;
    m_search.reset();
    m_state.store(State::Idle);
    if (m_idleSeam) m_idleSeam();
    if (!stopped) m_listener->OnMatchesBuilt(std::move(path), std::move(matches), outcome.incomplete);
}

void CFinder::RunSearch()
{
    std::wstring path = m_criteria->path;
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
    const RunRequest& request = m_search->request;
    std::vector<std::wstring> own = request.own_folders;
    own.push_back(request.journal_folder.empty() ? DefaultJournalFolder() : request.journal_folder);
    own.push_back(request.undo_folder);
    m_ownFolders.Set(own);
    m_replaceHalted = false;
    if (!BeginRecords()) {
        m_state.store(State::Idle);
        if (m_idleSeam) m_idleSeam();
        m_listener->OnFinished(false);
        return;
    }

    std::vector<std::wstring> folders;
    std::vector<std::wstring> excluded;
    SplitPathField(path, folders, excluded);
    folders = DistinctFolders(folders, m_criteria->include_subfolders);
    m_excluded.Set(excluded);
    if (m_mode == RunMode::Find && m_threads > 1 && m_search->SearchesContent() && request.only_files.empty()) {
        CContentPool::Setup setup;
        setup.threads = m_threads;
        setup.config = m_factory->Config();
        setup.stop_event = m_stopEvent.Get();
        setup.stop_flag = &m_stopRequested;
        setup.pass = PassParams(std::wstring());
        setup.regular = m_criteria->reg_exp;
        setup.read_block_bytes = request.read_block_bytes;
        setup.max_pending = kPendingPerThread * static_cast<size_t>(m_threads);
        m_reports = std::make_unique<CPooledReports>(m_listener, setup);
    } else {
        // A run over chosen files announces no folder.
        m_reports = std::make_unique<CDirectReports>(m_listener, request.only_files.empty());
    }
    bool cancelled = false;
    if (!request.only_files.empty()) folders.clear();
    if (!request.only_files.empty()) cancelled = !ExamineFiles();
    for (const std::wstring& folder : folders) {
        if (!Walk(folder.empty() ? path : folder)) {
            cancelled = true;
            break;
        }
    }
    // Ended by a replacement that could not be recorded: not the user's stop.
    if (m_replaceHalted) cancelled = false;
    if (m_reports->Finish()) cancelled = true;
    m_reports.reset();   // a pool's threads have ended when this returns
    m_undo.reset();
    m_journal.End();
    // The last use of the search: once idle, the owner may start the next.
    m_criteria = nullptr;
    m_search.reset();
    m_state.store(State::Idle);
    if (m_idleSeam) m_idleSeam();
    m_listener->OnFinished(cancelled);
}
