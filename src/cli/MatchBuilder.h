#pragma once
// Builds the match list of one found file, as the preview of a page does: a
// second finder in matches_only mode, run to its end.

#include "engine/Finder.h"

class CMatchBuilder : public CFinder::IFileFindListener {
public:
    CMatchBuilder();

    // The matches of path for the search of params; empty when stopped.
    // incomplete: FindReason::None, or the error that ended the build early.
    FileFindMatches Build(const CFinder::FileFindParamsIn& params, const FileHandlerConfig& config,
                          const std::wstring& path, FindReason& incomplete);
    // From any thread: ends a build in progress.
    void RequestStop() { m_finder.RequestStop(); }

    void OnFilesFound(std::unique_ptr<FileFindResults>) override {}
    void OnFinished(bool) override {}
    void OnFolderEntered(std::unique_ptr<std::wstring>) override {}
    int AskReplaceReadOnly(const std::wstring&) override { return CFinder::READ_ONLY_SKIP_THIS; }
    void OnMatchesBuilt(std::unique_ptr<std::wstring> path, std::unique_ptr<FileFindMatches> matches,
                        FindReason incomplete) override;

private:
    CFinder m_finder;
    FileFindMatches m_matches;
    FindReason m_incomplete = FindReason::None;
};
