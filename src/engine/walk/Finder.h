#pragma once
// CFinder runs one compiled search (CompileSearch.h) on a worker thread of
// its own: the depth-first walk of its folders with every name, attribute,
// size and date filter, the content test and the replacement of candidate
// files through its handler factory, and the reports to its listener; or, in
// a Matches run, the match list of one file. This header also holds the
// listener, the vocabulary shared by pages, storage and the engine.

#include "engine/records/FindRecords.h"
#include "base/UniqueHandle.h"
#include "engine/criteria/CompileSearch.h"
#include "engine/criteria/FolderExclusions.h"
#include "engine/walk/OwnFolders.h"
#include "engine/journal/ReplaceJournal.h"
#include "engine/journal/UndoJournal.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CFileHandlerFactory;
class IWalkReports;
struct ContentPassParams;

class CFinder {
public:
    // Answers of AskReplaceReadOnly; any other value acts as REPLACE_THIS.
    enum ReadOnlyAnswer : int {
        READ_ONLY_REPLACE_THIS = 0,
        READ_ONLY_SKIP_THIS = 1,
        READ_ONLY_REPLACE_ALL = 2,
        READ_ONLY_SKIP_ALL = 3,
    };

    // Every call comes on the finder's worker thread (the walk's), never on
    // a thread of its content pool; two finders may call one listener at the
    // same time from two threads. Everything passed by unique_ptr belongs to
    // the listener from the call on. All but AskReplaceReadOnly must return
    // without waiting for the user interface.
    //
    // With several threads (SetThreadCount) the calls, their order and the
    // records in each batch are exactly those of one thread; only the
    // moments differ: the walk runs ahead of its reports, so a folder is
    // announced (OnFolderEntered) once every report before it has been made,
    // not when the walk begins to list it, and its batch comes as soon as
    // all its files are tested.
    class IFileFindListener {
    public:
        virtual ~IFileFindListener() = default;
        // The records of one folder, in enumeration order, kinds mixed; never empty.
        virtual void OnFilesFound(std::unique_ptr<FileFindResults> results) = 0;
        // Once at the end of a search run (not of a Matches run).
        virtual void OnFinished(bool cancelled) = 0;
        virtual void OnFolderEntered(std::unique_ptr<std::wstring> folder) = 0;
        // The one synchronous question of a replace run.
        virtual int AskReplaceReadOnly(const std::wstring& path) = 0;
        // The question that the finder actually asks: the same, in a form
        // that a stop settles. stopping is a manual-reset event that Stop and
        // RequestStop signal (borrowed; valid during the call). A listener
        // that waits for the user must wait for it too and return as soon as
        // it is signalled (for example: post the question to the window
        // thread, then WaitForMultipleObjects on the answer and stopping);
        // after a stop the answer is ignored, the file is skipped and the run
        // ends. The default asks AskReplaceReadOnly, which a stop cannot cut
        // short: a Stop then waits until the user has answered.
        virtual int AskReplaceReadOnlyOrStop(const std::wstring& path, HANDLE stopping)
        {
            (void)stopping;
            return AskReplaceReadOnly(path);
        }
        // At the start of a search run, for each file whose replacement by an
        // earlier run was cut short (its process ended): what was left
        // beside it is gone, and its original is back when it was aside.
        virtual void OnReplacementRecovered(const RecoveredFile& file) { (void)file; }
        // End of a Matches run that was not stopped; the list may be
        // empty. incomplete is FindReason::None when the list holds every match
        // of the file (up to max_matches); otherwise the reason of the error
        // that ended the build early (a regular expression that gave up on
        // the file, a read that failed, a file that could not be opened),
        // and the list holds only the matches found before it.
        virtual void OnMatchesBuilt(std::unique_ptr<std::wstring> path,
                                    std::unique_ptr<FileFindMatches> matches, FindReason incomplete) = 0;
    };

    // States: idle, a find or Matches run active, a replace run active.
    enum class State { Idle, Finding, Replacing };

    // listener is borrowed and must outlive the finder.
    explicit CFinder(IFileFindListener* listener);
    ~CFinder();
    CFinder(const CFinder&) = delete;
    CFinder& operator=(const CFinder&) = delete;

    // Start comes from one thread (a page's), only while idle; Stop,
    // RequestStop and GetState from any.

    // Starts a run of search on the worker thread; does nothing unless idle.
    // The search is shared and never changed: a run keeps its own state.
    void Start(std::shared_ptr<const CompiledSearch> search);
    // Asks the run to stop and waits for the worker. The worker notices at
    // the next folder entry or text segment, and a pending read-only
    // question ends at once when the listener waits on the stopping event
    // (AskReplaceReadOnlyOrStop). Any time, from any thread but the worker's.
    void Stop();
    // Asks the run to stop without waiting; safe from any thread, also from
    // a console's control handler or the worker itself.
    void RequestStop();
    // Waits until the worker has ended on its own (or was stopped).
    void Wait();
    State GetState() const { return m_state.load(); }

    // For tests: called on the worker right after a run has announced that
    // it is idle and before its final report, the moment at which the
    // finder's owner may already give it the next parameters. Set it before
    // the first Start.
    void SetIdleSeam(std::function<void()> seam) { m_idleSeam = std::move(seam); }
    // For tests: called on the worker with the full path of each file whose
    // content is about to be tested, or queued for a pool thread: the moment
    // between its listing and its test. Set it before the first Start.
    void SetContentSeam(std::function<void(const std::wstring&)> seam) { m_contentSeam = std::move(seam); }

private:
    struct Verdict;
    struct FolderToWalk;

    void Join();
    void RunWorker();
    void RunMatchesOnly();
    void RunSearch();
    bool Walk(const std::wstring& root);
    bool ExamineFiles();
    bool ListFolder(const FolderToWalk& folder, std::vector<FolderToWalk>& subfolders);
    bool ExamineEntry(const WIN32_FIND_DATAW& entry, const FolderToWalk& folder);
    Verdict FilterEntry(const WIN32_FIND_DATAW& entry, const FolderToWalk& folder);
    Verdict TestContent(const std::wstring& fullPath, const std::wstring& longPath);
    Verdict DecideReadOnly(const std::wstring& fullPath);
    bool Replace(FileFindResult& record, const std::wstring& longPath);
    void RecoverInterruptedReplacements();
    bool BeginRecords();
    void ReportRefusal(const std::wstring& folder, FindReason reason, DWORD error);
    ContentPassParams PassParams(const std::wstring& longPath) const;
    bool StopRequested() const;

    IFileFindListener* m_listener;
    std::shared_ptr<const CompiledSearch> m_search;  // during a run
    const SearchCriteria* m_criteria = nullptr;      // the search's, during a run
    ReadOnlyPolicy m_readOnlyPolicy = ReadOnlyPolicy::Ask;  // the answers "all" change it
    CFolderExclusions m_excluded;                    // from path, set by each search run
    // Auto-reset, consumed by the first test that sees it: the content pass
    // tests it before each segment.
    CKernelHandle m_stopEvent;
    // Manual-reset: stays signalled until the next Start, for the walk and
    // for a listener that waits in the read-only question.
    CKernelHandle m_stoppingEvent;
    std::atomic<bool> m_stopRequested{false};
    std::thread m_worker;
    std::mutex m_workerLock;                       // Join and Wait from two threads
    RunMode m_mode = RunMode::Find;
    std::atomic<State> m_state{State::Idle};
    bool m_walkStopped = false;
    std::unique_ptr<CFileHandlerFactory> m_factory;
    int m_threads = 1;
    // During a run: where the walk reports (with several threads, the pool
    // and the reports that wait for it).
    std::unique_ptr<IWalkReports> m_reports;
    std::function<void()> m_idleSeam;
    std::function<void(const std::wstring&)> m_contentSeam;
    CReplaceJournal m_journal;                     // open during a replace run
    std::unique_ptr<CUndoRecorder> m_undo;         // during a replace run that writes
    COwnFolders m_ownFolders;                      // during a run
    // A replacement whose journal or undo record could not be written: the
    // run ends after that file's record.
    bool m_replaceHalted = false;
};
