#include "cli/MatchBuilder.h"

CMatchBuilder::CMatchBuilder() : m_finder(this) {}

FileFindMatches CMatchBuilder::Build(const CFinder::FileFindParamsIn& params, const FileHandlerConfig& config,
                                     const std::wstring& path)
{
    CFinder::FileFindParamsIn build = params;
    build.path = path;
    build.matches_only = true;
    build.max_matches = 0;
    m_matches.clear();
    m_finder.SetHandlerConfig(config);
    m_finder.SetParams(build);
    m_finder.Start(false);
    m_finder.Wait();
    return std::move(m_matches);
}

void CMatchBuilder::OnMatchesBuilt(std::unique_ptr<std::wstring>, std::unique_ptr<FileFindMatches> matches)
{
    m_matches = std::move(*matches);
}
