// Page management of CMainWnd: creating, closing, duplicating, naming and
// switching pages, and the tab images.
#include "app/MainWnd.h"

#include "app/RenameTabDialog.h"
#include "framework/ResourceString.h"
#include "page/FindPage.h"
#include "resources/StringIds.h"


// The shown page is hidden first, while the strip still has it selected; once the new tab is
// selected, SelectedPage no longer finds it.
void CMainWnd::CreatePage(std::unique_ptr<FileFindResults> results,
                          const PageData* page, const std::wstring& name)
{
    if (CFindPage* shown = SelectedPage())
        shown->Show(false);
    // A stored page asks for its old id back, because its results are saved under that id. If 5 is
    // wanted and free, it is used; if it is taken and the largest page id is 7, the new page gets
    // 8.
    const int wanted = page ? page->tab_id : 0;
    int id = m_pages.ChooseId(wanted, wanted >= 1 && m_tabs.FindItemData(wanted) != -1);
    int index = m_tabs.InsertItem(m_tabs.GetItemCount(), name.empty() ? DefaultPageName() : name,
                                  -1, id);
    m_tabs.SetCurSel(index);
    RECT rect = PageRect();
    // The page enters the collection before its window is created, so a call back to the host
    // during creation already finds it by its id.
    CFindPage* created = m_pages.Add(id, std::make_unique<CFindPage>(*this, m_tabs.GetHwnd(), id));
    created->CreatePageWindow(rect, page, std::move(results));
    m_previousSelection = id;
}

void CMainWnd::ClosePage(int pageId)
{
    CFindPage* closing = m_pages.Get(pageId);
    if (!closing)
        return;
    // Read before the tab is deleted, since deletion can change the strip's selection.
    const int shownId = CurrentPageId();
    closing->Show(false);
    m_pages.Remove(pageId);
    int index = m_tabs.FindItemData(pageId);
    if (index != -1)
        m_tabs.SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(index), 0);
    int count = m_tabs.GetItemCount();
    if (count == 0)
        return;
    // Closing a page in the background leaves the user on the page they
    // see; only closing the shown one moves the selection.
    int keep = shownId != pageId ? m_tabs.FindItemData(shownId) : -1;
    // When the shown page was closed, its index now belongs to its right neighbour: closing index
    // 1 of three tabs selects index 1 again. Closing index 2 of three leaves two tabs, so the
    // selection falls back to index 1.
    if (keep != -1)
        index = keep;
    else if (index < 0 || index >= count)
        index = count - 1;
    m_tabs.SetCurSel(index);
    ShowOnlySelectedPage();
    Layout();
}

void CMainWnd::ShowOnlySelectedPage()
{
    CFindPage* selected = SelectedPage();
    // Every other page is hidden first: hiding one takes the status bar's
    // Undo button with it, which the selected page then sets again.
    for (const auto& [id, page] : m_pages) {
        if (page.get() != selected)
            page->Show(false);
    }
    if (selected)
        selected->Show(true);
}

// Runs from the last tab down, so a removal shifts only tabs already visited and the selected
// index needs no adjusting. With four tabs and index 1 selected it closes 3 and 2, skips 1 and
// closes 0.
void CMainWnd::CloseOtherPages()
{
    int selected = m_tabs.GetCurSel();
    for (int i = m_tabs.GetItemCount() - 1; i >= 0; --i) {
        if (i != selected)
            ClosePage(static_cast<int>(m_tabs.GetItemData(i)));
    }
}


// Copies the search criteria but not the results, so the duplicate starts empty.
void CMainWnd::DuplicatePage()
{
    CFindPage* page = SelectedPage();
    if (!page)
        return;
    PageData copy;
    page->CollectCriteria(copy.criteria);
    std::wstring name = CPageCollection::DuplicateName(m_tabs.GetItemText(m_tabs.GetCurSel()));
    CreatePage(nullptr, &copy, name);
}

int CMainWnd::NextPageId() const
{
    return m_pages.NextId();
}

// The names are read from the strip, so renamed tabs count too. If the base is "Find" and "Find"
// and "Find(2)" are in use, the answer is "Find(1)".
std::wstring CMainWnd::DefaultPageName() const
{
    std::vector<std::wstring> names;
    for (int i = 0; i < m_tabs.GetItemCount(); ++i)
        names.push_back(m_tabs.GetItemText(i));
    return CPageCollection::DefaultName(LoadResourceString(IDS_DEFAULT_PAGE_NAME), names);
}

// The old page id must be read before the selection moves. Setting the selection in code sends no
// tab notifications, so the pages are switched here directly.
void CMainWnd::SelectTab(int index)
{
    int previous = CurrentPageId();
    m_tabs.SetCurSel(index);
    SwitchToSelectedTab(previous);
}

// Hiding comes before showing, so a page that is both the previous and the selected one ends up
// shown. An id without a page hides nothing.
void CMainWnd::SwitchToSelectedTab(int previousPageId)
{
    if (CFindPage* previous = GetPage(previousPageId))
        previous->Show(false);
    if (CFindPage* page = SelectedPage())
        page->Show(true);
    Layout();
}

// Wraps round at the end: from index 2 of three tabs it goes to 0. A single tab is left as it is.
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

// The numbers are positions in the image list, so they depend on the order in which SetTabImages
// adds the icons: found first, running second. A running search takes precedence over files
// already found.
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

// 0 is free to mean "none" because page ids start at 1. It is also the answer before the strip has
// a window, so early callers get no page.
int CMainWnd::CurrentPageId() const
{
    int index = m_tabs.GetHwnd() ? m_tabs.GetCurSel() : -1;
    return index < 0 ? 0 : static_cast<int>(m_tabs.GetItemData(index));
}

CFindPage* CMainWnd::GetPage(int pageId) const
{
    return m_pages.Get(pageId);
}

CFindPage* CMainWnd::SelectedPage() const
{
    return GetPage(CurrentPageId());
}
