// The main window driven by its messages and commands: placement, pages,
// names, closing and switching.
#include "MainWndTestSupport.h"

#include "framework/Application.h"
#include "page/FindPage.h"
#include "resources/CommandIds.h"
#include "resources/MessageIds.h"

#include <commctrl.h>

#include <algorithm>

using Names = std::vector<std::wstring>;

// The height is three quarters of the screen's, the width 1.4 times that height with the fraction
// dropped. For 1280 x 1024 that is 768 and 1075.2, so 1075. The left edge 103 is 640 - 537, half
// the screen less half the width, each cut to a whole number; halving the difference of 205 would
// give 102.
TEST(FirstStartPlacement, ThreeQuartersHighAndCentred)
{
    struct Case { SIZE screen; RECT expected; };
    const Case cases[] = {
        {{1280, 1024}, {103, 128, 103 + 1075, 128 + 768}},
        {{1920, 1080}, {393, 135, 393 + 1134, 135 + 810}},
        {{1024, 768}, {109, 96, 109 + 806, 96 + 576}},  // 576 * 1.4 = 806.4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.cx << " x " << c.screen.cy);
        RECT rect = CMainWnd::FirstStartRect(c.screen);
        EXPECT_EQ(c.expected.left, rect.left);
        EXPECT_EQ(c.expected.top, rect.top);
        EXPECT_EQ(c.expected.right, rect.right);
        EXPECT_EQ(c.expected.bottom, rect.bottom);
    }
}

// Checks a start with nothing stored, then that closing leaves nothing behind: the object drops
// its handle and the application's window table is empty.
TEST_F(MainWindowTest, FirstStartPlacementAndOnePage)
{
    auto mainWnd = Open();  // on a 1280 x 1024 screen
    RECT rect = {};
    ::GetWindowRect(mainWnd->GetHwnd(), &rect);
    EXPECT_EQ(103, rect.left);
    EXPECT_EQ(128, rect.top);
    // The platform clamps the size to its own screen, which may be smaller.
    int maxWidth = ::GetSystemMetrics(SM_CXMAXTRACK);
    // The height is not compared, as it may be clamped too; the expected width is the smaller of
    // the wanted 1075 and what the platform allows.
    EXPECT_EQ(std::min(1075, maxWidth), rect.right - rect.left);
    EXPECT_TRUE(mainWnd->IsAdvancedVisible());
    EXPECT_EQ(Names{L"New page"}, TabTexts(*mainWnd));
    EXPECT_EQ(1u, mainWnd->PageCount());
    // Index 2 is the third menu of the bar, the one holding the Advanced command.
    HMENU view = ::GetSubMenu(::GetMenu(mainWnd->GetHwnd()), 2);
    EXPECT_TRUE(::GetMenuState(view, ID_VIEW_ADVANCED, MF_BYCOMMAND) & MF_CHECKED);
    // Kept in a local because the object's own handle is null after Close, and the lookup needs
    // the old value.
    HWND hwnd = mainWnd->GetHwnd();
    Close(*mainWnd);
    EXPECT_EQ(nullptr, mainWnd->GetHwnd());  // the object forgot its dead window
    EXPECT_EQ(nullptr, GetApp().Lookup(hwnd));
    EXPECT_EQ(0u, GetApp().WindowCount());
}

namespace {

// Records the last messages its window gets.
class CWatchedChild : public CWindow {
public:
    // Counts WM_DESTROY and then passes it on. The base class has to see every message, since the
    // object must drop its handle and its place in the application's table when the window dies.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DESTROY)
            ++destroyed;
        return CWindow::WindowProc(message, wParam, lParam);
    }
    // A count, not a flag, so that a second WM_DESTROY would show.
    int destroyed = 0;
};

}  // namespace

// Windows destroys child windows together with their parent. The test checks that the objects
// attached to them hear of it exactly once and let go of their handles, both one level down and
// inside a page.
TEST_F(MainWindowTest, ClosingDestroysPagesAndChildrenThroughTheirOwnObjects)
{
    auto mainWnd = Open();
    CFindPage* page = mainWnd->SelectedPage();
    ASSERT_NE(nullptr, page);
    // A control inside the page, as a panel or a list will be.
    CWatchedChild child;
    // The child's parent is the page, so it is two levels below the main window and goes only if
    // the page's window is destroyed as well.
    child.Attach(::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, page->GetHwnd(),
                                   nullptr, nullptr, nullptr),
                 true);
    ASSERT_NE(nullptr, child.GetHwnd());
    // And one of the main window itself.
    CWatchedChild sibling;
    sibling.Attach(::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10,
                                     mainWnd->GetHwnd(), nullptr, nullptr, nullptr),
                   true);
    // Taken before the close, because the tab control's object forgets the handle and IsWindow
    // needs it.
    HWND tabs = mainWnd->GetTabs().GetHwnd();
    Close(*mainWnd);
    EXPECT_EQ(1, child.destroyed);
    EXPECT_EQ(nullptr, child.GetHwnd());
    EXPECT_EQ(1, sibling.destroyed);
    EXPECT_EQ(nullptr, sibling.GetHwnd());
    EXPECT_EQ(0u, mainWnd->PageCount());
    EXPECT_FALSE(::IsWindow(tabs));
    EXPECT_EQ(nullptr, mainWnd->GetTabs().GetHwnd());
    EXPECT_EQ(nullptr, mainWnd->GetStatusBar().GetHwnd());
    // Neither the page, the controls nor the two children may remain in the table; a leftover
    // entry would point to an object that may be gone.
    EXPECT_EQ(0u, GetApp().WindowCount());
}

// In a menu text the tab character separates the label from the key shown beside it. Only the text
// is checked here, not that the key works.
TEST_F(MainWindowTest, HelpTopicsNamesItsKeyF1)
{
    auto mainWnd = Open();
    wchar_t text[100] = {};
    ::GetMenuStringW(::GetMenu(mainWnd->GetHwnd()), ID_HELP_TOPICS, text, 100, MF_BYCOMMAND);
    EXPECT_STREQ(L"&Help Topics\tF1", text);
    Close(*mainWnd);
}

// The smallest width depends on the panels shown, the smallest height does not. The window is
// squeezed to 100 by 100 once with the General panel alone and once with both panels.
TEST_F(MainWindowTest, CannotBeMadeSmallerThanTheMinimum)
{
    // The General panel alone fits into the smallest window; beside the
    // Advanced panel it needs more width than that.
    auto mainWnd = Open();
    // The Advanced panel is visible on a first start, so this first command hides it.
    Command(*mainWnd, ID_VIEW_ADVANCED);
    ::MoveWindow(mainWnd->GetHwnd(), 0, 0, 100, 100, TRUE);
    RECT rect = {};
    ::GetWindowRect(mainWnd->GetHwnd(), &rect);
    EXPECT_EQ(600, rect.right - rect.left);
    EXPECT_EQ(400, rect.bottom - rect.top);
    Command(*mainWnd, ID_VIEW_ADVANCED);   // the window grows to hold both
    ::GetWindowRect(mainWnd->GetHwnd(), &rect);
    // No move happens in between: showing the panel must itself widen a window that has become too
    // narrow.
    EXPECT_GT(rect.right - rect.left, 600);
    EXPECT_EQ(mainWnd->MinimumTrackSize().x, rect.right - rect.left);
    ::MoveWindow(mainWnd->GetHwnd(), 0, 0, 100, 100, TRUE);
    ::GetWindowRect(mainWnd->GetHwnd(), &rect);
    // Squeezed again, the window stops at the new minimum and not at the old 600.
    EXPECT_EQ(mainWnd->MinimumTrackSize().x, rect.right - rect.left);
    EXPECT_EQ(400, rect.bottom - rect.top);
    Close(*mainWnd);
}

// A new name is chosen by looking at the tabs that are open, not by a running counter: first the
// plain name, then (1), (2) and so on.
TEST_F(MainWindowTest, DefaultNamesTakeTheFirstFreeCandidate)
{
    auto mainWnd = Open();
    Command(*mainWnd, ID_PAGES_NEW);
    Command(*mainWnd, ID_PAGES_NEW);
    EXPECT_EQ((Names{L"New page", L"New page(1)", L"New page(2)"}), TabTexts(*mainWnd));
    // Closing "New page" frees the plain name again.
    mainWnd->ClosePage(static_cast<int>(mainWnd->GetTabs().GetItemData(0)));
    // The freed name is taken again, but the tab goes to the end, not to the place of the closed
    // one.
    Command(*mainWnd, ID_PAGES_NEW);
    EXPECT_EQ((Names{L"New page(1)", L"New page(2)", L"New page"}), TabTexts(*mainWnd));
    EXPECT_EQ(L"New page", SelectedText(*mainWnd));
    Close(*mainWnd);
}

// A name ending in a bracketed digit from 1 to 8 has that digit raised, with or without a space
// before the bracket. Other names get " (1)" added, which covers a final (9) as well, so "Search
// (9)" becomes "Search (9) (1)" and not "Search (10)".
TEST_F(MainWindowTest, DuplicateCountsTheNameOn)
{
    struct Case { const wchar_t* name; const wchar_t* expected; };
    const Case cases[] = {
        {L"Search", L"Search (1)"},
        {L"Search (1)", L"Search (2)"},
        {L"Search (8)", L"Search (9)"},
        {L"Search (9)", L"Search (9) (1)"},
        {L"New page(1)", L"New page(2)"},
        {L"(1)", L"(1) (1)"},  // three characters: too short to count on
    };
    auto mainWnd = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "name: " << testing::PrintToString(std::wstring(c.name)));
        CTabControl& tabs = mainWnd->GetTabs();
        // The cases share one window. Each renames the selected tab, which is the copy made by the
        // case before.
        tabs.SetItemText(tabs.GetCurSel(), c.name);
        // The number of pages grows from case to case, so it is compared with the one just before
        // the command.
        size_t before = mainWnd->PageCount();
        Command(*mainWnd, ID_PAGES_DUPLICATE);
        EXPECT_EQ(before + 1, mainWnd->PageCount());
        EXPECT_EQ(c.expected, SelectedText(*mainWnd));
        // A copy is put last and selected.
        EXPECT_EQ(tabs.GetItemCount() - 1, tabs.GetCurSel());
    }
    Close(*mainWnd);
}

// The start path gives the second page and the command copies it into a third. The criteria come
// along, the page id does not.
TEST_F(MainWindowTest, DuplicateCopiesTheCriteriaAsANewPage)
{
    auto mainWnd = Open(std::wstring(L"C:\\data"));
    Command(*mainWnd, ID_PAGES_DUPLICATE);
    ASSERT_EQ(3u, mainWnd->PageCount());
    SearchCriteria criteria;
    mainWnd->SelectedPage()->CollectCriteria(criteria);
    EXPECT_EQ(L"C:\\data", criteria.path);
    EXPECT_TRUE(criteria.include_subfolders);
    // A page of its own: the newest number, not the one it was copied from.
    EXPECT_EQ(mainWnd->NextPageId() - 1, mainWnd->CurrentPageId());
    // A copy has a new id and no stored results of its own, so there is nothing for it to read
    // later.
    EXPECT_FALSE(mainWnd->SelectedPage()->AreResultsPending());
    Close(*mainWnd);
}

// The selection stays at the same index, where the following tab has moved up; when the last tab
// was closed it goes to the new last one. Closing index 1 of three thus selects "New page(2)", now
// at index 1.
TEST_F(MainWindowTest, ClosingSelectsTheTabAtTheSameIndexOrTheNewLast)
{
    struct Case { int closeIndex; Names expectedTabs; const wchar_t* expectedSelected; };
    const Case cases[] = {
        {2, {L"New page", L"New page(1)"}, L"New page(1)"},  // the last: the new last
        {0, {L"New page(1)", L"New page(2)"}, L"New page(1)"},  // the first: the one moved up
        {1, {L"New page", L"New page(2)"}, L"New page(2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "close index " << c.closeIndex);
        auto mainWnd = Open();
        Command(*mainWnd, ID_PAGES_NEW);
        Command(*mainWnd, ID_PAGES_NEW);
        ClickTab(*mainWnd, c.closeIndex);
        Command(*mainWnd, ID_PAGES_CLOSE);
        EXPECT_EQ(c.expectedTabs, TabTexts(*mainWnd));
        EXPECT_EQ(c.expectedSelected, SelectedText(*mainWnd));
        EXPECT_EQ(2u, mainWnd->PageCount());
        // Exactly the selected page is shown.
        for (int i = 0; i < 2; ++i) {
            // A tab's item data is its page id, which leads from the tab to the page whatever the
            // order of the tabs.
            CFindPage* page = mainWnd->GetPage(static_cast<int>(mainWnd->GetTabs().GetItemData(i)));
            ASSERT_NE(nullptr, page);
            // Compares both ways: the selected page has to be visible and the other one hidden.
            EXPECT_EQ(i == mainWnd->GetTabs().GetCurSel(), ::IsWindowVisible(page->GetHwnd()) != FALSE);
        }
        Close(*mainWnd);
        ::DeleteFileW((StorageFolder() + L"tabs.xml").c_str());  // each case starts afresh
    }
}

// With one page left, both the command and a request sent as a message are ignored, so the window
// is not left without a page.
TEST_F(MainWindowTest, TheLastPageStays)
{
    auto mainWnd = Open();
    Command(*mainWnd, ID_PAGES_CLOSE);  // Shift+Esc with one page
    EXPECT_EQ(1u, mainWnd->PageCount());
    // A close request that arrives late, when only one page is left.
    mainWnd->SendMessage(UM_CLOSE_PAGE, 0, 0);
    // Closing might also be put off to a posted message, so the queue is emptied before counting
    // again.
    PumpMessages();
    EXPECT_EQ(1u, mainWnd->PageCount());
    Close(*mainWnd);
}

// The message carries the tab's index in wParam. Index 1 is closed while index 2 is selected, so
// it must not fall back to the selected page.
TEST_F(MainWindowTest, CloseRequestFromTheStripClosesThatTabsPage)
{
    auto mainWnd = Open();
    Command(*mainWnd, ID_PAGES_NEW);
    Command(*mainWnd, ID_PAGES_NEW);
    ::PostMessageW(mainWnd->GetHwnd(), UM_CLOSE_PAGE, 1, 0);
    PumpMessages();
    EXPECT_EQ((Names{L"New page", L"New page(2)"}), TabTexts(*mainWnd));
    Close(*mainWnd);
}

namespace {

// The pages whose windows are visible, by their tab texts.
Names VisiblePages(CMainWnd& mainWnd)
{
    Names visible;
    CTabControl& tabs = mainWnd.GetTabs();
    for (int i = 0; i < tabs.GetItemCount(); ++i) {
        CFindPage* page = mainWnd.GetPage(static_cast<int>(tabs.GetItemData(i)));
        // IsWindowVisible also asks for visible parents, so the list is empty while the main
        // window is hidden.
        if (page && ::IsWindowVisible(page->GetHwnd()))
            visible.push_back(tabs.GetItemText(i));
    }
    return visible;
}

// A middle click on the middle of a tab, as the mouse sends it to the strip.
void MiddleClickTab(CMainWnd& mainWnd, int index)
{
    // The tab's rectangle comes in the strip's client coordinates, the same that mouse messages
    // use, so the point needs no conversion.
    CTabControl& tabs = mainWnd.GetTabs();
    RECT rect = {};
    ASSERT_TRUE(tabs.SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(index),
                                 reinterpret_cast<LPARAM>(&rect)));
    LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    // Both halves of the click are sent. MK_MBUTTON is set only while the button is down, so the
    // release carries 0.
    tabs.SendMessage(WM_MBUTTONDOWN, MK_MBUTTON, point);
    tabs.SendMessage(WM_MBUTTONUP, 0, point);
    // Runs what the strip may have posted in answer to the click, so the tab is gone when the
    // helper returns.
    PumpMessages();
}

}  // namespace

// Closing a tab in front of the shown one shifts the indexes, which must change neither the page
// shown nor the match between tabs and pages. Each page has a path made from its name, so a mix-up
// shows in the criteria even if the tab texts are right.
TEST_F(MainWindowTest, MiddleClickOnAnotherTabClosesItAndKeepsTheShownPage)
{
    struct Case { int selected; int closed; Names expectedTabs; };
    const Case cases[] = {
        {2, 0, {L"B", L"C"}},  // a tab before the shown one
        {0, 2, {L"A", L"B"}},  // a tab after it, the last
        {0, 1, {L"A", L"C"}},
        {1, 1, {L"A", L"C"}},  // the shown one itself: its neighbour moves up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "selected " << c.selected << ", closed " << c.closed);
        auto mainWnd = Open();
        for (const wchar_t* name : {L"A", L"B", L"C"}) {
            PageData page;
            page.criteria.path = std::wstring(L"C:\\") + name;
            mainWnd->CreatePage(nullptr, &page, name);
        }
        // Removes the default page, so that indexes 0 to 2 stand for A, B and C.
        mainWnd->ClosePage(static_cast<int>(mainWnd->GetTabs().GetItemData(0)));  // the first start's page
        ASSERT_EQ((Names{L"A", L"B", L"C"}), TabTexts(*mainWnd));
        ClickTab(*mainWnd, c.selected);
        // The text is remembered, not the index: with 2 selected and 0 closed, C moves from index
        // 2 to index 1.
        std::wstring shown = SelectedText(*mainWnd);
        MiddleClickTab(*mainWnd, c.closed);
        EXPECT_EQ(c.expectedTabs, TabTexts(*mainWnd));
        // If the shown tab itself was closed, the one now at its index is expected: closing B at
        // index 1 leaves C there.
        std::wstring expectedShown = c.selected == c.closed ? c.expectedTabs[c.closed] : shown;
        EXPECT_EQ(expectedShown, SelectedText(*mainWnd));
        // A list with one name, so a second page left visible under the selected one fails too.
        EXPECT_EQ(Names{expectedShown}, VisiblePages(*mainWnd));
        SearchCriteria criteria;
        mainWnd->SelectedPage()->CollectCriteria(criteria);
        EXPECT_EQ(L"C:\\" + expectedShown, criteria.path);
        // A page made afterwards is the only one shown, with criteria of its own.
        Command(*mainWnd, ID_PAGES_NEW);
        EXPECT_EQ(Names{SelectedText(*mainWnd)}, VisiblePages(*mainWnd));
        SearchCriteria fresh;
        mainWnd->SelectedPage()->CollectCriteria(fresh);
        // An empty path shows that the new page did not take over the criteria of the page shown
        // before it.
        EXPECT_EQ(L"", fresh.path);
        Close(*mainWnd);
        ::DeleteFileW((StorageFolder() + L"tabs.xml").c_str());  // each case starts afresh
    }
}

// Walks over both ends: Next leads from index 2 to 0, Previous from 0 back to 2, and another
// Previous to 1.
TEST_F(MainWindowTest, NextAndPreviousWrapAround)
{
    auto mainWnd = Open();
    // With one page the command has nowhere to go and must leave the selection at 0.
    Command(*mainWnd, ID_PAGES_NEXT);  // one page: nothing
    EXPECT_EQ(0, mainWnd->GetTabs().GetCurSel());
    Command(*mainWnd, ID_PAGES_NEW);
    Command(*mainWnd, ID_PAGES_NEW);
    EXPECT_EQ(2, mainWnd->GetTabs().GetCurSel());
    Command(*mainWnd, ID_PAGES_NEXT);
    EXPECT_EQ(0, mainWnd->GetTabs().GetCurSel());
    Command(*mainWnd, ID_PAGES_PREVIOUS);
    EXPECT_EQ(2, mainWnd->GetTabs().GetCurSel());
    Command(*mainWnd, ID_PAGES_PREVIOUS);
    EXPECT_EQ(1, mainWnd->GetTabs().GetCurSel());
    CFindPage* shown = mainWnd->SelectedPage();
    ASSERT_NE(nullptr, shown);
    EXPECT_TRUE(::IsWindowVisible(shown->GetHwnd()));
    Close(*mainWnd);
}

// The states are brought up to date when WM_INITMENU arrives, which Windows sends before a menu
// opens. No menu is opened here, so the test sends it, and sends it again once the number of pages
// has changed.
TEST_F(MainWindowTest, PageCommandsAreGreyedWithOnePage)
{
    auto mainWnd = Open();
    HMENU menu = ::GetMenu(mainWnd->GetHwnd());
    mainWnd->SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    for (UINT command : {ID_PAGES_NEXT, ID_PAGES_PREVIOUS, ID_PAGES_CLOSE}) {
        SCOPED_TRACE(testing::Message() << "command " << command);
        EXPECT_TRUE(::GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED);
    }
    Command(*mainWnd, ID_PAGES_NEW);
    mainWnd->SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    for (UINT command : {ID_PAGES_NEXT, ID_PAGES_PREVIOUS, ID_PAGES_CLOSE}) {
        SCOPED_TRACE(testing::Message() << "command " << command);
        // GetMenuState gives -1 for an unknown command, and that has the grey bit set. This check
        // therefore also proves that the three commands are in the menu, which the earlier one
        // could not.
        EXPECT_FALSE(::GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED);
    }
    Close(*mainWnd);
}

// The five tabs are "New page" and "New page(1)" to "New page(4)", so index 2 is "New page(2)".
// Tabs are closed on both sides of it, and its index falls to 0.
TEST_F(MainWindowTest, CloseOtherPagesKeepsTheSelectedOne)
{
    auto mainWnd = Open();
    for (int i = 0; i < 4; ++i)
        Command(*mainWnd, ID_PAGES_NEW);
    ClickTab(*mainWnd, 2);
    mainWnd->CloseOtherPages();
    EXPECT_EQ(Names{L"New page(2)"}, TabTexts(*mainWnd));
    EXPECT_EQ(1u, mainWnd->PageCount());
    EXPECT_EQ(0, mainWnd->GetTabs().GetCurSel());
    Close(*mainWnd);
}

// A new id is one above the largest handed out so far. Stored results are filed by page id, so two
// open pages must not share one.
TEST_F(MainWindowTest, PageIdsCountOnFromTheLargest)
{
    auto mainWnd = Open();
    EXPECT_EQ(1, mainWnd->CurrentPageId());
    Command(*mainWnd, ID_PAGES_NEW);
    Command(*mainWnd, ID_PAGES_NEW);
    EXPECT_EQ(3, mainWnd->CurrentPageId());
    mainWnd->ClosePage(2);
    // The gap left by page 2 is not filled; the count goes on with 4.
    EXPECT_EQ(4, mainWnd->NextPageId());
    PageData stored;
    stored.tab_id = 7;
    mainWnd->CreatePage(nullptr, &stored, L"Stored");
    EXPECT_EQ(7, mainWnd->CurrentPageId());
    // A stored id is kept when it is free, and the count jumps past it, from 4 to 8.
    EXPECT_EQ(8, mainWnd->NextPageId());
    // The same data is passed again. Its id now belongs to an open page, so the new one gets 8
    // instead.
    mainWnd->CreatePage(nullptr, &stored, L"Same id");  // 7 is taken
    EXPECT_EQ(8, mainWnd->CurrentPageId());
    Close(*mainWnd);
}

// The flag and the check mark start switched on and have to change together. The test sends no
// WM_INITMENU of its own between the command and the check of the mark.
TEST_F(MainWindowTest, AdvancedCommandTogglesTheFlagAndTheCheckMark)
{
    auto mainWnd = Open();
    HMENU view = ::GetSubMenu(::GetMenu(mainWnd->GetHwnd()), 2);
    Command(*mainWnd, ID_VIEW_ADVANCED);
    EXPECT_FALSE(mainWnd->IsAdvancedVisible());
    EXPECT_FALSE(::GetMenuState(view, ID_VIEW_ADVANCED, MF_BYCOMMAND) & MF_CHECKED);
    Command(*mainWnd, ID_VIEW_ADVANCED);
    EXPECT_TRUE(mainWnd->IsAdvancedVisible());
    EXPECT_TRUE(::GetMenuState(view, ID_VIEW_ADVANCED, MF_BYCOMMAND) & MF_CHECKED);
    Close(*mainWnd);
}

TEST_F(MainWindowTest, MinimizingHidesAndRestoreMessageBringsBack)
{
    auto mainWnd = Open();
    ::ShowWindow(mainWnd->GetHwnd(), SW_MINIMIZE);
    PumpMessages();
    // Windows counts a merely minimized window as visible, so false means that the window has
    // hidden itself as well.
    EXPECT_FALSE(::IsWindowVisible(mainWnd->GetHwnd()));
    mainWnd->SendMessage(UM_RESTORE_WINDOW, 0, 0);
    PumpMessages();
    EXPECT_TRUE(::IsWindowVisible(mainWnd->GetHwnd()));
    // Hiding and minimizing are separate states; the message has to undo both.
    EXPECT_FALSE(::IsIconic(mainWnd->GetHwnd()));
    Close(*mainWnd);
}

// Both clicks have the same x, 50 to the right of the only tab, so just the height decides whether
// a page is made.
TEST_F(MainWindowTest, DoubleClickOnlyInTheBandOfTheTabsMakesAPage)
{
    auto mainWnd = Open();
    RECT first = {};
    // The rectangle is in the strip's coordinates. It is mapped as two points to the main window's
    // client area, which is what the click message sent to the main window refers to.
    mainWnd->GetTabs().SendMessage(TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    ::MapWindowPoints(mainWnd->GetTabs().GetHwnd(), mainWnd->GetHwnd(),
                      reinterpret_cast<POINT*>(&first), 2);
    mainWnd->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(first.right + 50, first.bottom + 40));
    EXPECT_EQ(1u, mainWnd->PageCount());
    // The top edge of the tab lies within the band; the first click was 40 below its bottom edge.
    mainWnd->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(first.right + 50, first.top));
    EXPECT_EQ(2u, mainWnd->PageCount());
    Close(*mainWnd);
}

// Checks the layout after a resize: the page has exactly the size of PageRect, and the last part
// of the status bar is wide enough for its longest text.
TEST_F(MainWindowTest, PageFillsTheStripsDisplayAreaAndTheStatusBarHasThreeParts)
{
    auto mainWnd = Open();
    ::MoveWindow(mainWnd->GetHwnd(), 0, 0, 900, 650, TRUE);
    PumpMessages();
    RECT expected = mainWnd->PageRect();
    RECT client = {};
    ::GetClientRect(mainWnd->SelectedPage()->GetHwnd(), &client);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and the height.
    EXPECT_EQ(expected.right - expected.left, client.right);
    EXPECT_EQ(expected.bottom - expected.top, client.bottom);

    int parts[4] = {};
    // SB_GETPARTS returns the number of parts and fills in their right edges. The last edge is -1,
    // meaning up to the end of the bar, so that part's width has to be worked out from the
    // window's.
    ASSERT_EQ(3, mainWnd->GetStatusBar().SendMessage(SB_GETPARTS, 4, reinterpret_cast<LPARAM>(parts)));
    RECT status = {};
    ::GetWindowRect(mainWnd->GetStatusBar().GetHwnd(), &status);
    int width = status.right - status.left;
    EXPECT_EQ(100, parts[1] - parts[0]);
    EXPECT_EQ(-1, parts[2]);
    // The state part holds its longest text whole: at least 100 wide, and
    // as wide as "Preview: nothing was written" drawn in the bar's font.
    RECT state = {};
    mainWnd->GetStatusBar().SendMessage(SB_GETRECT, 2, reinterpret_cast<LPARAM>(&state));
    EXPECT_GE(width - parts[1], 100);
    HDC dc = ::GetDC(mainWnd->GetStatusBar().GetHwnd());
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(mainWnd->GetStatusBar().SendMessage(WM_GETFONT));
    // The bar may answer with no font of its own, and a stock font is measured with instead. The
    // previous font is kept because it has to be selected back before the device context is
    // released.
    HGDIOBJ old = ::SelectObject(dc, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE preview = {};
    ::GetTextExtentPoint32W(dc, L"Preview: nothing was written", 28, &preview);
    ::SelectObject(dc, old);
    ::ReleaseDC(mainWnd->GetStatusBar().GetHwnd(), dc);
    // The text has to fit with the width of a scroll bar to spare.
    EXPECT_GT(state.right - state.left - ::GetSystemMetrics(SM_CXVSCROLL), preview.cx);
    Close(*mainWnd);
}

// LoadTabMenu sets the grey states from the number of pages at the time it is called, so the menu
// is loaded again after pages were added.
TEST_F(MainWindowTest, TabMenuGreysClosingWithOnePageAndRunsItsCommands)
{
    auto mainWnd = Open();
    {
        CMenuHandle menu = mainWnd->LoadTabMenu();
        // A menu shown at the mouse has to be a popup, and here that is the first submenu of the
        // loaded one.
        HMENU popup = ::GetSubMenu(menu.Get(), 0);
        ASSERT_NE(nullptr, popup);
        EXPECT_TRUE(::GetMenuState(popup, ID_TAB_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_TRUE(::GetMenuState(popup, ID_TAB_CLOSE_OTHERS, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_FALSE(::GetMenuState(popup, ID_TAB_NEW, MF_BYCOMMAND) & MF_GRAYED);
    }
    mainWnd->RunTabMenuCommand(ID_TAB_NEW);
    mainWnd->RunTabMenuCommand(ID_TAB_DUPLICATE);
    // New gives "New page(1)", and duplicating that selected page counts it on to "New page(2)".
    EXPECT_EQ((Names{L"New page", L"New page(1)", L"New page(2)"}), TabTexts(*mainWnd));
    {
        CMenuHandle menu = mainWnd->LoadTabMenu();
        EXPECT_FALSE(::GetMenuState(::GetSubMenu(menu.Get(), 0), ID_TAB_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
    }
    mainWnd->RunTabMenuCommand(ID_TAB_CLOSE);
    EXPECT_EQ((Names{L"New page", L"New page(1)"}), TabTexts(*mainWnd));
    // Command 0 stands for a menu left without a choice and must change nothing.
    mainWnd->RunTabMenuCommand(0);  // dismissed
    EXPECT_EQ(2u, mainWnd->PageCount());
    Close(*mainWnd);
}

// Every page keeps its own texts; the bar shows those of the selected page and is filled again
// when another one is shown.
TEST_F(MainWindowTest, PageStatusTextsShowOnlyWhileItsPageIsSelected)
{
    auto mainWnd = Open();
    // The two pointers stay usable because no page is closed before the end of the test.
    CFindPage* first = mainWnd->SelectedPage();
    Command(*mainWnd, ID_PAGES_NEW);
    CFindPage* second = mainWnd->SelectedPage();
    auto partText = [&](int part) {
        wchar_t text[100] = {};
        mainWnd->GetStatusBar().SendMessage(SB_GETTEXTW, static_cast<WPARAM>(part),
                                            reinterpret_cast<LPARAM>(text));
        return std::wstring(text);
    };
    second->SetStatusText(0, L"12 files found");
    // Set after the selected page's text on purpose: if a hidden page wrote to the bar, it would
    // replace "12 files found".
    first->SetStatusText(0, L"hidden page");  // not shown: not selected
    EXPECT_EQ(L"12 files found", partText(0));
    ClickTab(*mainWnd, 0);
    EXPECT_EQ(L"hidden page", partText(0));  // pushed when shown
    ClickTab(*mainWnd, 1);
    // Going back brings the second page's text again, although it was set only once.
    EXPECT_EQ(L"12 files found", partText(0));
    Close(*mainWnd);
}
