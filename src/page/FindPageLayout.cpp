// CFindPage: where its children go, the results tab switch and the splitter
// between the results and the lower pane.
#include "page/FindPage.h"

#include <commctrl.h>

namespace {

// The band between the results tab strip and the lower tab strip.
const int kSplitterGap = 6;

}  // namespace

int CFindPage::GetSelectedResultsTab() const
{
    return m_resultsTabs.GetCurSel();
}

void CFindPage::OnResultsTabChange()
{
    CFilesListControl* shown = &CurrentList();
    for (CFilesListControl* list : {static_cast<CFilesListControl*>(&m_foundList),
                                    static_cast<CFilesListControl*>(&m_skippedList),
                                    static_cast<CFilesListControl*>(&m_errorList)})
        ::ShowWindow(list->GetHwnd(), list == shown ? SW_SHOWNA : SW_HIDE);
    if (GetSelectedResultsTab() <= 0) {
        m_resultsShare = m_savedShare == 0.0 ? 0.5 : m_savedShare;
    } else if (m_resultsShare != 1.0) {
        m_savedShare = m_resultsShare;
        m_resultsShare = 1.0;
    }
    Layout();
}

void CFindPage::LayoutCriteriaRow(int width)
{
    // The General and Advanced panels share the width left of the action
    // panel, which keeps its own size; panel heights never change.
    CFindGeneralDialog& general = m_panels.General();
    CFindAdvancedDialog& advanced = m_panels.Advanced();
    bool advancedShown = m_host.IsAdvancedVisible();
    int actionWidth = m_actionPanel.Width();
    int share = advancedShown ? (width - actionWidth) / 2 : width - actionWidth;
    general.Resize(share, -1);
    CWindow* beside = &general;
    if (advancedShown) {
        advanced.Resize(share, -1);
        advanced.MoveTo(general.Left() + share + 1, -1);
        beside = &advanced;
    }
    ::ShowWindow(advanced.GetHwnd(), advancedShown ? SW_SHOWNA : SW_HIDE);
    m_actionPanel.MoveTo(beside->Left() + share + 1, beside->Top());
    if (!m_panelsShown) {
        ::ShowWindow(general.GetHwnd(), SW_SHOWNA);
        ::ShowWindow(m_actionPanel.GetHwnd(), SW_SHOWNA);
        m_panelsShown = true;
    }
}

void CFindPage::LayoutLowerPane(int width, int height)
{
    int tabsBottom = m_resultsTabs.Top() + m_resultsTabs.Height();
    m_lowerTabs.MoveTo(0, tabsBottom + kSplitterGap);
    m_lowerTabs.Resize(width, height - m_lowerTabs.Top());
    int viewTop = m_lowerTabs.Top() + 30;
    int viewHeight = height - viewTop - 6;
    for (CWindow* view : {static_cast<CWindow*>(&m_matchesView), static_cast<CWindow*>(&m_fileView)}) {
        if (!view->GetHwnd())
            continue;
        view->MoveTo(4, viewTop);
        view->Resize(width - 10, viewHeight > 0 ? viewHeight : 0);
    }
}

void CFindPage::LayoutLists(int width, int height)
{
    // Columns are fitted before a list shrinks and after it grows, so that
    // no horizontal scroll bar flashes while the page is resized. They fit
    // the client width the list has at its new width, whatever its width
    // was before.
    int top = m_resultsTabs.Top() + 30;
    int listHeight = height - 36 > 0 ? height - 36 : 0;
    bool grows = width > m_lastLayoutWidth;
    for (CFilesListControl* list : {static_cast<CFilesListControl*>(&m_foundList),
                                    static_cast<CFilesListControl*>(&m_skippedList),
                                    static_cast<CFilesListControl*>(&m_errorList)}) {
        list->MoveTo(-1, top);
        if (grows)
            list->Resize(width - 10, listHeight);
        RECT client = {};
        ::GetClientRect(list->GetHwnd(), &client);
        list->FitColumns(width - 10 - (list->Width() - client.right));
        if (!grows)
            list->Resize(width - 10, listHeight);
    }
}

void CFindPage::Layout()
{
    if (!m_foundList.GetHwnd() || !m_resultsTabs.GetHwnd() || !m_lowerTabs.GetHwnd())
        return;
    RECT client = {};
    ::GetClientRect(m_hwnd, &client);
    int width = client.right;
    int height = client.bottom;
    LayoutCriteriaRow(width);
    int top = m_resultsTabs.Top();
    int tabsHeight = static_cast<int>((height - top) * m_resultsShare - 6.0);
    tabsHeight = tabsHeight > 0 ? tabsHeight : 0;
    m_resultsTabs.Resize(width, tabsHeight);
    LayoutLists(width, tabsHeight);
    LayoutLowerPane(width, height);
    m_lastLayoutWidth = width;
}

bool CFindPage::IsInSplitter(int y) const
{
    int bottom = m_resultsTabs.Top() + m_resultsTabs.Height();
    return y >= bottom + 1 && y <= bottom + 7;
}

void CFindPage::OnMouseMove(WPARAM wParam, int y)
{
    if (IsInSplitter(y))
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZENS));
    if (wParam != MK_LBUTTON || !m_dragging)
        return;
    RECT client = {};
    ::GetClientRect(m_hwnd, &client);
    int top = m_resultsTabs.Top();
    int height = m_resultsTabs.Height() + (y - m_dragY);
    int most = client.bottom - top - kSplitterGap;
    if (height > most)
        height = most;
    if (height < 0)
        height = 0;
    m_resultsTabs.Resize(-1, height);
    // Only the lower pane follows the drag; the lists are laid out once,
    // at the button release.
    LayoutLowerPane(client.right, client.bottom);
    m_dragY = y;
}

void CFindPage::OnLButtonDown(int y)
{
    if (!IsInSplitter(y))
        return;
    m_dragging = true;
    m_dragY = y;
    ::SetCapture(m_hwnd);
    ::SetCursor(::LoadCursorW(nullptr, IDC_SIZENS));
}

void CFindPage::OnLButtonUp()
{
    ::ReleaseCapture();
    m_dragging = false;
    RECT client = {};
    ::GetClientRect(m_hwnd, &client);
    double room = client.bottom - m_resultsTabs.Top() - kSplitterGap;
    // A page too low for any pane keeps its shares rather than divide by
    // nothing.
    if (room > 0) {
        m_resultsShare = m_resultsTabs.Height() / room;
        m_savedShare = m_resultsShare;
    }
    ::PostMessageW(m_hwnd, WM_SIZE, 0, 0);
}
