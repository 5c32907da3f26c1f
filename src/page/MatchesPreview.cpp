#include "page/MatchesPreview.h"

#include "engine/read/TextFileReader.h"
#include "framework/ResourceString.h"
#include "resources/StringIds.h"
#include "storage/Settings.h"

#include <commctrl.h>

#include <cstdint>

namespace {

const int64_t kMegabyte = 1048576;

size_t MatchesCap()
{
    Settings* settings = Settings::Current();
    int cap = settings ? settings->max_number_matches : 100;
    return cap > 0 ? static_cast<size_t>(cap) : 0;
}

// -1 when the file cannot be opened.
int64_t FileSize(const std::wstring& path)
{
    HANDLE file = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return -1;
    LARGE_INTEGER size = {};
    bool known = ::GetFileSizeEx(file, &size) != FALSE;
    ::CloseHandle(file);
    return known ? size.QuadPart : -1;
}

}  // namespace

CMatchesPreview::CMatchesPreview(const Parts& parts) : m_parts(parts) {}

void CMatchesPreview::Connect()
{
    m_parts.matches.SetOnShowAll([this] { ShowAllMatches(); });
    m_parts.tabs.SetOnSelChange([this] { OnLowerTabChange(); });
}

void CMatchesPreview::OnRowSelected(const FileFindResult* record)
{
    if (m_parts.criteria.text.empty()) {
        m_parts.matches.ShowNotice(std::wstring());
        return;
    }
    if (!record)
        return;
    if (m_parts.tabs.GetCurSel() == static_cast<int>(LowerTab::File))
        SelectLowerTab(LowerTab::Matches);
    m_parts.matches.ShowNotice(LoadResourceString(IDS_STATUS_PREPARING));
    m_showAll = false;
    if (CarriesReplacement(*record)) {
        ShowReplacement(*record, record->FullPath());
        return;
    }
    m_replacing = false;
    if (record->is_folder) {
        // A folder has no text: nothing to build.
        m_parts.finder.Stop();
        m_awaitedPath.clear();
        ShowPreview(FileFindMatches(), record->FullPath(), FindReason::None);
        return;
    }
    // The path comes from the record: a row's cell texts may be cut short.
    PreviewFile(record->FullPath(), false);
}

void CMatchesPreview::Clear()
{
    m_awaitedPath.clear();
    m_previewPath.clear();
    m_previewMatches.clear();
    m_replacing = false;
    m_parts.matches.ShowNotice(std::wstring());
    m_parts.file.ShowMessage(std::wstring());
    m_fileViewLoaded = true;   // nothing to load for no file
}

bool CMatchesPreview::CarriesReplacement(const FileFindResult& record) const
{
    // A row that a replace run (or its preview) did not reach, such as one
    // kept beside the selected files' rows, shows its file as it is now.
    return m_parts.criteria.replace && record.replace_count != 0;
}

void CMatchesPreview::ShowReplacement(const FileFindResult& record, const std::wstring& path)
{
    // The file already holds the new text (or, for a preview, the old): no
    // list is built from it; a build still going would answer for it.
    m_parts.finder.Stop();
    m_awaitedPath.clear();
    m_replacing = true;
    ShowPreview(record.matches, path, FindReason::None);
}

void CMatchesPreview::OnRecordUpdated(const FileFindResult& record)
{
    const std::wstring path = record.FullPath();
    if (m_previewPath.empty() || _wcsicmp(path.c_str(), m_previewPath.c_str()) != 0)
        return;
    if (CarriesReplacement(record))
        ShowReplacement(record, m_previewPath);
}

void CMatchesPreview::PreviewFile(const std::wstring& path, bool showAll)
{
    // One run at a time: the one still going is for a file no longer wanted.
    m_parts.finder.Stop();
    RunRequest request;
    request.mode = RunMode::Matches;
    request.file = path;
    request.max_matches = showAll ? 0 : static_cast<uint32_t>(MatchesCap());
    SearchSettings settings;
    if (Settings* current = Settings::Current())
        settings = current->GetSearchSettings();
    SearchCriteria criteria = m_parts.criteria;
    criteria.replace = false;
    m_compiled = CompileSearch(criteria, request, settings).search;
    m_showAll = showAll;
    m_awaitedPath = path;
    // Criteria that no run could start with build no list.
    if (m_compiled)
        m_parts.finder.Start(m_compiled);
}

void CMatchesPreview::OnMatchesBuilt(const std::wstring& path, const FileFindMatches& matches,
                                     FindReason incomplete)
{
    // A run that ended before it could be stopped still reports.
    if (path != m_awaitedPath)
        return;
    // A file that could not be opened at all (gone, a folder) shows nothing.
    if (incomplete == FindReason::ErrorOpen)
        incomplete = FindReason::None;
    ShowPreview(matches, path, incomplete);
}

void CMatchesPreview::ShowPreview(const FileFindMatches& matches, const std::wstring& path,
                                  FindReason incomplete)
{
    m_fileViewLoaded = false;
    m_previewPath = path;
    ShowMatches(matches, incomplete);
    m_previewMatches = matches;
    RefuseLargeFile();
}

void CMatchesPreview::ShowMatches(const FileFindMatches& matches, FindReason incomplete)
{
    MatchesFill fill;
    fill.cap = m_showAll ? 0 : MatchesCap();
    fill.replace = m_replacing;
    fill.replace_text = m_parts.criteria.replace_text;
    fill.incomplete = incomplete;
    m_parts.matches.ShowContent(BuildMatchesContent(matches, fill));
}

void CMatchesPreview::RefuseLargeFile()
{
    Settings* settings = Settings::Current();
    int64_t limit = (settings ? settings->limit_file_preview : 5) * kMegabyte;
    if (limit == 0 || FileSize(m_previewPath) <= limit)
        return;
    m_parts.file.ShowMessage(LoadResourceString(IDS_PREVIEW_TOO_LARGE));
    m_fileViewLoaded = true;
}

void CMatchesPreview::ShowAllMatches()
{
    m_parts.matches.ShowNotice(LoadResourceString(IDS_STATUS_PREPARING));
    if (!m_replacing) {
        PreviewFile(m_previewPath, true);
        return;
    }
    // After a replace run no run is made: the record's list, uncapped.
    m_showAll = true;
    FileFindMatches matches = m_previewMatches;
    std::wstring path = m_previewPath;
    ShowPreview(matches, path, FindReason::None);
}

bool CMatchesPreview::LoadFileView()
{
    if (!m_parts.file.LoadFile(m_previewPath, m_parts.criteria))
        return false;
    m_fileViewLoaded = true;
    return true;
}

void CMatchesPreview::SelectLowerTab(LowerTab tab)
{
    m_parts.tabs.SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
    OnLowerTabChange();
}

void CMatchesPreview::OnLowerTabChange()
{
    bool file = m_parts.tabs.GetCurSel() == static_cast<int>(LowerTab::File);
    if (file && !m_fileViewLoaded)
        LoadFileView();
    CWindow& shown = file ? static_cast<CWindow&>(m_parts.file) : m_parts.matches;
    CWindow& hidden = file ? static_cast<CWindow&>(m_parts.matches) : m_parts.file;
    ::ShowWindow(shown.GetHwnd(), SW_SHOW);
    ::ShowWindow(hidden.GetHwnd(), SW_HIDE);
    ::SetFocus(shown.GetHwnd());
}

int CMatchesPreview::MatchLength(const FileFindMatch& match) const
{
    const SearchCriteria& criteria = m_parts.criteria;
    // After a preview the file still holds the old text; after a replace
    // the new one, which group references make differ from match to match.
    if (m_replacing && m_parts.mode != RunMode::Preview) {
        if (!match.new_text.empty())
            return static_cast<int>(match.new_text.size());
        if (!criteria.binary)
            return static_cast<int>(criteria.replace_text.size());
        // The replacement's characters, as the run wrote them.
        CompileResult compiled = CompileSearch(criteria, RunRequest{RunMode::Matches}, SearchSettings{});
        return compiled.search ? static_cast<int>(compiled.search->replacement.size()) : 0;
    }
    return match.ranges.empty() ? 0 : match.ranges.front().second;
}

void CMatchesPreview::JumpToMatch()
{
    int sameAbove = 0;
    int number = m_parts.matches.CaretLineNumber(sameAbove);
    if (number == 0)
        return;
    size_t c = 0;
    while (c < m_previewMatches.size() && m_previewMatches[c].line != number)
        ++c;
    SelectLowerTab(LowerTab::File);
    c += static_cast<size_t>(sameAbove);
    if (c < m_previewMatches.size()) {
        const FileFindMatch& match = m_previewMatches[c];
        m_parts.file.SelectFileRange(match.position, MatchLength(match));
    } else {
        m_parts.file.SendMessage(EM_SCROLLCARET);
    }
}
