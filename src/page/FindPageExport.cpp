// CFindPage: the export of the results list shown, or of its selected rows,
// to a file in one of the export formats.
#include "page/FindPage.h"

#include "framework/MessageBox.h"
#include "framework/ResourceString.h"
#include "page/ExportJob.h"
#include "page/ExportProgressDialog.h"
#include "resources/StringIds.h"
#include "storage/export/RecordRows.h"

#include <commdlg.h>

#include <memory>

namespace {

// The formats in the order of the save dialog's types.
constexpr ExportFormat kTypeFormats[] = {ExportFormat::Csv, ExportFormat::Tsv, ExportFormat::Json, ExportFormat::Html};

// The extension that each type gives a name typed without one.
constexpr const wchar_t* kTypeExtensions[] = {L"csv", L"tsv", L"json", L"html"};

// The string table's types with the NULs that the dialog wants in place of "|".
std::wstring SaveDialogFilter()
{
    std::wstring filter = LoadResourceString(IDS_EXPORT_TYPES);
    for (wchar_t& c : filter)
        if (c == L'|')
            c = L'\0';
    filter += L'\0';
    return filter;
}

}  // namespace

bool CFindPage::CanExport(bool selectedOnly)
{
    if (IsSearchRunning())
        return false;
    CFilesListControl& list = CurrentList();
    return selectedOnly ? list.GetSelectedCount() > 0 : list.GetRowCount() > 0;
}

void CFindPage::ExportResults(bool selectedOnly)
{
    if (!CanExport(selectedOnly))
        return;
    const std::wstring filter = SaveDialogFilter();
    const std::wstring title = LoadResourceString(IDS_EXPORT_TITLE);
    wchar_t file[MAX_PATH * 4] = L"results";
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = ::GetAncestor(m_hwnd, GA_ROOT);
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = static_cast<DWORD>(std::size(file));
    dialog.lpstrTitle = title.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!::GetSaveFileNameW(&dialog))
        return;
    const DWORD type = dialog.nFilterIndex >= 1 && dialog.nFilterIndex <= std::size(kTypeFormats)
                           ? dialog.nFilterIndex - 1
                           : 0;
    // A name typed without an extension gets the chosen type's (the
    // dialog's own default extension does not follow the type everywhere);
    // the dialog asked about the name typed, so a file of the new name is asked about here.
    std::wstring path = file;
    if (dialog.nFileExtension == 0 || file[dialog.nFileExtension] == L'\0') {
        if (!path.empty() && path.back() != L'.')
            path += L'.';
        path += kTypeExtensions[type];
        if (::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
            ShowMessageBox(dialog.hwndOwner, FormatResourceString(IDS_MSG_EXPORT_REPLACE, path),
                           MB_YESNO | MB_ICONWARNING) != IDYES)
            return;
    }
    ExportAndTell(path, kTypeFormats[type], selectedOnly);
}

ExportOutcome CFindPage::ExportAndTell(const std::wstring& path, ExportFormat format, bool selectedOnly)
{
    const ExportOutcome outcome = ExportTo(path, format, selectedOnly);
    if (outcome == ExportOutcome::Failed)
        ShowMessageBox(::GetAncestor(m_hwnd, GA_ROOT), FormatResourceString(IDS_MSG_EXPORT_FAILED, path),
                       MB_OK | MB_ICONERROR);
    return outcome;
}

ExportOutcome CFindPage::ExportTo(const std::wstring& path, ExportFormat format, bool selectedOnly)
{
    if (!CanExport(selectedOnly))
        return ExportOutcome::Cancelled;
    CFilesListControl& list = CurrentList();
    // The rows in the order shown. The records stay while the modal progress
    // dialog runs: nothing can start a search or close the page meanwhile.
    auto records = std::make_shared<std::vector<const FileFindResult*>>(
        selectedOnly ? list.GetSelectedRecords() : std::vector<const FileFindResult*>());
    if (!selectedOnly) {
        records->reserve(size_t(list.GetRowCount()));
        for (int row = 0; row < list.GetRowCount(); ++row)
            records->push_back(list.GetRecordAt(row));
    }
    SYSTEMTIME now = {};
    ::GetLocalTime(&now);
    const ExportReport report = ExportReportOf(m_criteria.path, m_criteria, now);
    const bool replaceRun = m_runMode != RunMode::Find;
    const size_t count = records->size();
    CExportProgressDialog progress(
        path, 2 * count, [records, report, replaceRun, path, format](const std::atomic<bool>& cancel,
                                                                     const CExportProgressDialog::Progress& step) {
            return ExportRecords(*records, replaceRun, path, format, report, cancel, step);
        });
    return progress.DoModal(::GetAncestor(m_hwnd, GA_ROOT));
}
