#pragma once
// One search page: a child window of the main window's tab strip that holds
// one search's criteria, runs it on its main finder and shows its results.
// The main window creates, shows, saves and deletes pages; the page reaches
// back through its host for the status bar, the tab images and the Advanced
// switch.
//
// Threads: everything here runs on the user-interface thread. The finders
// report to the page's listener on their workers' threads; the listener
// posts each report to the page window, and it comes back here as a call of
// the receiver operations below.

#include "engine/records/FindRecords.h"
#include "engine/walk/Finder.h"
#include "framework/UiFonts.h"
#include "framework/UniqueHandle.h"
#include "page/FindActionDialog.h"
#include "page/CriteriaPanels.h"
#include "page/FoundFilesListControl.h"
#include "page/IPage.h"
#include "page/IPageHost.h"
#include "page/MatchesPreview.h"
#include "page/PageListener.h"
#include "page/PageTabStrip.h"
#include "page/ReadOnlyQuestionBox.h"
#include "page/ReasonFilesListControls.h"
#include "page/UndoRun.h"
#include "storage/export/ResultsExport.h"
#include "storage/PageData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CFindPage : public IPage, private CPageListener::IReceiver, private ICriteriaPanelHost {
public:
    // What a run does with the files it finds.
    enum class RunKind { Find = 1, Replace = 2, Undo = 3 };
    // Where its results go: in place of the current ones, or into the rows
    // of the files it was given, the other rows left as they are.
    enum class RunScope { NewResults, SelectedRows };

    CFindPage(IPageHost& host, HWND parent, int pageId);
    ~CFindPage() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(MSG* msg) override;

    // Creates the page window at rect (in the parent's client coordinates).
    // A stored page, when given, gives the current criteria; one with a
    // tab_id of at least 1 without results leaves the stored results to be
    // read at the first Show. False, after a message box, when no window
    // could be made.
    bool CreatePageWindow(const RECT& rect, const PageData* page, std::unique_ptr<FileFindResults> results);

    void Show(bool show) override;
    void SetAdvancedVisible(bool show) override;
    void RunDefaultAction() override;

    // The action panel's commands.
    void Find() { CollectAndStart(RunKind::Find); }
    void Replace() { CollectAndStart(RunKind::Replace); }
    // What the replacement would do, written nothing: the Found list with
    // each file's count, the matches view with the old and the new texts.
    void PreviewReplace();
    // Replaces in exactly the files of the selected Found rows, no walk.
    void ReplaceInSelectedFiles();
    // Puts back the files of the last replace run of the storage folder;
    // the lists then show what was put back, skipped and failed.
    void UndoLastReplace();
    // File > Export results... (all rows of the list shown) and Export
    // selected rows...: the save dialog, then ExportAndTell.
    void ExportResults(bool selectedOnly);
    // ExportTo, and a box that tells of a failed write.
    ExportOutcome ExportAndTell(const std::wstring& path, ExportFormat format, bool selectedOnly);
    // The rows of the list shown, in its order, written to path off this
    // thread behind a modal progress dialog with Cancel.
    ExportOutcome ExportTo(const std::wstring& path, ExportFormat format, bool selectedOnly);
    // No run under way and rows (selected rows) in the list shown.
    bool CanExport(bool selectedOnly);
    // Runs criteria as given (the current criteria from then on); an empty
    // path starts nothing, and criteria that CompileSearch refuses show the
    // refusal on the field at fault and start nothing.
    void StartSearch(const SearchCriteria& criteria, RunKind kind,
                     RunScope scope = RunScope::NewResults);
    // Stops the main finder and waits for its worker; the run's end message
    // that the worker posted completes the stop.
    void StopSearch();
    void ClearResults();
    void ClearCriteria();
    // The action button's mode and state from the finder and the criteria.
    void UpdateActionButtons() override;
    void ApplyOptionRules();
    void RefreshAdvancedIndicator();
    // Fits the children to the page (see FindPageLayout.cpp).
    void Layout();
    // Fonts, pictures and places of every child at dpi; then the layout.
    void SetDpi(UINT dpi);
    UINT Dpi() const { return m_fonts ? m_fonts->Dpi() : 96; }
    // The smallest client size at which every control of the page keeps
    // the width its text needs (with the Advanced panel as the host shows it).
    SIZE MinimumSize() const;

    // What the replace commands can do now: the Edit menu's items and the
    // buttons are greyed by it.
    struct ReplaceCommandStates {
        bool preview = false;    // replacement criteria and no run under way
        bool selected = false;   // that, and at least one selected found file
        bool undo = false;       // no run under way, and an undo journal
    };
    ReplaceCommandStates GetReplaceCommandStates() const;
    // The status bar's Undo button is offered: this page's last run
    // replaced files and their undo journal is still there.
    bool IsUndoOffered() const;

    int GetPageId() const { return m_pageId; }
    // The page's criteria as its panels hold them, for saving and duplicating;
    // nothing is checked and no message is shown.
    void CollectCriteria(SearchCriteria& criteria);
    // Every current record, in arrival order, whatever its kind.
    const std::vector<const FileFindResult*>& GetAllResults() const { return m_allResults; }
    // A search, a replacement or an undo is under way.
    bool IsSearchRunning() const { return m_mainFinder.GetState() != CFinder::State::Idle || m_undoRun.IsRunning(); }
    // Also for a restored page that has not read its results yet.
    bool HasFoundResults() const
    {
        return m_resultsPending ? m_storedFound : CountOf(FindResultKind::Found) > 0;
    }
    bool AreResultsPending() const { return m_resultsPending; }
    const SearchCriteria& CurrentCriteria() const { return m_criteria; }
    // What the main finder runs with: the criteria of the last run as it
    // started, the page's own copy (none before the first run).
    const SearchCriteria* GetRunCriteria() const { return m_run ? &m_run->criteria : nullptr; }

    // Keeps the text of a status bar part (0, 1, 2) and shows it while this
    // page is the selected one.
    void SetStatusText(int part, const std::wstring& text);
    const std::wstring& GetStatusText(int part) const { return m_statusTexts.at(part); }

    // What tests and the layout look at.
    CFindActionDialog& GetActionPanel() { return m_actionPanel; }
    CCriteriaPanels& GetCriteriaPanels() { return m_panels; }
    HWND GetResultsTabs() const { return m_resultsTabs.GetHwnd(); }
    HWND GetMatchesView() const { return m_matchesView.GetHwnd(); }
    HWND GetLowerTabs() const { return m_lowerTabs.GetHwnd(); }
    HWND GetFileView() const { return m_fileView.GetHwnd(); }
    const CMatchesPreview& GetPreview() const { return m_preview; }
    int GetSelectedResultsTab() const;
    double GetResultsShare() const { return m_resultsShare; }
    double GetSavedShare() const { return m_savedShare; }
    // Records held by the list of that kind (Found, Skipped, Error).
    size_t CountOf(FindResultKind kind) const;
    CFilesListControl& GetList(FindResultKind kind);
    // What the finders report to; a test reports through it as a worker would.
    CFinder::IFileFindListener& GetListener() { return m_listener; }
    // The clock of the elapsed-time status, in whole seconds.
    void SetClock(std::function<int64_t()> clock) { m_clock = std::move(clock); }
    // Who asks the read-only question on this thread; the default shows it.
    void SetReadOnlyAsker(std::shared_ptr<IReadOnlyAsker> asker) { m_asker = std::move(asker); }
    // For tests: the moments of an undo, on its worker.
    void SetUndoProbe(UndoProbe probe) { m_undoRun.SetProbe(std::move(probe)); }
    // For tests: the main finder's moments (CFinder's idle and content seams).
    void SetRunIdleSeam(std::function<void()> seam) { m_mainFinder.SetIdleSeam(std::move(seam)); }
    // For tests: called on this thread as each run is prepared, first thing.
    void SetPrepareSeam(std::function<void()> seam) { m_prepareSeam = std::move(seam); }

private:
    // CPageListener::IReceiver: the finders' reports, on this thread.
    void HandleFilesFound(std::unique_ptr<FileFindResults> results) override;
    void HandleSearchFinished(bool cancelled) override;
    void HandleFolderEntered(std::unique_ptr<std::wstring> folder) override;
    void HandleMatchesBuilt(std::unique_ptr<std::wstring> path,
                            std::unique_ptr<FileFindMatches> matches,
                            FindReason incomplete) override;
    int AskReplaceReadOnlyNow(const std::wstring& path) override;
    // ICriteriaPanelHost, besides UpdateActionButtons and RunDefaultAction.
    void SwitchAdvanced() override;
    bool IsAdvancedVisible() const override { return m_host.IsAdvancedVisible(); }

    static bool RegisterPageClass();
    bool CreateChildren(const SearchCriteria* criteria);
    void CreateResultsArea();
    void CreateLowerArea();
    void CollectAndStart(RunKind kind);
    bool CollectReplaceCriteria(SearchCriteria& criteria);
    bool RunReplaceCommand(UINT id);
    // Replacement criteria in the panels and no run under way.
    bool CanReplaceNow() const;
    void RefreshUndoButton();
    // This page's replace run is the one the undo journal holds (true), or
    // the page goes (false).
    void NoteJournalOwner(bool owns);
    // request's mode is the run's; the rest comes from the settings.
    void StartRun(const SearchCriteria& criteria, RunRequest request, RunKind kind, RunScope scope);
    void BeginRun(std::shared_ptr<const CompiledSearch> run, RunKind kind, RunScope scope);
    // What every run does before it starts, and once it has started.
    void PrepareRun(RunKind kind, RunScope scope);
    void ShowRunStarted();
    // The end of an undo: its messages, when it found nothing to do.
    void FinishUndo();
    void AddResults(std::unique_ptr<FileFindResults> results);
    // A SelectedRows run's records: each found file's row takes its new
    // state; the rest are added as usual.
    void UpdateRows(std::unique_ptr<FileFindResults> results);
    void ClearAllResults();
    void ShowAddedResults(std::unique_ptr<FileFindResults> results);
    void NoteStoredResults();
    void LoadStoredResults();
    void DiscardQueuedReports();

    void OnTimer();
    void OnInitMenu(HMENU menu);
    void ForwardCommand(WPARAM wParam, LPARAM lParam);

    void UpdateResultTabs();
    void UpdateStatus(bool cancelled, bool counts, bool state, bool time);
    std::wstring ElapsedText() const;
    bool IsCurrentPage() const;
    void PushStatusTexts();
    // The list of the selected results tab.
    CFilesListControl& CurrentList();
    void LayoutLists(int width, int height);

    void ApplyFonts();
    int Scaled(int length) const;

    void OnResultsTabChange();
    void LayoutCriteriaRow(int width);
    void LayoutLowerPane(int width, int height);
    bool IsInSplitter(int y) const;
    void OnMouseMove(WPARAM wParam, int y);
    void OnLButtonDown(int y);
    void OnLButtonUp();
    bool MoveFocusBetweenPanels(const MSG& msg);
    // A run disables the criteria panels, and a disabled box loses the
    // keyboard: the focus goes to the action button ("Cancel"), so that
    // Enter stops the run, and comes back at the end when it is still there.
    void KeepKeyboardDuringRun();
    void GiveKeyboardBackAfterRun();

    IPageHost& m_host;
    HWND m_parent;
    CFindActionDialog m_actionPanel;
    CCriteriaPanels m_panels{*this};
    // The lists own the records they show.
    CFoundFilesListControl m_foundList;
    CSkippedFilesListControl m_skippedList;
    CErrorFilesListControl m_errorList;
    CMatchesView m_matchesView;
    CFileView m_fileView;
    CPageTabStrip m_lowerTabs;
    CPageTabStrip m_resultsTabs;
    bool m_panelsShown = false;
    // The fonts of the page's DPI; the children use them.
    std::unique_ptr<CUiFonts> m_fonts;
    std::array<std::wstring, 3> m_statusTexts;
    int m_lastLayoutWidth = 0;
    int m_pageId;
    bool m_dragging = false;
    int m_dragY = 0;
    double m_resultsShare = 1.0;
    double m_savedShare = 0.0;
    bool m_selectAllRunning = false;
    HWND m_focusBeforeRun = nullptr;   // a criteria panel's control, or null
    HACCEL m_accelerators = nullptr;   // a resource: never destroyed
    int64_t m_searchStart = 0;
    bool m_resultsPending = false;
    bool m_storedFound = false;   // while pending: the results file holds found records
    SearchCriteria m_criteria;
    RunMode m_runMode = RunMode::Find;        // of the last run started, with m_criteria
    std::shared_ptr<const CompiledSearch> m_run;  // the main finder's last run
    // Every record in arrival order; the lists own them, except those of
    // no list's kind, which are kept here.
    std::vector<const FileFindResult*> m_allResults;
    FileFindResults m_unlisted;
    std::function<int64_t()> m_clock;
    std::function<void()> m_prepareSeam;
    std::shared_ptr<IReadOnlyAsker> m_asker;
    // Borrows the views, the lower tabs, the preview finder, m_criteria and m_runMode.
    CMatchesPreview m_preview;
    RunScope m_runScope = RunScope::NewResults;
    RunKind m_runKind = RunKind::Find;
    bool m_previewRun = false;   // the run under way or last ended is a replace preview
    // The last run wrote files that the undo journal can put back.
    bool m_undoOffered = false;
    // Outlives the finders, which report to it.
    CPageListener m_listener;
    // Last: both stop and wait for their workers before anything above goes.
    CFinder m_previewFinder;
    CFinder m_mainFinder;
    CUndoRun m_undoRun{m_listener};
};
