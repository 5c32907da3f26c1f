// Page management of CMainWnd: creating, closing, duplicating, naming and
// switching pages, and the tab images.
#include "app/MainWnd.h"

#include "app/RenameTabDialog.h"
#include "framework/ResourceString.h"
#include "page/FindPage.h"
#include "resources/StringIds.h"


void CMainWnd::CreatePage(std::unique_ptr<FileFindResults> results,
                          const CFinder::FileFindParamsIn* criteria, const std::wstring& name)
{
    if (CFindPage* shown = SelectedPage())
        shown->Show(false);
    int id = (criteria && criteria->tab_id >= 1) ? criteria->tab_id : NextPageId();
    if (m_tabs.FindItemData(id) != -1 || m_pages.count(id))
        id = NextPageId();
    int index = m_tabs.InsertItem(m_tabs.GetItemCount(), name.empty() ? DefaultPageName() : name,
                                  -1, id);
    m_tabs.SetCurSel(index);
    RECT rect = PageRect();
    auto page = std::make_unique<CFindPage>(*this, m_tabs.GetHwnd(), id);
    CFindPage* created = page.get();
    m_pages[id] = std::move(page);
    created->CreatePageWindow(rect, criteria, std::move(results));
    m_previousSelection = id;
}

void CMainWnd::ClosePage(int pageId)
{
    auto it = m_pages.find(pageId);
    if (it == m_pages.end())
        return;
    it->second->Show(false);
    m_pages.erase(it);
    int index = m_tabs.FindItemData(pageId);
    if (index != -1)
        m_tabs.SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(index), 0);
    int count = m_tabs.GetItemCount();
    if (count == 0)
        return;
    if (index < 0 || index >= count)
        index = count - 1;
    m_tabs.SetCurSel(index);
    if (CFindPage* page = SelectedPage())
        page->Show(true);
    Layout();
}

void CMainWnd::CloseOtherPages()
{
    int selected = m_tabs.GetCurSel();
    for (int i = m_tabs.GetItemCount() - 1; i >= 0; --i) {
        if (i != selected)
            ClosePage(static_cast<int>(m_tabs.GetItemData(i)));
    }
}

namespace {

// "Name (k)" with k from 1 to 8 counts on; anything else gets " (1)".
std::wstring DuplicateName(std::wstring name)
{
    size_t n = name.size();
    if (n >= 4 && name[n - 1] == L')' && name[n - 2] >= L'1' && name[n - 2] <= L'8' &&
        name[n - 3] == L'(') {
        ++name[n - 2];
        return name;
    }
    return name + L" (1)";
}

}  // namespace

void CMainWnd::DuplicatePage()
{
    CFindPage* page = SelectedPage();
    if (!page)
        return;
    CFinder::FileFindParamsIn criteria;
    page->CollectCriteria(criteria);
    criteria.tab_id = 0;
    std::wstring name = DuplicateName(m_tabs.GetItemText(m_tabs.GetCurSel()));
    CreatePage(nullptr, &criteria, name);
}

int CMainWnd::NextPageId() const
{
    return m_pages.empty() ? 1 : m_pages.rbegin()->first + 1;
}

std::wstring CMainWnd::DefaultPageName() const
{
    const std::wstring base = LoadResourceString(IDS_DEFAULT_PAGE_NAME);
    int count = m_tabs.GetItemCount();
    for (int k = 0; k < 30; ++k) {
        std::wstring candidate = k == 0 ? base : base + L"(" + std::to_wstring(k) + L")";
        bool taken = false;
        for (int i = 0; i < count && !taken; ++i)
            taken = m_tabs.GetItemText(i) == candidate;
        if (!taken)
            return candidate;
    }
    return base;
}

void CMainWnd::SelectTab(int index)
{
    int previous = CurrentPageId();
    m_tabs.SetCurSel(index);
    SwitchToSelectedTab(previous);
}

void CMainWnd::SwitchToSelectedTab(int previousPageId)
{
    if (CFindPage* previous = GetPage(previousPageId))
        previous->Show(false);
    if (CFindPage* page = SelectedPage())
        page->Show(true);
    Layout();
}

void CMainWnd::SelectNextPage()
{
    int count = m_tabs.GetItemCount();
    int next = m_tabs.GetCurSel() + 1;
    if (next < count)
        SelectTab(next);
    else if (count >= 2)
        SelectTab(0);
}

void CMainWnd::SelectPreviousPage()
{
    int count = m_tabs.GetItemCount();
    int previous = m_tabs.GetCurSel() - 1;
    if (previous >= 0)
        SelectTab(previous);
    else if (count >= 2)
        SelectTab(count - 1);
}

void CMainWnd::RenameSelectedPage()
{
    int index = m_tabs.GetCurSel();
    if (index < 0)
        return;
    CRenameTabDialog dialog(m_tabs.GetItemText(index));
    dialog.DoModal(m_hwnd);
    m_tabs.SetItemText(index, dialog.GetName());
}

void CMainWnd::UpdateTabImages()
{
    for (const auto& [id, page] : m_pages) {
        int index = m_tabs.FindItemData(id);
        if (index == -1)
            continue;
        int image = page->IsSearchRunning() ? 1 : (page->HasFoundResults() ? 0 : -1);
        m_tabs.SetItemImage(index, image);
    }
}

int CMainWnd::CurrentPageId() const
{
    int index = m_tabs.GetHwnd() ? m_tabs.GetCurSel() : -1;
    return index < 0 ? 0 : static_cast<int>(m_tabs.GetItemData(index));
}

CFindPage* CMainWnd::GetPage(int pageId) const
{
    auto it = m_pages.find(pageId);
    return it == m_pages.end() ? nullptr : it->second.get();
}

CFindPage* CMainWnd::SelectedPage() const
{
    return GetPage(CurrentPageId());
}
