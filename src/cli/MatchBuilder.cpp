/*
 * Runs the engine's search on one file and returns its matches, discarding a partial list after a
 * stop.
 */
#include "cli/MatchBuilder.h"

FileFindMatches CMatchBuilder::Build(const CompiledSearch& search, const std::wstring& path, FindReason& incomplete)
{
    FileFindMatches matches;
    const FileMatchesOutcome outcome = m_search.Matches(search, path, 0, matches);
    incomplete = outcome.incomplete;
    if (outcome.stopped) matches.clear();
    return matches;
}
