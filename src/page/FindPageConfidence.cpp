// CFindPage: the preview of a replacement, replacing in the chosen found
// files, and undoing the last replacement.
#include "page/FindPage.h"

#include "engine/read/LongPath.h"
#include "engine/journal/UndoJournal.h"
#include "framework/MessageBox.h"
#include "framework/ResourceString.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "storage/Settings.h"

namespace {

// The page whose replace run the undo journal holds: the journal is one
// for the whole program, and each replace run starts a new one. Only
// touched on the user-interface thread.
const CFindPage* g_journalPage = nullptr;

std::wstring UndoFolder()
{
    Settings* settings = Settings::Current();
    return settings ? UndoFolderIn(settings->storage_folder) : std::wstring();
}

}  // namespace

bool CFindPage::RunReplaceCommand(UINT id)
{
    switch (id) {
    case ID_EDIT_PREVIEW_REPLACE: PreviewReplace(); return true;
    case ID_EDIT_REPLACE_SELECTED: ReplaceInSelectedFiles(); return true;
    case ID_EDIT_UNDO_REPLACE: UndoLastReplace(); return true;
    case ID_FILE_EXPORT: ExportResults(false); return true;
    case ID_FILE_EXPORT_SELECTED: ExportResults(true); return true;
    default: return false;
    }
}

// The criteria of a replace run, checked as Replace checks them; false
// (after the panels' warning) when there is nothing to replace.
bool CFindPage::CollectReplaceCriteria(SearchCriteria& criteria)
{
    if (IsSearchRunning() || !m_panels.IsReplaceChecked())
        return false;
    m_panels.NormalizeFileNames();
    return m_panels.CollectCriteria(criteria, false) && !criteria.text.empty();
}

bool CFindPage::CanReplaceNow() const
{
    return !IsSearchRunning() && m_panels.IsReplaceChecked() && !m_panels.PathText().empty();
}

CFindPage::ReplaceCommandStates CFindPage::GetReplaceCommandStates() const
{
    ReplaceCommandStates states;
    states.preview = CanReplaceNow();
    states.selected = states.preview && m_foundList.GetSelectedCount() > 0;
    states.undo = !IsSearchRunning() && HasUndo(UndoFolder());
    return states;
}

bool CFindPage::IsUndoOffered() const
{
    return m_undoOffered && g_journalPage == this && !IsSearchRunning() && HasUndo(UndoFolder());
}

void CFindPage::NoteJournalOwner(bool owns)
{
    if (owns)
        g_journalPage = this;
    else if (g_journalPage == this)
        g_journalPage = nullptr;
}

void CFindPage::RefreshUndoButton()
{
    if (IsCurrentPage())
        m_host.ShowUndoButton(IsUndoOffered());
}

void CFindPage::PreviewReplace()
{
    SearchCriteria criteria;
    if (!CollectReplaceCriteria(criteria))
        return;
    RunRequest preview;
    preview.mode = RunMode::Preview;
    StartRun(criteria, std::move(preview), RunKind::Replace, RunScope::NewResults);
}

void CFindPage::ReplaceInSelectedFiles()
{
    std::vector<std::wstring> files = m_foundList.GetSelectedPaths();
    SearchCriteria criteria;
    if (files.empty() || !CollectReplaceCriteria(criteria))
        return;
    RunRequest selected;
    selected.mode = RunMode::Replace;
    selected.only_files = std::move(files);
    StartRun(criteria, std::move(selected), RunKind::Replace, RunScope::SelectedRows);
}

void CFindPage::UpdateRows(std::unique_ptr<FileFindResults> results)
{
    auto rest = std::make_unique<FileFindResults>();
    for (auto& result : *results) {
        if (result->kind == FindResultKind::Found && m_foundList.UpdateRecord(*result)) {
            m_preview.OnRecordUpdated(*result);
            continue;
        }
        rest->push_back(std::move(result));
    }
    if (!rest->empty())
        AddResults(std::move(rest));
}

void CFindPage::UndoLastReplace()
{
    if (IsSearchRunning())
        return;
    const std::wstring folder = UndoFolder();
    if (!HasUndo(folder)) {
        ShowMessageBox(m_hwnd, LoadResourceString(IDS_MSG_NOTHING_TO_UNDO), MB_OK | MB_ICONINFORMATION);
        RefreshUndoButton();
        return;
    }
    PrepareRun(RunKind::Undo, RunScope::NewResults);
    m_undoRun.Start(folder);
    ShowRunStarted();
}

void CFindPage::FinishUndo()
{
    CUndoRun::Summary summary = m_undoRun.Finish();
    // Another run or undo held the journal, or it went in the meantime, or
    // it could not be read as one.
    const std::wstring journal = FromLongPathForm(summary.journal);
    std::wstring text;
    if (!summary.had_journal)
        text = LoadResourceString(IDS_MSG_NOTHING_TO_UNDO);
    else if (summary.refusal == UndoRefusal::InUse)
        text = LoadResourceString(IDS_MSG_UNDO_IN_USE);
    else if (summary.refusal == UndoRefusal::Unopened)
        text = FormatResourceString(IDS_MSG_UNDO_UNOPENED, journal);
    else if (summary.refusal == UndoRefusal::Damaged)
        text = FormatResourceString(IDS_MSG_UNDO_DAMAGED, journal);
    else if (summary.failed_kept)
        text = LoadResourceString(IDS_MSG_UNDO_KEPT);
    if (!text.empty())
        ShowMessageBox(m_hwnd, text, MB_OK | (summary.had_journal ? MB_ICONWARNING : MB_ICONINFORMATION));
}
