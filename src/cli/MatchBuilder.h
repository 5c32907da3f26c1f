#pragma once
// Builds the match list of one found file, as the preview of a page does,
// on the calling thread (the finder's, from inside its report).

#include "engine/walk/SearchFile.h"

class CMatchBuilder {
public:
    // The matches of path for search; empty when stopped. incomplete:
    // FindReason::None, or the error that ended the build early.
    FileFindMatches Build(const CompiledSearch& search, const std::wstring& path, FindReason& incomplete);
    // From any thread: ends a build in progress, and every later one.
    void RequestStop() { m_search.RequestStop(); }

private:
    CFileSearch m_search;
};
