#include "page/PageListener.h"

#include "page/ReadOnlyQuestion.h"
#include "resources/MessageIds.h"

namespace {

// Enough for a turn to empty the queue of a walk that the window keeps up
// with, few enough that a window that has fallen behind answers between turns.
const size_t kReportsPerTurn = 256;
// Ten status texts a second are as many as a user can read.
const uint64_t kFolderSpacingMs = 100;

}  // namespace

CPageListener::CPageListener(IReceiver& receiver)
    : m_receiver(receiver), m_clock([] { return static_cast<uint64_t>(::GetTickCount64()); })
{
}

void CPageListener::OnFilesFound(std::unique_ptr<FileFindResults> results)
{
    // The page ignores an empty batch: it is not worth a place in the queue.
    if (!results || results->empty())
        return;
    Report report;
    report.kind = ReportKind::FilesFound;
    report.results = std::move(results);
    m_reports.Push(std::move(report), UM_FILES_FOUND);
}

void CPageListener::OnFinished(bool cancelled)
{
    Report report;
    report.kind = ReportKind::Finished;
    report.cancelled = cancelled;
    m_reports.Push(std::move(report), UM_SEARCH_FINISHED);
}

void CPageListener::OnFolderEntered(std::unique_ptr<std::wstring> folder)
{
    const uint64_t now = m_clock();
    if (m_folderReported && now - m_lastFolderAt < kFolderSpacingMs)
        return;
    if (m_folderQueued.exchange(true))
        return;
    m_folderReported = true;
    m_lastFolderAt = now;
    Report report;
    report.kind = ReportKind::FolderEntered;
    report.path = std::move(folder);
    if (!m_reports.Push(std::move(report), UM_FOLDER_ENTERED))
        m_folderQueued = false;
}

void CPageListener::OnMatchesBuilt(std::unique_ptr<std::wstring> path,
                                   std::unique_ptr<FileFindMatches> matches, FindReason incomplete)
{
    Report report;
    report.kind = ReportKind::MatchesBuilt;
    report.path = std::move(path);
    report.matches = std::move(matches);
    report.incomplete = incomplete;
    m_reports.Push(std::move(report), UM_MATCHES_BUILT);
}

void CPageListener::DropRunReports()
{
    m_reports.RemoveIf([](const Report& report) { return report.kind != ReportKind::MatchesBuilt; });
    m_folderQueued = false;
    m_folderReported = false;
}

void CPageListener::HandleQueued()
{
    std::vector<Report> turn = m_reports.TakeTurn(kReportsPerTurn);
    for (size_t i = 0; i < turn.size(); ++i) {
        Report& report = turn[i];
        // The list adds its rows once for the batches of the whole turn.
        while (report.kind == ReportKind::FilesFound && i + 1 < turn.size() &&
               turn[i + 1].kind == ReportKind::FilesFound) {
            FileFindResults& next = *turn[++i].results;
            report.results->insert(report.results->end(), std::make_move_iterator(next.begin()),
                                   std::make_move_iterator(next.end()));
        }
        Deliver(report);
    }
}

void CPageListener::Deliver(Report& report)
{
    switch (report.kind) {
    case ReportKind::FilesFound:
        m_receiver.HandleFilesFound(std::move(report.results));
        break;
    case ReportKind::FolderEntered:
        m_folderQueued = false;
        m_receiver.HandleFolderEntered(std::move(report.path));
        break;
    case ReportKind::Finished:
        m_receiver.HandleSearchFinished(report.cancelled);
        break;
    case ReportKind::MatchesBuilt:
        m_receiver.HandleMatchesBuilt(std::move(report.path), std::move(report.matches),
                                      report.incomplete);
        break;
    }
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
    case UM_SEARCH_FINISHED:
    case UM_FOLDER_ENTERED:
    case UM_MATCHES_BUILT:
        HandleQueued();
        return true;
    case UM_ASK_READ_ONLY:
        Ask(wParam);
        return true;
    case WM_DESTROY:
        m_reports.Close();
        m_payloads.Close();
        return false;
    default:
        return false;
    }
}
