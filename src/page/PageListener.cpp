#include "page/PageListener.h"

#include "page/ReadOnlyQuestion.h"
#include "resources/MessageIds.h"

CPageListener::CPageListener(IReceiver& receiver) : m_receiver(receiver) {}

void CPageListener::OnFilesFound(std::unique_ptr<FileFindResults> results)
{
    m_payloads.Post(UM_FILES_FOUND, std::move(results));
}

void CPageListener::OnFinished(bool cancelled)
{
    m_payloads.PostPlain(UM_SEARCH_FINISHED, cancelled ? 1 : 0, 0);
}

void CPageListener::OnFolderEntered(std::unique_ptr<std::wstring> folder)
{
    if (m_folderQueued.exchange(true))
        return;
    if (!m_payloads.Post(UM_FOLDER_ENTERED, std::move(folder)))
        m_folderQueued = false;
}

void CPageListener::OnMatchesBuilt(std::unique_ptr<std::wstring> path,
                                   std::unique_ptr<FileFindMatches> matches, FindReason incomplete)
{
    auto built = std::make_unique<MatchesBuilt>();
    built->path = std::move(path);
    built->matches = std::move(matches);
    built->incomplete = incomplete;
    m_payloads.Post(UM_MATCHES_BUILT, std::move(built));
}

int CPageListener::AskReplaceReadOnly(const std::wstring& path)
{
    return AskReplaceReadOnlyOrStop(path, nullptr);
}

int CPageListener::AskReplaceReadOnlyOrStop(const std::wstring& path, HANDLE stopping)
{
    auto question = std::make_shared<CReadOnlyQuestion>(path);
    // A failed post has freed the message's share, which settled the
    // question as "skip": the wait below returns at once.
    m_payloads.Post(UM_ASK_READ_ONLY, std::make_unique<CPendingQuestion>(question));
    return question->WaitForAnswer(stopping);
}

void CPageListener::Ask(WPARAM ticket)
{
    std::unique_ptr<CPendingQuestion> pending = m_payloads.Take<CPendingQuestion>(ticket);
    if (!pending || pending->Question().IsSettled())
        return;
    CReadOnlyQuestion& question = pending->Question();
    question.Answer(m_receiver.AskReplaceReadOnlyNow(question.Path()));
}

bool CPageListener::HandleMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    result = 0;
    switch (message) {
    case UM_FILES_FOUND:
        if (auto results = m_payloads.Take<FileFindResults>(wParam))
            m_receiver.HandleFilesFound(std::move(results));
        return true;
    case UM_SEARCH_FINISHED:
        m_receiver.HandleSearchFinished((wParam & 0xFF) != 0);
        return true;
    case UM_FOLDER_ENTERED:
        m_folderQueued = false;
        if (auto folder = m_payloads.Take<std::wstring>(wParam))
            m_receiver.HandleFolderEntered(std::move(folder));
        return true;
    case UM_MATCHES_BUILT:
        if (auto built = m_payloads.Take<MatchesBuilt>(wParam))
            m_receiver.HandleMatchesBuilt(std::move(built->path), std::move(built->matches),
                                          built->incomplete);
        return true;
    case UM_ASK_READ_ONLY:
        Ask(wParam);
        return true;
    case WM_DESTROY:
        m_payloads.Close();
        return false;
    default:
        return false;
    }
}
