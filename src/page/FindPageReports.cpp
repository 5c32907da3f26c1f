// CFindPage: the reports that are not part of a run's progress (the preview's
// match list, the read-only question) and dropping stale ones.
#include "page/FindPage.h"

#include "resources/MessageIds.h"

void CFindPage::HandleMatchesBuilt(std::unique_ptr<std::wstring> path,
                                   std::unique_ptr<FileFindMatches> matches, FindReason incomplete)
{
    if (path && matches)
        m_preview.OnMatchesBuilt(*path, *matches, incomplete);
}

int CFindPage::AskReplaceReadOnlyNow(const std::wstring& path)
{
    // The page may be deleted while the question is open (its page closed,
    // the session ended): the asker is held here, not through the page.
    std::shared_ptr<IReadOnlyAsker> asker = m_asker;
    return asker->Ask(m_hwnd, path);
}

void CFindPage::DiscardQueuedReports()
{
    // Only an idle finder's progress is dropped; the preview's match lists
    // and the questions are not touched.
    if (!m_hwnd || IsSearchRunning())
        return;
    m_listener.DropRunReports();
}
