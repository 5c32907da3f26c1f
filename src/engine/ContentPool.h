#pragma once
// The threads that test the contents of a search's files while its walk
// goes on. Each thread has handlers of its own (its own factory, and so its
// own readers, PCRE2 match data and JIT stack): nothing that one test
// changes is seen by another, so no lock is held around a test.

#include "engine/ContentPass.h"
#include "engine/FileHandlerConfig.h"
#include "engine/FindRecords.h"

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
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
        size_t max_pending = 64;                     // jobs queued or being tested at most
    };

    // Starts the threads at once.
    explicit CContentPool(const Setup& setup);
    // Ends and joins every thread; a job not yet begun is done as stopped.
    ~CContentPool();
    CContentPool(const CContentPool&) = delete;
    CContentPool& operator=(const CContentPool&) = delete;

    // Queues job (borrowed until done), first waiting while max_pending jobs
    // are unfinished. Called by the walk's thread only.
    void Submit(ContentJob& job);
    // Waits until job is done.
    void WaitDone(const ContentJob& job);

private:
    void Run();
    void Finish(ContentJob& job, const ContentOutcome& outcome);

    Setup m_setup;
    std::mutex m_lock;
    std::condition_variable m_work;     // a job queued, or closing
    std::condition_variable m_done;     // a job done
    std::deque<ContentJob*> m_queue;
    size_t m_unfinished = 0;
    bool m_closing = false;
    std::vector<std::thread> m_threads;
};
