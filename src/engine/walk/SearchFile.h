#pragma once
// One file searched on the caller's thread, with no finder and no thread of
// its own: the match list of a file for a compiled search, as a page's
// preview and the console's --matches show it. CFinder's Matches runs go
// through the same function.

#include "engine/criteria/CompileSearch.h"
#include "engine/walk/FileHandlerFactory.h"
#include "engine/records/FindRecords.h"
#include "base/UniqueHandle.h"

#include <atomic>
#include <string>

struct FileMatchesOutcome {
    // FindReason::None when matches holds every match of the file (up to
    // the cap); otherwise the error that ended the build early (a regular
    // expression that gave up, a read that failed, a file that could not be
    // opened), and matches holds those found before it.
    FindReason incomplete = FindReason::None;
    bool stopped = false;   // a stop request cut the build short; matches is then empty
};

// The matches of path (a full path) in file order, at most cap of them (0:
// all), through the handlers of factory, which must be set up for the
// search's settings. A file whose extension is not searched gives none.
FileMatchesOutcome BuildFileMatches(CFileHandlerFactory& factory, const CompiledSearch& search,
                                    const std::wstring& path, uint32_t cap, FileFindMatches& matches);

// BuildFileMatches with handlers of its own, kept from one file to the next.
class CFileSearch {
public:
    CFileSearch();
    CFileSearch(const CFileSearch&) = delete;
    CFileSearch& operator=(const CFileSearch&) = delete;

    // On the one thread that uses this object.
    FileMatchesOutcome Matches(const CompiledSearch& search, const std::wstring& path, uint32_t cap,
                               FileFindMatches& matches);
    // From any thread: ends the build in progress and every later one.
    void RequestStop();

private:
    CKernelHandle m_stopEvent;
    std::atomic<bool> m_stopRequested{false};
    CFileHandlerFactory m_factory;
};
