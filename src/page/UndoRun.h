#pragma once
// The undo of the last replace run on a worker thread of its own, so that
// the page's window goes on answering while the files are put back. It
// reports as a run does, through the page's listener: the files put back,
// skipped (changed since) and failed in one OnFilesFound batch, then
// OnFinished, cancelled when the undo could not finish.
//
// Threads: Start, IsRunning, Finish and the destructor come from the page's
// thread; the listener is called on the worker, and must outlive this object.

#include "engine/walk/Finder.h"
#include "engine/journal/UndoJournal.h"

#include <atomic>
#include <string>
#include <thread>

class CUndoRun {
public:
    // What an undo found, for the page's messages.
    struct Summary {
        bool had_journal = false;   // there was a replace run to undo
        bool finished = false;      // every file was dealt with
        bool listed = false;        // at least one file was reported
        UndoRefusal refusal = UndoRefusal::None;
        std::wstring journal;       // the journal's path, for the messages
        bool failed_kept = false;   // some file stays for the next undo
    };

    explicit CUndoRun(CFinder::IFileFindListener& listener) : m_listener(listener) {}
    ~CUndoRun();
    CUndoRun(const CUndoRun&) = delete;
    CUndoRun& operator=(const CUndoRun&) = delete;

    // Starts the undo of the journal in the undo folder; false, and nothing
    // started, while an undo is under way.
    bool Start(const std::wstring& folder);
    // From Start until just before the worker's OnFinished.
    bool IsRunning() const { return m_running.load(); }
    // Waits for the worker (which has reported OnFinished, or is about to)
    // and tells what its undo found.
    Summary Finish();
    // For tests: the engine's probe, called on the worker. Only while idle.
    void SetProbe(UndoProbe probe) { m_probe = std::move(probe); }

private:
    void Work(std::wstring folder);

    CFinder::IFileFindListener& m_listener;
    UndoProbe m_probe;
    std::atomic<bool> m_running{false};
    // Written by the worker before its end; read after joining it.
    Summary m_summary;
    std::thread m_thread;
};
