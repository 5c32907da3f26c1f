#include "page/FindPage.h"

#include "framework/Application.h"
#include "framework/ResourceString.h"
#include "framework/WindowProcs.h"
#include "resources/StringIds.h"
#include "storage/ResultsFile.h"
#include "storage/Settings.h"

namespace {

const wchar_t kPageClass[] = L"FindPage";

void ShowPageError(UINT stringId)
{
    ::MessageBoxW(nullptr, LoadResourceString(stringId).c_str(), kProgramName, MB_OK);
}

}  // namespace

CFindPage::CFindPage(IPageHost& host, HWND parent, int pageId)
    : m_host(host), m_parent(parent), m_pageId(pageId)
{
}

CFindPage::~CFindPage()
{
    // The window was bound at WM_CREATE; it goes with its page.
    if (m_hwnd)
        ::DestroyWindow(m_hwnd);
}

bool CFindPage::RegisterPageClass()
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = CommonWindowProc;
    wc.hInstance = GetApp().GetInstance();
    wc.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kPageClass;
    return ::RegisterClassW(&wc) || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool CFindPage::CreatePageWindow(const RECT& rect, const CFinder::FileFindParamsIn* criteria,
                                 std::unique_ptr<FileFindResults> results)
{
    if (!RegisterPageClass()) {
        ShowPageError(IDS_MSG_REGISTER_CLASS_FAILED);
        return false;
    }
    HWND hwnd = ::CreateWindowExW(0, kPageClass, L"FindPageWindow",
                                  WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                  rect.left, rect.top, rect.right - rect.left,
                                  rect.bottom - rect.top, m_parent, nullptr,
                                  GetApp().GetInstance(), this);
    if (!hwnd) {
        ShowPageError(IDS_MSG_CREATE_WINDOW_FAILED);
        return false;
    }
    Attach(hwnd, true);
    for (int part = 0; part < 3; ++part)
        SetStatusText(part, std::wstring());
    if (criteria) {
        // Slicing keeps exactly the search criteria of a PageData.
        m_criteria = *criteria;
        m_resultsPending = criteria->tab_id >= 1;
    }
    if (results && !results->empty()) {
        AddResults(std::move(results));
        m_host.UpdateTabImages();
    }
    return true;
}

LRESULT CFindPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return IPage::WindowProc(message, wParam, lParam);
}

void CFindPage::Show(bool show)
{
    if (!show) {
        ::ShowWindow(m_hwnd, SW_HIDE);
        return;
    }
    if (m_resultsPending)
        LoadStoredResults();
    ::ShowWindow(m_hwnd, SW_SHOWNORMAL);
    PushStatusTexts();
}

void CFindPage::RunDefaultAction() {}

void CFindPage::CollectCriteria(CFinder::FileFindParamsIn& criteria) const
{
    criteria = m_criteria;
}

std::vector<const FileFindResult*> CFindPage::GetAllResults() const
{
    std::vector<const FileFindResult*> all;
    all.reserve(m_allResults.size());
    for (const auto& result : m_allResults)
        all.push_back(result.get());
    return all;
}

bool CFindPage::HasFoundResults() const
{
    for (const auto& result : m_allResults) {
        if (result->kind == FIND_KIND_FOUND)
            return true;
    }
    return false;
}

void CFindPage::AddResults(std::unique_ptr<FileFindResults> results)
{
    m_resultsPending = false;
    for (auto& result : *results)
        m_allResults.push_back(std::move(result));
}

void CFindPage::LoadStoredResults()
{
    m_resultsPending = false;
    Settings* settings = Settings::Current();
    if (!settings)
        return;
    auto stored = std::make_unique<FileFindResults>();
    if (LoadResults(settings->storage_folder, m_pageId, *stored) && !stored->empty()) {
        AddResults(std::move(stored));
        m_host.UpdateTabImages();
    }
}

bool CFindPage::IsCurrentPage() const
{
    return m_host.IsCurrentPage(m_pageId);
}

void CFindPage::SetStatusText(int part, const std::wstring& text)
{
    m_statusTexts.at(part) = text;
    if (IsCurrentPage())
        m_host.SetStatusBarText(part, text);
}

void CFindPage::PushStatusTexts()
{
    for (int part = 0; part < 3; ++part)
        SetStatusText(part, m_statusTexts[part]);
}
