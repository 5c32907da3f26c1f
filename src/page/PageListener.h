#pragma once
// The hand-off from a page's finders to the page: every report of a worker
// becomes a message posted to the page window with what it carries, and
// comes back on the user-interface thread as a call of the page's IReceiver
// with the payload's ownership. The read-only question is asked there too,
// while the worker waits for the answer or its stop.
//
// Use: the page owns one CPageListener, declared before its finders so that
// it outlives them, gives it the page window with SetWindow once the window
// exists, and passes every message of that window through HandleMessage
// first. The finders must be stopped before the listener goes.

#include "engine/Finder.h"
#include "page/PostedPayloads.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>

class CPageListener : public CFinder::IFileFindListener {
public:
    // Called on the page window's thread, from HandleMessage, in the order
    // the reports were made. Each call owns what it is given.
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

    void SetWindow(HWND window) { m_payloads.SetWindow(window); }
    // True when the message was one of the listener's (result set). The
    // window's WM_DESTROY frees what is still queued and is never consumed.
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Payloads posted and not yet handled.
    size_t PendingCount() const { return m_payloads.PendingCount(); }

    // CFinder::IFileFindListener, on the workers' threads.
    void OnFilesFound(std::unique_ptr<FileFindResults> results) override;
    void OnFinished(bool cancelled) override;
    void OnFolderEntered(std::unique_ptr<std::wstring> folder) override;
    int AskReplaceReadOnly(const std::wstring& path) override;
    int AskReplaceReadOnlyOrStop(const std::wstring& path, HANDLE stopping) override;
    void OnMatchesBuilt(std::unique_ptr<std::wstring> path,
                        std::unique_ptr<FileFindMatches> matches, FindReason incomplete) override;

private:
    struct MatchesBuilt {
        std::unique_ptr<std::wstring> path;
        std::unique_ptr<FileFindMatches> matches;
        FindReason incomplete = FindReason::None;
    };

    void Ask(WPARAM ticket);

    IReceiver& m_receiver;
    CPostedPayloads m_payloads;
    // A folder report is on its way to the window: the folders a worker
    // enters until it has been handled are not posted. A walk enters
    // thousands of folders a second; the status shows one of them, and a
    // post per folder costs the worker a server round trip under Wine.
    std::atomic<bool> m_folderQueued{false};
};
