#include "cli/MatchBuilder.h"

CMatchBuilder::CMatchBuilder() : m_finder(this) {}

FileFindMatches CMatchBuilder::Build(const CFinder::FileFindParamsIn& params, const FileHandlerConfig& config,
                                     const std::wstring& path, FindReason& incomplete)
{
    CFinder::FileFindParamsIn build = params;
    build.path = path;
    build.matches_only = true;
    build.max_matches = 0;
    m_matches.clear();
    m_incomplete = FindReason::None;
    m_finder.SetHandlerConfig(config);
    m_finder.SetParams(build);
    m_finder.Start(false);
    m_finder.Wait();
    incomplete = m_incomplete;
    return std::move(m_matches);
}

void CMatchBuilder::OnMatchesBuilt(std::unique_ptr<std::wstring>, std::unique_ptr<FileFindMatches> matches,
                                   FindReason incomplete)
{
    m_matches = std::move(*matches);
    m_incomplete = incomplete;
}
