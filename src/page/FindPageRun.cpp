// CFindPage: starting and stopping runs, their reports, the status texts and
// the results tab captions.
#include "page/FindPage.h"

#include "framework/Application.h"
#include "framework/ResourceString.h"
#include "resources/CommandIds.h"
#include "resources/MessageIds.h"
#include "resources/StringIds.h"
#include "storage/Settings.h"

#include <commctrl.h>

#include <cwchar>
#include <vector>

namespace {

const UINT_PTR kTimerId = 0;
const UINT kTimerMilliseconds = 1000;

std::wstring Formatted(UINT formatId, int first, int second = 0)
{
    // _snwprintf writes no closing NUL when the text is cut. The buffer starts as zeros and at
    // most 199 of its 200 characters are written, so the last one still ends the string. A format
    // with one number ignores the second argument.
    std::vector<wchar_t> text(200, L'\0');
    _snwprintf(text.data(), text.size() - 1, LoadResourceString(formatId).c_str(), first, second);
    return text.data();
}

}  // namespace

void CFindPage::RunDefaultAction()
{
    // UpdateActionButtons sets this mode from the finder's state, so the same action starts a run
    // when idle and stops the one under way.
    switch (m_actionPanel.GetMode()) {
    case CFindActionDialog::Mode::Find:
        Find();
        break;
    case CFindActionDialog::Mode::Replace:
        Replace();
        break;
    case CFindActionDialog::Mode::CancelFind:
    case CFindActionDialog::Mode::CancelReplace:
        StopSearch();
        break;
    }
}

void CFindPage::CollectAndStart(RunKind kind)
{
    SearchCriteria criteria;
    // Done before the criteria are read, so that they hold the normalized file names.
    m_panels.NormalizeFileNames();
    if (!m_panels.CollectCriteria(criteria, false))
        return;
    StartSearch(criteria, kind);
}

void CFindPage::StartSearch(const SearchCriteria& criteria, RunKind kind, RunScope scope)
{
    RunRequest request;
    // Yields only Find or Replace. A preview is also of kind Replace but has its own mode, so
    // PreviewReplace builds its request itself and calls StartRun.
    request.mode = kind == RunKind::Replace ? RunMode::Replace : RunMode::Find;
    StartRun(criteria, std::move(request), kind, scope);
}

void CFindPage::StartRun(const SearchCriteria& criteria, RunRequest request, RunKind kind, RunScope scope)
{
    // The changes below go into this copy; m_criteria keeps the criteria as they were passed in.
    SearchCriteria run = criteria;
    if (run.text.empty())
        run.replace_text.clear();
    // Only the one backslash at the very end of the whole text goes.
    const bool trailingSlash = !run.path.empty() && run.path.back() == L'\\';
    if (trailingSlash)
        run.path.pop_back();
    SearchSettings settings;
    // Filled in before CompileSearch, which takes the request and the search settings. Without a
    // Settings object both keep their defaults.
    if (Settings* current = Settings::Current()) {
        settings = current->GetSearchSettings();
        request.threads = current->threads;
        request.journal_folder = JournalFolderIn(current->storage_folder);
        request.undo_folder = UndoFolderIn(current->storage_folder);
        request.own_folders = {current->storage_folder};
    }
    CompileResult compiled = CompileSearch(run, request, settings);
    // An empty path is refused without a message: it gets past this check, its criteria and mode
    // are stored, and the next check ends the call. Any other refusal is shown and leaves
    // m_criteria and m_runMode as they were.
    if (!compiled.search && compiled.refusal.string_id != IDS_MSG_PATH_EMPTY) {
        m_panels.ShowRefusal(compiled.refusal);
        return;
    }
    m_criteria = criteria;
    m_runMode = request.mode;
    if (!compiled.search)
        return;
    // The path box changes only once the run has compiled, so a refused run leaves the typed text
    // alone.
    if (trailingSlash)
        m_panels.SetPathText(run.path);
    BeginRun(std::move(compiled.search), kind, scope);
}

void CFindPage::BeginRun(std::shared_ptr<const CompiledSearch> run, RunKind kind, RunScope scope)
{
    PrepareRun(kind, scope);
    // Must follow PrepareRun, which resets this flag and the list's preview counts.
    m_previewRun = kind == RunKind::Replace && run->request.mode == RunMode::Preview;
    m_foundList.SetPreviewCounts(m_previewRun);
    if (Settings* settings = Settings::Current()) {
        // The history takes the compiled run's criteria, not the text as typed.
        settings->AddToHistory(HISTORY_PATH, run->criteria.path);
        settings->AddToHistory(HISTORY_FILE_NAME, run->criteria.file_name);
        settings->AddToHistory(HISTORY_TEXT, run->criteria.text);
        settings->AddToHistory(HISTORY_REPLACE, run->criteria.replace_text);
    }
    if (m_mainFinder.GetState() == CFinder::State::Idle) {
        m_run = run;
        m_mainFinder.Start(run);
        // Owning the journal is part of what IsUndoOffered checks, so once this page has it, no
        // other page offers its undo button.
        if (run->request.Writes())
            NoteJournalOwner(true);
    }
    ShowRunStarted();
    // Without a content search there are no matches to show, so the results take the full height
    // (share 1.0). The test against 1.0 keeps the saved share from being overwritten with 1.0,
    // which would lose the height to go back to.
    if (!run->SearchesContent() && m_resultsShare != 1.0) {
        m_savedShare = m_resultsShare;
        m_resultsShare = 1.0;
        Layout();
    }
}

void CFindPage::PrepareRun(RunKind kind, RunScope scope)
{
    if (m_prepareSeam)
        m_prepareSeam();
    // A worker says it is idle a moment before it reports its end: wait for
    // that report, so that it goes with the rest below instead of being
    // taken for the end of the run about to start.
    if (m_mainFinder.GetState() == CFinder::State::Idle)
        m_mainFinder.Wait();
    // An undo that has ended but was not collected yet is finished here and its summary dropped.
    if (!m_undoRun.IsRunning())
        m_undoRun.Finish();
    // Reports of an earlier run that have not been handled yet belong to
    // results about to be cleared or updated.
    DiscardQueuedReports();
    m_runKind = kind;
    m_runScope = scope;
    // UndoLastReplace calls this method without BeginRun, so an undo after a preview relies on
    // this reset.
    m_previewRun = false;
    m_foundList.SetPreviewCounts(false);
    // A run over selected rows keeps the results, because UpdateRows looks for the existing rows
    // to update.
    if (scope == RunScope::NewResults)
        ClearAllResults();
    // The offer ends with the start of any run; HandleSearchFinished makes it again only after a
    // run that writes.
    m_undoOffered = false;
    RefreshUndoButton();
    SetStatusText(0, LoadResourceString(IDS_STATUS_PREPARING));
    SetStatusText(1, std::wstring());
    SetStatusText(2, LoadResourceString(IDS_STATUS_IN_PROGRESS));
    m_searchStart = m_clock();
    ::SetTimer(m_hwnd, kTimerId, kTimerMilliseconds, nullptr);
}

void CFindPage::ShowRunStarted()
{
    // The order matters: the button first becomes the enabled Cancel of a search or replace, then
    // KeepKeyboardDuringRun can put the focus on it, and only then do the panels change to their
    // searching state.
    UpdateActionButtons();
    KeepKeyboardDuringRun();
    m_panels.SetSearching(true);
    m_actionPanel.EnableClearCriteria(false);
    m_host.UpdateTabImages();
}

void CFindPage::StopSearch()
{
    // This only asks the finder to stop. The panels, captions and status texts wait for
    // HandleSearchFinished.
    m_mainFinder.Stop();
    UpdateActionButtons();
}

void CFindPage::UpdateActionButtons()
{
    using Mode = CFindActionDialog::Mode;
    switch (m_mainFinder.GetState()) {
    case CFinder::State::Finding:
        m_actionPanel.SetMode(Mode::CancelFind);
        m_actionPanel.EnableActionButton(true);
        break;
    case CFinder::State::Replacing:
        m_actionPanel.SetMode(Mode::CancelReplace);
        m_actionPanel.EnableActionButton(true);
        break;
    // An undo does not go through the finder, so it ends up here as well.
    default:
        m_actionPanel.SetMode(m_panels.IsReplaceChecked() ? Mode::Replace : Mode::Find);
        // An undo cannot be stopped: nothing to cancel, nothing to start.
        m_actionPanel.EnableActionButton(!m_panels.PathText().empty() && !m_undoRun.IsRunning());
        break;
    }
    m_actionPanel.EnablePreview(CanReplaceNow());
}

void CFindPage::ApplyOptionRules()
{
    // The rules live in the panels; they end with UpdateActionButtons.
    m_panels.ApplyOptionRules();
}

void CFindPage::RefreshAdvancedIndicator()
{
    m_panels.RefreshAdvancedIndicator();
}

void CFindPage::SwitchAdvanced()
{
    // The main window's View > Advanced, which switches every page.
    ::PostMessageW(::GetParent(m_parent), WM_COMMAND, ID_VIEW_ADVANCED, 0);
}

void CFindPage::ClearCriteria()
{
    m_panels.ClearCriteria();
    RefreshAdvancedIndicator();
    UpdateActionButtons();
}

void CFindPage::ClearResults()
{
    // ClearAllResults only empties the data. PrepareRun calls it alone because it writes its own
    // status texts; here the captions and the status must follow.
    ClearAllResults();
    UpdateResultTabs();
    UpdateStatus(false, false, false, false);
    m_host.UpdateTabImages();
}

void CFindPage::ClearAllResults()
{
    // The views showed a file of the results that go.
    m_preview.Clear();
    // These pointers refer to records that the lists and m_unlisted own, so they go before their
    // owners are emptied.
    m_allResults.clear();
    m_unlisted.clear();
    for (FindResultKind kind : {FindResultKind::Found, FindResultKind::Skipped, FindResultKind::Error})
        GetList(kind).Clear();
}

void CFindPage::AddResults(std::unique_ptr<FileFindResults> results)
{
    m_resultsPending = false;
    // One addition per list and batch: a list updates its rows once.
    FileFindResults found, skipped, errors;
    for (auto& result : *results) {
        // Taken before the move below: moving the owning pointer empties result but leaves the
        // record at the same address.
        m_allResults.push_back(result.get());
        switch (result->kind) {
        case FindResultKind::Found: found.push_back(std::move(result)); break;
        case FindResultKind::Skipped: skipped.push_back(std::move(result)); break;
        case FindResultKind::Error: errors.push_back(std::move(result)); break;
        // Records of other kinds appear in no list and no count, but must be kept alive here
        // because m_allResults points to them.
        default: m_unlisted.push_back(std::move(result)); break;
        }
    }
    if (!found.empty())
        m_foundList.AddResults(std::move(found));
    if (!skipped.empty())
        m_skippedList.AddResults(std::move(skipped));
    if (!errors.empty())
        m_errorList.AddResults(std::move(errors));
}

void CFindPage::HandleFilesFound(std::unique_ptr<FileFindResults> batch)
{
    if (!batch || batch->empty())
        return;
    // Records that match no existing row still reach AddResults, through UpdateRows.
    if (m_runScope == RunScope::SelectedRows) {
        UpdateRows(std::move(batch));
        return;
    }
    AddResults(std::move(batch));
    // The lower pane opens when the first results of a content search come.
    if (m_run && m_run->SearchesContent() && m_resultsShare == 1.0 &&
        GetSelectedResultsTab() == 0) {
        // A saved share of 0.0 means that none was saved, so the height is split in half; a saved
        // 0.7 comes back as 0.7. The other tabs keep the full height, hence the test for tab 0.
        m_resultsShare = m_savedShare == 0.0 ? 0.5 : m_savedShare;
        Layout();
    }
}

void CFindPage::HandleFolderEntered(std::unique_ptr<std::wstring> folder)
{
    if (folder)
        SetStatusText(0, LoadResourceString(IDS_STATUS_SEARCHING) + L" " + *folder + L" ...");
}

void CFindPage::HandleSearchFinished(bool cancelled)
{
    UpdateActionButtons();
    m_panels.SetSearching(false);
    m_actionPanel.EnableClearCriteria(true);
    ApplyOptionRules();
    UpdateActionButtons();
    // Must come after the panels have left their searching state, since the focus only goes back
    // to a control that is enabled.
    GiveKeyboardBackAfterRun();
    UpdateResultTabs();
    UpdateStatus(cancelled, true, true, true);
    m_host.UpdateTabImages();
    // After an undo m_run still holds the earlier run, so the kind is checked too. A cancelled
    // replace is offered for undo as well, as it may already have written files.
    m_undoOffered = m_runKind == RunKind::Replace && m_run && m_run->request.Writes();
    RefreshUndoButton();
    // FinishUndo may open a message box and wait, so the buttons, captions and status are brought
    // up to date first.
    if (m_runKind == RunKind::Undo)
        FinishUndo();
    if (!::IsWindowVisible(m_hwnd)) {
        // A preview carries replace criteria but writes nothing, so it is announced as a search.
        UINT text = m_run && m_run->criteria.replace && !m_previewRun ? IDS_BALLOON_REPLACE_COMPLETED
                                                                      : IDS_BALLOON_SEARCH_COMPLETED;
        m_host.ShowTrayBalloon(LoadResourceString(text));
    }
}

void CFindPage::OnTimer()
{
    // A tick after the end changes nothing, so the final time set by HandleSearchFinished stays.
    if (!IsSearchRunning())
        return;
    SetStatusText(1, ElapsedText());
    ::SetTimer(m_hwnd, kTimerId, kTimerMilliseconds, nullptr);
}

std::wstring CFindPage::ElapsedText() const
{
    return std::to_wstring(m_clock() - m_searchStart) + L" " + LoadResourceString(IDS_STATUS_SECONDS);
}

CFilesListControl& CFindPage::GetList(FindResultKind kind)
{
    switch (kind) {
    case FindResultKind::Skipped: return m_skippedList;
    case FindResultKind::Error: return m_errorList;
    default: return m_foundList;
    }
}

size_t CFindPage::CountOf(FindResultKind kind) const
{
    switch (kind) {
    case FindResultKind::Found: return m_foundList.GetRecordCount();
    case FindResultKind::Skipped: return m_skippedList.GetRecordCount();
    case FindResultKind::Error: return m_errorList.GetRecordCount();
    // GetList answers other kinds with the found list; here they count as none, because AddResults
    // puts them in m_unlisted.
    default: return 0;
    }
}

void CFindPage::UpdateResultTabs()
{
    const UINT labels[3] = {IDS_RESULTS_TAB_FOUND, IDS_RESULTS_TAB_SKIPPED, IDS_RESULTS_TAB_ERRORS};
    const FindResultKind kinds[3] = {FindResultKind::Found, FindResultKind::Skipped, FindResultKind::Error};
    // The index is also the tab's position, so both arrays must keep the order that CurrentList
    // relies on: 1 for skipped, 2 for errors.
    for (int i = 0; i < 3; ++i) {
        std::wstring text = LoadResourceString(labels[i]) + L" (" +
                            std::to_wstring(CountOf(kinds[i])) + L")";
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        m_resultsTabs.SendMessage(TCM_SETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
}

void CFindPage::UpdateStatus(bool cancelled, bool counts, bool state, bool time)
{
    std::wstring found;
    if (counts) {
        int records = static_cast<int>(m_foundList.GetRecordCount());
        int rows = m_foundList.GetRowCount();
        // Rows can be fewer than records. Five records with three rows use the filtered text with
        // 5 and 3, while a single record with no row passes only the 0. No records at all take the
        // plural text with 0.
        if (records == 1)
            found = records == rows ? LoadResourceString(IDS_STATUS_ONE_FILE_FOUND)
                                    : Formatted(IDS_STATUS_ONE_FILE_FOUND_FILTERED, rows);
        else
            found = records == rows ? Formatted(IDS_STATUS_FILES_FOUND, records)
                                    : Formatted(IDS_STATUS_FILES_FOUND_FILTERED, records, rows);
    }
    SetStatusText(0, found);
    // A preview ends as a run does, but "Finished" would read as if the
    // files had been written.
    UINT ended = m_previewRun ? IDS_STATUS_PREVIEW_FINISHED : IDS_STATUS_FINISHED;
    SetStatusText(2, state ? LoadResourceString(cancelled ? IDS_STATUS_CANCELED : ended) : std::wstring());
    SetStatusText(1, time ? ElapsedText() : std::wstring());
}

void CFindPage::CollectCriteria(SearchCriteria& criteria)
{
    // Unlike the callers that start a run, this passes true and ignores the result.
    m_panels.CollectCriteria(criteria, true);
}
