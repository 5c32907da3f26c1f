#pragma once
// The threads that test the contents of a search's files while its walk
// goes on. Each thread has handlers of its own (its own factory, and so its
// own readers, PCRE2 match data and JIT stack): nothing that one test
// changes is seen by another, so no lock is held around a test.

#include "engine/match/ContentPass.h"
#include "engine/records/FileHandlerConfig.h"
#include "engine/records/FindRecords.h"
#include "engine/walk/SlimLock.h"

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <deque>
#include <string>
#include <thread>
#include <vector>

// What a content test made of a file.
struct ContentOutcome {
    FindResultKind kind = FindResultKind::None;  // Found: a hit; None: simply no hit
    FindReason reason = FindReason::None;
    int system_error = 0;
    bool stopped = false;                        // the test was cut short by a stop request
};

// The content test of one file through handler, with the pass's inputs.
ContentOutcome TestFileContent(CTextFinder& handler, const ContentPassParams& pass);

// One file for the pool. Owned by the walk, which keeps it until done.
struct ContentJob {
    std::wstring extension;      // of the full path, for the handler choice
    std::wstring long_path;
    ContentOutcome outcome;      // valid once done
    std::atomic<bool> done{false};
};

class CContentPool {
public:
    struct Setup {
        int threads = 2;
        FileHandlerConfig config;
        HANDLE stop_event = nullptr;                 // the finder's, borrowed
        const std::atomic<bool>* stop_flag = nullptr;  // the finder's, borrowed
        ContentPassParams pass;                      // every input but the path
        bool regular = false;
        size_t read_block_bytes = 0;                 // 0: the reader's own
        size_t max_pending = 64;                     // jobs queued or being tested at most
    };

    // Starts the threads at once.
    explicit CContentPool(const Setup& setup);
    // Ends and joins every thread; a job not yet begun is done as stopped.
    ~CContentPool();
    CContentPool(const CContentPool&) = delete;
    CContentPool& operator=(const CContentPool&) = delete;

    // Queues job (borrowed until done). When max_pending jobs are
    // unfinished, first waits until half of them are done: the walk is
    // woken once per many files, not once per file. Called by the walk's
    // thread only.
    void Submit(ContentJob& job);
    // Waits until job is done. Called by the walk's thread only.
    void WaitDone(const ContentJob& job);

private:
    void Run();
    ContentJob* Take();
    void Finish(ContentJob& job, const ContentOutcome& outcome);
    size_t LowWater() const { return m_setup.max_pending / 2; }

    Setup m_setup;
    // Every wake below is made only when someone waits for it, so that a
    // busy pool hands jobs over without any wait or wake at all.
    CSlimLock m_lock;
    CSlimCondition m_work;                  // the threads: a job queued, or closing
    CSlimCondition m_walk;                  // the walk: room in the queue, or its job done
    std::deque<ContentJob*> m_queue;
    size_t m_unfinished = 0;
    size_t m_idle = 0;                      // threads waiting for a job
    bool m_roomWanted = false;              // the walk waits in Submit
    const ContentJob* m_awaited = nullptr;  // the job the walk waits for in WaitDone
    bool m_closing = false;
    std::vector<std::thread> m_threads;
};
