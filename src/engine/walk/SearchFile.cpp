/*
 * Runs one file through a handler obtained from a factory and turns the handler's final state into
 * an outcome. CFileSearch adds a factory of its own, tied to a stop event and a stop flag. Matches
 * gives that factory the search's settings before each build, because BuildFileMatches takes them
 * as already set.
 */
#include "engine/walk/SearchFile.h"

#include "engine/match/ContentPass.h"
#include "engine/read/LongPath.h"
#include "engine/match/TextFinder.h"

FileMatchesOutcome BuildFileMatches(CFileHandlerFactory& factory, const CompiledSearch& search,
                                    const std::wstring& path, uint32_t cap, FileFindMatches& matches)
{
    FileMatchesOutcome outcome;
    // No handler for the file (the "*" entry does not search text): an empty list.
    CTextFinder* handler = factory.GetFinder(std::wstring(), search.criteria.reg_exp);
    if (handler == nullptr) return outcome;
    ContentPassParams pass;
    pass.pattern = search.pattern;
    pass.matcher = search.matcher;
    pass.path = ToLongPathForm(path);
    pass.unicode = search.criteria.unicode;
    pass.case_sensitive = search.case_sensitive;
    pass.whole_words = search.criteria.whole_words;
    pass.cap = cap;
    pass.null_test = search.settings.null_as_binary;
    pass.binary = search.criteria.binary;
    ProcessFile(pass, &matches, *handler);
    outcome.stopped = handler->IsStopped();
    // An error only fills in the reason; the list is not cleared here.
    if (handler->ResultKind() == FindResultKind::Error) outcome.incomplete = handler->ResultReason();
    return outcome;
}

CFileSearch::CFileSearch()
    : m_stopEvent(::CreateEventW(nullptr, FALSE, FALSE, nullptr)), m_factory(m_stopEvent.Get(), &m_stopRequested)
{
}

FileMatchesOutcome CFileSearch::Matches(const CompiledSearch& search, const std::wstring& path, uint32_t cap,
                                        FileFindMatches& matches)
{
    // The flag is never reset, so after one RequestStop each later call ends here and leaves
    // matches untouched.
    if (m_stopRequested.load()) return FileMatchesOutcome{FindReason::None, true};
    m_factory.SetConfig(search.settings.handlers);
    m_factory.SetReadBlockBytes(search.request.read_block_bytes);
    return BuildFileMatches(m_factory, search, path, cap, matches);
}

void CFileSearch::RequestStop()
{
    // The flag is set before the event, so a thread woken by the event already finds it true.
    m_stopRequested.store(true);
    ::SetEvent(m_stopEvent.Get());
}
