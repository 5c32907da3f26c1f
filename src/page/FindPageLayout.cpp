// CFindPage: where its children go, the results tab switch and the splitter
// between the results and the lower pane.
#include "page/FindPage.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// Lengths at 96 DPI, scaled to the page's. The band between the results
// tab strip and the lower tab strip:
const int kSplitterGap = 6;
// Where a list or view stands in its tab strip, below the tabs, and how
// much narrower and lower it is.
const int kPaneTop = 30;
const int kPaneHeightLess = 36;
const int kPaneWidthLess = 10;
const int kPaneLeft = 4;
const int kViewBottomGap = 6;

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
    int generalShare = width - actionWidth;
    int advancedShare = 0;
    if (advancedShown) {
        // Equal halves, unless one of them would be narrower than its panel
        // needs: that one gets its need, the other the rest.
        int halves = (width - actionWidth) / 2;
        generalShare = halves;
        advancedShare = halves;
        int generalLeast = general.MinimumWidth();
        int advancedLeast = advanced.MinimumWidth();
        if (generalShare < generalLeast) {
            generalShare = generalLeast;
            advancedShare = 2 * halves - generalLeast;
        } else if (advancedShare < advancedLeast) {
            advancedShare = advancedLeast;
            generalShare = 2 * halves - advancedLeast;
        }
        // Narrower than the window's smallest size (a maximized window on
        // a small screen): the row goes past the right edge rather than
        // cut every box short.
        advancedShare = std::max(advancedShare, advancedLeast);
    }
    generalShare = std::max(generalShare, general.MinimumWidth());
    general.Resize(generalShare, -1);
    CWindow* beside = &general;
    int besideWidth = generalShare;
    if (advancedShown) {
        advanced.Resize(advancedShare, -1);
        advanced.MoveTo(general.Left() + generalShare + 1, -1);
        beside = &advanced;
        besideWidth = advancedShare;
    }
    ::ShowWindow(advanced.GetHwnd(), advancedShown ? SW_SHOWNA : SW_HIDE);
    m_actionPanel.MoveTo(beside->Left() + besideWidth + 1, beside->Top());
    if (!m_panelsShown) {
        ::ShowWindow(general.GetHwnd(), SW_SHOWNA);
        ::ShowWindow(m_actionPanel.GetHwnd(), SW_SHOWNA);
        m_panelsShown = true;
    }
}

void CFindPage::LayoutLowerPane(int width, int height)
{
    int tabsBottom = m_resultsTabs.Top() + m_resultsTabs.Height();
    m_lowerTabs.MoveTo(0, tabsBottom + Scaled(kSplitterGap));
    m_lowerTabs.Resize(width, height - m_lowerTabs.Top());
    int viewTop = m_lowerTabs.Top() + Scaled(kPaneTop);
    int viewHeight = height - viewTop - Scaled(kViewBottomGap);
    for (CWindow* view : {static_cast<CWindow*>(&m_matchesView), static_cast<CWindow*>(&m_fileView)}) {
        if (!view->GetHwnd())
            continue;
        view->MoveTo(Scaled(kPaneLeft), viewTop);
        view->Resize(width - Scaled(kPaneWidthLess), viewHeight > 0 ? viewHeight : 0);
    }
}

void CFindPage::LayoutLists(int width, int height)
{
    // Columns are fitted before a list shrinks and after it grows, so that
    // no horizontal scroll bar flashes while the page is resized. They fit
    // the client width the list has at its new width, whatever its width
    // was before.
    int top = m_resultsTabs.Top() + Scaled(kPaneTop);
    int listHeight = std::max(0, height - Scaled(kPaneHeightLess));
    int listWidth = width - Scaled(kPaneWidthLess);
    bool grows = width > m_lastLayoutWidth;
    for (CFilesListControl* list : {static_cast<CFilesListControl*>(&m_foundList),
                                    static_cast<CFilesListControl*>(&m_skippedList),
                                    static_cast<CFilesListControl*>(&m_errorList)}) {
        list->MoveTo(Scaled(kPaneLeft), top);
        if (grows)
            list->Resize(listWidth, listHeight);
        RECT client = {};
        ::GetClientRect(list->GetHwnd(), &client);
        list->FitColumns(listWidth - (list->Width() - client.right));
        if (!grows)
            list->Resize(listWidth, listHeight);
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
    // One pixel below the General panel, whose height follows the DPI.
    CFindGeneralDialog& general = m_panels.General();
    m_resultsTabs.MoveTo(0, general.Top() + general.Height() + 1);
    int top = m_resultsTabs.Top();
    int tabsHeight = static_cast<int>((height - top) * m_resultsShare - Scaled(kSplitterGap));
    tabsHeight = tabsHeight > 0 ? tabsHeight : 0;
    m_resultsTabs.Resize(width, tabsHeight);
    LayoutLists(width, tabsHeight);
    LayoutLowerPane(width, height);
    m_lastLayoutWidth = width;
}

bool CFindPage::IsInSplitter(int y) const
{
    int bottom = m_resultsTabs.Top() + m_resultsTabs.Height();
    return y >= bottom + 1 && y <= bottom + 1 + Scaled(kSplitterGap);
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
    int most = client.bottom - top - Scaled(kSplitterGap);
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
    double room = client.bottom - m_resultsTabs.Top() - Scaled(kSplitterGap);
    // A page too low for any pane keeps its shares rather than divide by
    // nothing.
    if (room > 0) {
        m_resultsShare = m_resultsTabs.Height() / room;
        m_savedShare = m_resultsShare;
    }
    ::PostMessageW(m_hwnd, WM_SIZE, 0, 0);
}
