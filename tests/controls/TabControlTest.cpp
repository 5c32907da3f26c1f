// The page tab strip: moving tabs, the text cut, the middle-click request.
#include "controls/TabControl.h"
#include "resources/MessageIds.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TabStrip : public testing::Test {
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_TAB_CLASSES};
        ::InitCommonControlsEx(&controls);
        m_parent = ::CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 800, 300,
                                     nullptr, nullptr, nullptr, nullptr);
        // Clipping its children, as the main window's strip does for its pages.
        HWND tabs = ::CreateWindowExW(0, WC_TABCONTROLW, L"tab1", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                      0, 0, 780, 250, m_parent, nullptr, nullptr, nullptr);
        m_tabs.Attach(tabs, true);
    }
    void TearDown() override
    {
        m_tabs.Detach();
        ::DestroyWindow(m_parent);
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {}
    }

    void AddTabs(const std::vector<std::wstring>& names)
    {
        for (size_t i = 0; i < names.size(); ++i)
            m_tabs.InsertItem(static_cast<int>(i), names[i], static_cast<int>(i) - 1,
                              static_cast<LPARAM>(100 + i));
    }
    std::vector<std::wstring> Order() const
    {
        std::vector<std::wstring> names;
        for (int i = 0; i < m_tabs.GetItemCount(); ++i)
            names.push_back(m_tabs.GetItemText(i));
        return names;
    }
    POINT CentreOf(int index) const
    {
        RECT rect = {};
        m_tabs.SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // The close request the strip posted to its parent, or -1.
    int PostedCloseRequest()
    {
        MSG msg;
        int index = -1;
        while (::PeekMessageW(&msg, m_parent, UM_CLOSE_PAGE, UM_CLOSE_PAGE, PM_REMOVE))
            index = static_cast<int>(msg.wParam);
        return index;
    }
    void MiddleClick(POINT at)
    {
        m_tabs.SendMessage(WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(at.x, at.y));
    }

    HWND m_parent = nullptr;
    CTabControl m_tabs;
};

}  // namespace

TEST_F(TabStrip, MoveTabDeletesThenInsertsAtTheTarget)
{
    struct Case { int from, to; std::vector<std::wstring> expected; };
    const Case cases[] = {
        {0, 2, {L"B", L"C", L"A", L"D"}},  // first onto third
        {1, 0, {L"B", L"A", L"C", L"D"}},  // second onto first
        {3, 0, {L"D", L"A", L"B", L"C"}},
        {0, 3, {L"B", L"C", L"D", L"A"}},
        {2, 2, {L"A", L"B", L"C", L"D"}},  // onto itself: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        m_tabs.SendMessage(TCM_DELETEALLITEMS);
        AddTabs({L"A", L"B", L"C", L"D"});
        m_tabs.MoveTab(c.from, c.to);
        EXPECT_EQ(c.expected, Order());
        // The item data and image travel with the tab.
        int moved = c.to;
        EXPECT_EQ(static_cast<LPARAM>(100 + c.from), m_tabs.GetItemData(moved));
        EXPECT_EQ(c.from - 1, m_tabs.GetItemImage(moved));
    }
}

TEST_F(TabStrip, SelectionFollowsTheMovedTabOnly)
{
    AddTabs({L"A", L"B", L"C"});
    m_tabs.SetCurSel(1);
    m_tabs.MoveTab(1, 0);
    EXPECT_EQ(0, m_tabs.GetCurSel());
    EXPECT_EQ(L"B", m_tabs.GetItemText(m_tabs.GetCurSel()));

    m_tabs.MoveTab(2, 1);  // an unselected tab moves; B stays selected
    EXPECT_EQ(L"B", m_tabs.GetItemText(m_tabs.GetCurSel()));
}

TEST_F(TabStrip, LongTextIsCutTo99WhenMoved)
{
    std::wstring longName(120, L'x');
    longName[98] = L'y';
    AddTabs({longName, L"B"});
    EXPECT_EQ(static_cast<size_t>(CTabControl::kMaxTabText), m_tabs.GetItemText(0).size());
    m_tabs.MoveTab(0, 1);
    m_tabs.MoveTab(1, 0);  // the second move reads what the first one wrote
    m_tabs.SendMessage(TCM_SETCURSEL, 0);
    wchar_t text[200] = {};
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 200;
    m_tabs.SendMessage(TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(std::wstring(98, L'x') + L"y", std::wstring(item.pszText));
}

TEST_F(TabStrip, MiddleClickAsksToCloseOnlyWithTwoTabsAndOnATab)
{
    AddTabs({L"Only"});
    MiddleClick(CentreOf(0));
    EXPECT_EQ(-1, PostedCloseRequest());  // the last tab cannot be closed

    m_tabs.InsertItem(1, L"Second", -1, 2);
    m_tabs.SetCurSel(1);
    MiddleClick(CentreOf(0));
    EXPECT_EQ(0, PostedCloseRequest());  // the first, whichever is selected

    MiddleClick(POINT{700, 10});  // beside the tabs
    EXPECT_EQ(-1, PostedCloseRequest());
}

TEST_F(TabStrip, ClickWithoutMovingSelectsAndMovesNothing)
{
    AddTabs({L"A", L"B", L"C"});
    m_tabs.SetCurSel(0);
    POINT at = CentreOf(2);
    // The button is up again before the strip asks whether a drag begins.
    ::PostMessageW(m_tabs.GetHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    m_tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    EXPECT_FALSE(m_tabs.IsDragging());
    EXPECT_EQ(2, m_tabs.GetCurSel());
    EXPECT_EQ((std::vector<std::wstring>{L"A", L"B", L"C"}), Order());
}

namespace {

// Presses the left button on tab from, moves beyond the drag rectangle,
// and lets go with the cursor at drop (client coordinates).
void Drag(CTabControl& tabs, POINT from, POINT drop)
{
    // The platform asks whether the button is really down.
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_LBUTTON] = 0x80;
    ::SetKeyboardState(keys);
    POINT away = {from.x + 300, from.y + 300};
    ::ClientToScreen(tabs.GetHwnd(), &away);
    ::SetCursorPos(away.x, away.y);
    ::PostMessageW(tabs.GetHwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + 300, from.y + 300));
    tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    ASSERT_TRUE(tabs.IsDragging());
    POINT screen = drop;
    ::ClientToScreen(tabs.GetHwnd(), &screen);
    ::SetCursorPos(screen.x, screen.y);
    keys[VK_LBUTTON] = 0;
    ::SetKeyboardState(keys);
    tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(drop.x, drop.y));
}

}  // namespace

TEST_F(TabStrip, DraggingTheSecondTabOntoTheFirstMakesItFirstAndKeepsItSelected)
{
    AddTabs({L"A", L"B", L"C"});
    POINT second = CentreOf(1);
    Drag(m_tabs, second, CentreOf(0));
    EXPECT_FALSE(m_tabs.IsDragging());
    EXPECT_EQ((std::vector<std::wstring>{L"B", L"A", L"C"}), Order());
    EXPECT_EQ(0, m_tabs.GetCurSel());
    EXPECT_EQ(101, m_tabs.GetItemData(0));  // its page goes with it
}

TEST_F(TabStrip, DroppingBesideEveryTabLeavesTheOrder)
{
    AddTabs({L"A", L"B", L"C"});
    Drag(m_tabs, CentreOf(1), POINT{700, 200});
    EXPECT_FALSE(m_tabs.IsDragging());
    EXPECT_EQ((std::vector<std::wstring>{L"A", L"B", L"C"}), Order());
}

namespace {

// Counts the paint messages of the window it subclasses.
LRESULT CALLBACK CountPaints(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR count)
{
    if (message == WM_PAINT)
        ++*reinterpret_cast<int*>(count);
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

TEST_F(TabStrip, ScrollArrowsThatComeWithOneTabTooManyArePainted)
{
    ::ShowWindow(m_parent, SW_SHOWNA);
    HWND arrows = nullptr;
    int tabs = 0;
    // Tabs one by one, each painted, as pages come, until they overflow.
    while (!arrows && tabs < 40) {
        m_tabs.InsertItem(tabs, L"New page(" + std::to_wstring(tabs) + L")", -1, tabs);
        ++tabs;
        arrows = ::FindWindowExW(m_tabs.GetHwnd(), nullptr, UPDOWN_CLASSW, nullptr);
        if (!arrows)
            ::UpdateWindow(m_parent);
    }
    ASSERT_NE(nullptr, arrows);
    EXPECT_TRUE(::IsWindowVisible(arrows));
    int paints = 0;
    ::SetWindowSubclass(arrows, CountPaints, 1, reinterpret_cast<DWORD_PTR>(&paints));
    ::UpdateWindow(m_parent);
    ::RedrawWindow(m_parent, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_GE(paints, 1);
    // And again when one more tab moves them on.
    paints = 0;
    m_tabs.InsertItem(tabs, L"One more", -1, tabs);
    ::RedrawWindow(m_parent, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_GE(paints, 1);
    ::RemoveWindowSubclass(arrows, CountPaints, 1);
}
