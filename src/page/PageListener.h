#pragma once
// The hand-off from a page's finders to the page: the reports of the workers
// are queued for the page window behind one posted wake-up, and come back on
// the user-interface thread as calls of the page's IReceiver with the
// payloads' ownership, a bounded number of reports per turn of the message
// loop. The read-only question is posted on its own and asked there too,
// while the worker waits for the answer or its stop.
//
// Use: the page owns one CPageListener, declared before its finders so that
// it outlives them, gives it the page window with SetWindow once the window
// exists, and passes every message of that window through HandleMessage
// first. The finders must be stopped before the listener goes.

#include "engine/walk/Finder.h"
#include "page/PostedPayloads.h"
#include "page/PostedQueue.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CPageListener : public CFinder::IFileFindListener {
public:
    // Called on the page window's thread, from HandleMessage, in the order
    // the reports were made. Each call owns what it is given. The found
    // batches that were queued one after another come as one batch.
    class IReceiver {
    public:
        virtual ~IReceiver() = default;
        virtual void HandleFilesFound(std::unique_ptr<FileFindResults> results) = 0;
        virtual void HandleSearchFinished(bool cancelled) = 0;
        virtual void HandleFolderEntered(std::unique_ptr<std::wstring> folder) = 0;
        // incomplete as the finder reported it (FindReason::None: every match).
        virtual void HandleMatchesBuilt(std::unique_ptr<std::wstring> path,
                                        std::unique_ptr<FileFindMatches> matches,
                                        FindReason incomplete) = 0;
        // Shows the question to the user and answers one of
        // CFinder::ReadOnlyAnswer. Not called for a question whose worker
        // stopped waiting before the message arrived.
        virtual int AskReplaceReadOnlyNow(const std::wstring& path) = 0;
    };

    explicit CPageListener(IReceiver& receiver);

    void SetWindow(HWND window)
    {
        m_reports.SetWindow(window);
        m_payloads.SetWindow(window);
    }
    // True when the message was one of the listener's (result set). The
    // window's WM_DESTROY frees what is still queued and is never consumed.
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The clock, in milliseconds, that spaces the folder reports; set before
    // any worker reports.
    void SetClock(std::function<uint64_t()> clock) { m_clock = std::move(clock); }
    // Reports and questions posted and not yet handled.
    size_t PendingCount() const { return m_payloads.PendingCount() + m_reports.PendingCount(); }
    // Frees the queued reports of the main finder's run (found, folder
    // entered, finished); the preview's match lists and the questions stay.
    // Called on the window's thread while that finder is idle.
    void DropRunReports();

    // CFinder::IFileFindListener, on the workers' threads.
    void OnFilesFound(std::unique_ptr<FileFindResults> results) override;
    void OnFinished(bool cancelled) override;
    void OnFolderEntered(std::unique_ptr<std::wstring> folder) override;
    int AskReplaceReadOnly(const std::wstring& path) override;
    int AskReplaceReadOnlyOrStop(const std::wstring& path, HANDLE stopping) override;
    void OnMatchesBuilt(std::unique_ptr<std::wstring> path,
                        std::unique_ptr<FileFindMatches> matches, FindReason incomplete) override;

private:
    enum class ReportKind { FilesFound, FolderEntered, Finished, MatchesBuilt };
    struct Report {
        ReportKind kind = ReportKind::Finished;
        std::unique_ptr<FileFindResults> results;
        std::unique_ptr<std::wstring> path;   // the folder entered, the file of the matches
        std::unique_ptr<FileFindMatches> matches;
        FindReason incomplete = FindReason::None;
        bool cancelled = false;
    };

    void HandleQueued();
    void Deliver(Report& report);
    void Ask(WPARAM ticket);

    IReceiver& m_receiver;
    // Reports queued for the window; a lone one is woken by the message of
    // its kind (UM_FILES_FOUND, UM_FOLDER_ENTERED, UM_SEARCH_FINISHED,
    // UM_MATCHES_BUILT), and any of them hands over what is queued, a
    // turn at a time.
    CPostedQueue<Report> m_reports;
    // The read-only questions, each under its own ticket.
    CPostedPayloads m_payloads;
    // A walk enters thousands of folders a second and the status shows one
    // of them: a folder is reported only when none is on its way to the
    // window and the last one was reported kFolderSpacingMs ago or more, the
    // first one of a run at once. A wake-up per folder would cost the worker
    // a server round trip under Wine each time.
    std::atomic<bool> m_folderQueued{false};
    std::atomic<uint64_t> m_lastFolderAt{0};
    std::atomic<bool> m_folderReported{false};
    std::function<uint64_t()> m_clock;
};
