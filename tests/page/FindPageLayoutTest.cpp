/*
 * Checks how the page divides its height between the results strip and the lower pane, and where
 * the action panel stands. The share is the strip's part of the height: at 1.0 the lower pane is
 * closed, at 0.0 the strip has no height left. The page keeps a current and a saved share; closing
 * the pane changes only the current one, while releasing the mouse after a drag sets both.
 * Positions are measured in the page's client coordinates, so that they can be used directly as
 * mouse positions.
 */
#include "PageTestSupport.h"

#include <gtest/gtest.h>

namespace {

class FindPageLayout : public PageTest {
protected:
    int ResultsBottom(CFindPage& page)
    {
        // GetWindowRect gives screen coordinates. Mapping from a null window turns both corners,
        // passed as two points, into the page's client coordinates.
        RECT rect = {};
        ::GetWindowRect(page.GetResultsTabs(), &rect);
        ::MapWindowPoints(nullptr, page.GetHwnd(), reinterpret_cast<POINT*>(&rect), 2);
        return rect.bottom;
    }
    int ResultsTop(CFindPage& page)
    {
        RECT rect = {};
        ::GetWindowRect(page.GetResultsTabs(), &rect);
        ::MapWindowPoints(nullptr, page.GetHwnd(), reinterpret_cast<POINT*>(&rect), 2);
        return rect.top;
    }
    int ClientHeight(CFindPage& page)
    {
        RECT client = {};
        ::GetClientRect(page.GetHwnd(), &client);
        return client.bottom;
    }
    void Mouse(CFindPage& page, UINT message, WPARAM keys, int y)
    {
        // Only the height of the mouse varies; x stays at 20. MAKELPARAM keeps 16 bits, so the
        // negative y of a drag far above the page arrives intact only if it is read as signed.
        page.SendMessage(message, keys, MAKELPARAM(20, y));
    }
};

TEST_F(FindPageLayout, LowerPaneClosesForNamesOnlyAndOpensAtTheSavedShareForContent)
{
    m_tree.File(L"a.txt", "needle");
    CFindPage& page = OpenPage(TreeCriteria(L"*.txt", L"needle"));
    EXPECT_EQ(1.0, page.GetResultsShare());   // a new page: closed
    ASSERT_TRUE(RunToEnd(page));
    EXPECT_EQ(0.5, page.GetResultsShare());   // first content results: never saved, so 0.5
    int top = ResultsTop(page);
    // The share applies to the whole height below the strip's top, and 6 comes off afterwards.
    // With 406 below the top, the strip gets int(406 * 0.5 - 6.0) = 197.
    EXPECT_EQ(static_cast<int>((ClientHeight(page) - top) * 0.5 - 6.0), ResultsBottom(page) - top);

    // A splitter drag sets both shares.
    int band = ResultsBottom(page) + 3;
    Mouse(page, WM_LBUTTONDOWN, MK_LBUTTON, band);
    Mouse(page, WM_MOUSEMOVE, MK_LBUTTON, band + 40);
    Mouse(page, WM_LBUTTONUP, 0, band + 40);
    PumpMessages();
    double dragged = page.GetResultsShare();
    // The band was pulled 40 down, so the strip has grown and its share with it.
    EXPECT_GT(dragged, 0.5);
    EXPECT_EQ(dragged, page.GetSavedShare());

    // A names-only run closes the pane and keeps the share.
    SearchCriteria namesOnly = TreeCriteria(L"*.txt", L"");
    page.StartSearch(namesOnly, CFindPage::RunKind::Find);
    // Read before the run has ended as well as after: the pane closes when a names-only run
    // starts, not when its results are in.
    EXPECT_EQ(1.0, page.GetResultsShare());
    EXPECT_EQ(dragged, page.GetSavedShare());
    ASSERT_TRUE(WaitForEnd(page));
    EXPECT_EQ(1.0, page.GetResultsShare());

    // The next content run opens it again at that share.
    page.StartSearch(TreeCriteria(L"*.txt", L"needle"), CFindPage::RunKind::Find);
    ASSERT_TRUE(WaitForEnd(page));
    EXPECT_EQ(dragged, page.GetResultsShare());
}

TEST_F(FindPageLayout, SkippedAndErrorsTabsCloseTheLowerPaneFoundReopensIt)
{
    CFindPage& page = OpenPage(TreeCriteria(L"*.txt", L"needle"));
    ClickResultsTab(page, 0);
    // No search has run here; the click on the Found tab is enough to open the pane.
    EXPECT_EQ(0.5, page.GetResultsShare());   // never saved: 0.5
    for (int tab : {1, 2}) {
        SCOPED_TRACE(tab == 1 ? "Skipped" : "Errors");
        ClickResultsTab(page, tab);
        EXPECT_EQ(1.0, page.GetResultsShare());
        EXPECT_EQ(0.5, page.GetSavedShare());
        // With the pane closed the strip reaches down to 6 above the page's lower edge.
        EXPECT_EQ(ClientHeight(page) - 6, ResultsBottom(page));
        ClickResultsTab(page, 0);
        EXPECT_EQ(0.5, page.GetResultsShare());
    }
}

TEST_F(FindPageLayout, SplitterStopsAtTheBottomAndAtTheTop)
{
    CFindPage& page = OpenPage(TreeCriteria(L"*.txt", L"needle"));
    ClickResultsTab(page, 0);   // opens the lower pane at 0.5
    struct Case { const char* name; int moveBy; int expectedBottom; };
    // Neither the page's height nor the strip's top moves with the splitter, so both are read
    // once, whereas the band is measured anew for each case.
    const int height = ClientHeight(page);
    const int top = ResultsTop(page);
    const Case cases[] = {
        {"far below the page", 5000, height - 6},
        {"far above the strip", -5000, top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int band = ResultsBottom(page) + 1;
        Mouse(page, WM_LBUTTONDOWN, MK_LBUTTON, band);
        Mouse(page, WM_MOUSEMOVE, MK_LBUTTON, band + c.moveBy);
        // Looked at before the button is released, so the limit is seen to hold during the drag
        // itself.
        EXPECT_EQ(c.expectedBottom, ResultsBottom(page));
        Mouse(page, WM_LBUTTONUP, 0, band + c.moveBy);
        PumpMessages();
    }
    // The last drag left bottom equal to top, and zero height over the room is exactly 0.0.
    EXPECT_EQ(0.0, page.GetResultsShare());
}

TEST_F(FindPageLayout, ClickOutsideTheBandRecomputesTheShares)
{
    CFindPage& page = OpenPage(TreeCriteria(L"*.txt", L"needle"));
    ClickResultsTab(page, 0);
    int bottom = ResultsBottom(page);
    // A press away from the band starts no drag; the release still sets
    // the shares from the strip's height.
    Mouse(page, WM_LBUTTONDOWN, MK_LBUTTON, bottom + 50);
    Mouse(page, WM_MOUSEMOVE, MK_LBUTTON, bottom + 90);
    EXPECT_EQ(bottom, ResultsBottom(page));
    Mouse(page, WM_LBUTTONUP, 0, bottom + 90);
    PumpMessages();
    // The release divides by the height less 6, while the layout takes the 6 off after applying
    // the share, so the two do not cancel out. With 406 below the top, a share of 0.5 gives a
    // strip of 197, and the release makes that 197 / 400 = 0.4925.
    double room = ClientHeight(page) - ResultsTop(page) - 6;
    EXPECT_DOUBLE_EQ((bottom - ResultsTop(page)) / room, page.GetResultsShare());
    EXPECT_EQ(page.GetResultsShare(), page.GetSavedShare());
}

}  // namespace

namespace {

TEST_F(FindPageLayout, ActionPanelStandsRightOfTheCriteriaWithAndWithoutAdvanced)
{
    CFindPage& page = OpenPage(TreeCriteria(L"*.txt", L"needle"));
    RECT client = {};
    ::GetClientRect(page.GetHwnd(), &client);
    const int width = client.right;
    CFindActionDialog& panel = page.GetActionPanel();
    const int action = panel.Width();
    ASSERT_TRUE(m_main->IsAdvancedVisible());
    // General and Advanced share the width left of the action panel.
    EXPECT_EQ(2 * ((width - action) / 2) + 2, panel.Left());
    Command(*m_main, 32800);   // View > Advanced off
    ASSERT_FALSE(m_main->IsAdvancedVisible());
    EXPECT_EQ(width - action + 1, panel.Left());
    EXPECT_TRUE(::IsWindowVisible(panel.GetHwnd()));
}

}  // namespace
