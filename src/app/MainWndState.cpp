// Saving and restoring CMainWnd's state: settings, histories, pages and
// their results.
#include "app/MainWnd.h"

#include "framework/ResourceString.h"
#include "page/FindPage.h"
#include "resources/StringIds.h"
#include "storage/PagesFile.h"
#include "storage/ResultsFile.h"

#include <vector>

void CMainWnd::SaveState()
{
    // The end of the session and the window's destruction both save; the
    // second pass would only write the same files again.
    if (m_stateSaved)
        return;
    m_stateSaved = true;
    m_trayIcon.Remove();
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    if (::GetWindowPlacement(m_hwnd, &placement)) {
        m_settings.window_rect = placement.rcNormalPosition;
        m_settings.maximized = placement.showCmd == SW_SHOWMAXIMIZED;
    }
    m_settings.advanced_visible = m_advancedVisible ? 1 : 0;
    if (m_settings.SaveSettings())
        m_settings.SaveHistory();
    StorePages();
}

void CMainWnd::StorePages()
{
    const std::wstring defaultName = LoadResourceString(IDS_DEFAULT_PAGE_NAME);
    const int selectedId = CurrentPageId();
    std::vector<PageData> pages;
    int count = m_tabs.GetItemCount();
    for (int i = 0; i < count; ++i) {
        int id = static_cast<int>(m_tabs.GetItemData(i));
        CFindPage* page = GetPage(id);
        if (id == 0 || !page)
            continue;
        std::wstring name = m_tabs.GetItemText(i);
        if (m_settings.dont_save_unnamed_tabs && IsUnnamedPage(name, defaultName))
            continue;
        PageData data;
        page->CollectCriteria(data.criteria);
        data.tab_id = id;
        data.tab_active = id == selectedId;
        data.tab_name = name;
        // A restored page that was never shown has not read its results
        // yet: its file still holds them, and they are not in the page.
        if (!page->AreResultsPending())
            SaveResults(m_settings.storage_folder, id, page->GetAllResults());
        pages.push_back(std::move(data));
    }
    ::SavePages(m_settings.storage_folder, pages);
}

bool CMainWnd::RestorePages()
{
    std::vector<PageData> pages;
    if (!LoadPages(m_settings.storage_folder, pages))
        return false;
    for (const PageData& data : pages) {
        std::unique_ptr<FileFindResults> results;
        if (data.tab_active) {
            results = std::make_unique<FileFindResults>();
            if (!LoadResults(m_settings.storage_folder, data.tab_id, *results) || results->empty())
                results.reset();
        }
        CreatePage(std::move(results), &data, data.tab_name);
    }
    int active = ActivePageIndex(pages);
    if (active >= 0 && active < m_tabs.GetItemCount())
        SelectTab(active);
    return !pages.empty();
}
