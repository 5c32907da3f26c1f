// The group box's covered windows, the rich edit's menu, text operations and
// double click, and the themed border with and without its library.
#include "ControlHost.h"

#include "controls/GroupBoxControl.h"
#include "controls/RichEditControl.h"
#include "controls/ThemedBorder.h"
#include "resources/MessageIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// RECT is a plain Windows struct with no operator==, so the four edges are compared one by one.
bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A rich edit inside a host window, driven through m_view. A test calls MakeView first, since
// until then m_view has no window attached. The destructor body runs before the members go, so
// m_view is detached while m_host still exists.
class RichEditTest : public testing::Test {
protected:
    // riched20.dll registers the RichEdit20W class when it loads, so this must come before
    // MakeView creates the window.
    static void SetUpTestSuite() { ::LoadLibraryW(L"riched20.dll"); }
    RichEditTest() : m_host(360, 320, 300, 200) {}
    ~RichEditTest() override { m_view.Detach(); }

    void MakeView(bool readOnly)
    {
        DWORD style = WS_VSCROLL | ES_MULTILINE | (readOnly ? ES_READONLY : 0);
        HWND hwnd = m_host.AddChild(L"RichEdit20W", style, RECT{5, 5, 280, 180}, 1, L"", WS_EX_CLIENTEDGE);
        ASSERT_NE(nullptr, hwnd);
        m_view.Attach(hwnd, true);
    }
    std::wstring Text() const { return m_view.GetText(); }
    void Select(int start, int end) { m_view.SendMessage(EM_SETSEL, start, end); }
    // Each item's id and whether it can be chosen, separators left out.
    std::vector<std::pair<UINT, bool>> MenuItems()
    {
        CMenuHandle menu = m_view.BuildContextMenu();
        std::vector<std::pair<UINT, bool>> items;
        // Walks by position, since separators have no command id to look up. If the menu handle
        // were invalid the count would be -1, the loop would not run, and the list would come back
        // empty.
        for (int i = 0; i < ::GetMenuItemCount(menu.Get()); ++i) {
            UINT state = ::GetMenuState(menu.Get(), static_cast<UINT>(i), MF_BYPOSITION);
            if (!(state & MF_SEPARATOR))
                items.emplace_back(::GetMenuItemID(menu.Get(), i), !(state & MF_GRAYED));
        }
        return items;
    }

    CControlHost m_host;
    CRichEditControl m_view;
};

}  // namespace

TEST(GroupBoxControl, CoversTheVisibleWindowsInsideItOnly)
{
    CControlHost host(300, 300, 300, 200);
    HWND groupHwnd = host.AddChild(L"BUTTON", BS_GROUPBOX, RECT{10, 10, 210, 110}, 1032, L"General");
    host.AddChild(L"EDIT", 0, RECT{20, 30, 120, 50}, 1038);                    // inside
    // It spans x 200 to 240 while the group box ends at 210, so a partial overlap counts as
    // covered.
    host.AddChild(L"BUTTON", 0, RECT{200, 60, 240, 80}, 1019);                 // across the right edge
    host.AddChild(L"BUTTON", 0, RECT{220, 30, 260, 50}, 1062);                 // outside
    HWND hidden = host.AddChild(L"BUTTON", 0, RECT{30, 60, 60, 80}, 1021);     // inside, hidden
    ::ShowWindow(hidden, SW_HIDE);
    CGroupBoxControl group;
    group.Attach(groupHwnd, false);

    // The first edit's {20, 30, 120, 50} becomes {10, 20, 110, 40}. The straddling button keeps
    // its full width: its right edge is 230 although the group box is 200 wide, so the result is
    // not clipped.
    std::vector<RECT> covered = group.CoveredRects();
    // In the group box's client coordinates: 10 less than the host's.
    const RECT expected[] = {{10, 20, 110, 40}, {190, 50, 230, 70}};
    // With the count fixed at two and two different rectangles looked for, the result must be
    // exactly these, in whatever order the windows were found.
    ASSERT_EQ(2u, covered.size());
    for (const RECT& rc : expected) {
        SCOPED_TRACE(testing::Message() << rc.left << "," << rc.top);
        EXPECT_TRUE(std::any_of(covered.begin(), covered.end(),
                                [&](const RECT& c) { return SameRect(c, rc); }));
    }
    group.Detach();
}

TEST_F(RichEditTest, ReadOnlyViewOffersCopyOnlyWithASelectionAndSelectAllAlways)
{
    MakeView(true);
    m_view.AppendText(L"line one\r\nline two");
    using Item = std::pair<UINT, bool>;
    Select(0, 0);
    // Pairs of command id and enabled state, in menu order; the first item has id 2 and the second
    // id 1. An empty selection leaves nothing to copy, so just the last item is enabled.
    EXPECT_EQ((std::vector<Item>{{2, false}, {1, false}, {3, false}, {4, false}, {5, true}}), MenuItems());
    // Characters 0 to 4 are "line". Copy is the one flag that changes; the items that would alter
    // the text stay grey because the view is read-only.
    Select(0, 4);
    EXPECT_EQ((std::vector<Item>{{2, false}, {1, true}, {3, false}, {4, false}, {5, true}}), MenuItems());
}

TEST_F(RichEditTest, WritableViewOffersCutAndDeleteAndDeleteRemovesTheSelection)
{
    MakeView(false);
    m_view.AppendText(L"keep drop keep");
    // The range 5 to 10 is "drop " with its trailing space, so deleting it leaves a single space
    // in "keep keep".
    Select(5, 10);
    std::vector<std::pair<UINT, bool>> items = MenuItems();
    // An assertion rather than an expectation, because the lines below index into the list.
    ASSERT_EQ(5u, items.size());
    EXPECT_TRUE(items[0].second);  // Cut
    EXPECT_TRUE(items[1].second);  // Copy
    EXPECT_TRUE(items[3].second);  // Delete
    m_view.RunMenuCommand(CRichEditControl::MenuCommand::Delete);
    EXPECT_EQ(L"keep keep", Text());
    m_view.RunMenuCommand(CRichEditControl::MenuCommand::SelectAll);
    // EM_GETSELTEXT is given no buffer size, so the array must hold the whole selection and its
    // terminator: here 9 characters plus one.
    wchar_t selected[40] = {};
    m_view.SendMessage(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(selected));
    EXPECT_STREQ(L"keep keep", selected);
}

TEST_F(RichEditTest, AppendAndInsertPlaceTextAndColourOnlyTheirRange)
{
    MakeView(true);  // read-only to the user, not to the program
    m_view.AppendText(L"abc");
    // Inserting before index 1 turns "abc" into "aXYbc". The empty insert that follows must change
    // nothing, and the final append makes six characters.
    m_view.InsertText(1, L"XY");
    m_view.InsertText(0, L"");
    m_view.AppendText(L"!");
    EXPECT_EQ(L"aXYbc!", Text());
    EXPECT_EQ(6, m_view.GetTextLength());

    // Puts the caret at a place outside the range to be coloured, so a selection left behind by
    // SetRangeColor would show in the check below.
    Select(4, 4);
    // The end is exclusive: characters 1 and 2, the inserted "XY", turn red, while 0 and 3 on
    // either side must not.
    m_view.SetRangeColor(1, 3, RGB(255, 0, 0));
    DWORD start = 0;
    DWORD end = 0;
    m_view.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(4u, start);  // the selection is put back
    EXPECT_EQ(4u, end);
    // This moves the selection, so it may be called only after the restored selection has been
    // checked. It selects a single character so that the format read back is not a mixture.
    auto colourOf = [&](int at) {
        Select(at, at + 1);
        CHARFORMAT2W format = {};
        format.cbSize = sizeof(format);
        m_view.SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        // With the automatic colour flag set, crTextColor has no meaning. CLR_INVALID stands in
        // for it and cannot equal an RGB value, whose top byte is zero.
        return (format.dwEffects & CFE_AUTOCOLOR) ? COLORREF(CLR_INVALID) : format.crTextColor;
    };
    EXPECT_EQ(RGB(255, 0, 0), colourOf(1));
    EXPECT_EQ(RGB(255, 0, 0), colourOf(2));
    EXPECT_NE(RGB(255, 0, 0), colourOf(0));
    EXPECT_NE(RGB(255, 0, 0), colourOf(3));
}

// The double click is sent, so it has been handled when the call returns; the jump is posted, so
// it is then still waiting to be taken from the host. The key state and the point must arrive
// unchanged.
TEST_F(RichEditTest, DoubleClickPostsTheJumpWithItsPointBeforeTheViewHandlesIt)
{
    MakeView(true);
    m_view.AppendText(L"word");
    m_view.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(7, 3));
    std::vector<MSG> jumps = m_host.TakePosted(UM_JUMP_TO_MATCH);
    ASSERT_EQ(1u, jumps.size());
    EXPECT_EQ(static_cast<WPARAM>(MK_LBUTTON), jumps[0].wParam);
    EXPECT_EQ(MAKELPARAM(7, 3), jumps[0].lParam);
    ::ReleaseCapture();
}

TEST(ThemedBorder, AppliesOnceKeepsThePlainBorderWithoutAThemeAndForgetsTheWindow)
{
    CControlHost host(300, 300, 200, 100);
    HWND view = host.AddChild(L"EDIT", ES_MULTILINE, RECT{5, 5, 150, 80}, 1, L"", WS_EX_CLIENTEDGE);
    // The count covers more than this one window, so the test needs it to start at zero, with no
    // bordered window left over from an earlier test.
    ASSERT_EQ(0u, ThemedBorderWindowCount());
    ASSERT_TRUE(ApplyThemedBorder(view));
    EXPECT_FALSE(ApplyThemedBorder(view));  // once per window
    EXPECT_EQ(1u, ThemedBorderWindowCount());
    // Themed: the plain border went; no theme: it stays.
    bool plainBorder = (::GetWindowLongPtrW(view, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0;
    // Exactly one of the two borders must be present. Comparing the flags as opposites lets the
    // test pass on machines with and without a theme.
    EXPECT_NE(plainBorder, HasThemedBorderDrawn(view));
    ::SetWindowTextW(view, L"still an edit");
    wchar_t text[40] = {};
    ::GetWindowTextW(view, text, 40);
    // Text set and read back shows that ordinary messages still reach the edit control after the
    // border is applied.
    EXPECT_STREQ(L"still an edit", text);
    ::DestroyWindow(view);
    // Destroying the window is enough to drop its record; no separate removal call is made.
    EXPECT_EQ(0u, ThemedBorderWindowCount());
}

TEST(ThemedBorder, DoesNothingWithoutTheLibraryOrAWindow)
{
    CControlHost host(300, 300, 200, 100);
    HWND view = host.AddChild(L"EDIT", ES_MULTILINE, RECT{5, 5, 150, 80}, 1, L"", WS_EX_CLIENTEDGE);
    // A library name that cannot be loaded makes the call fail, after which the window must be as
    // before: not counted, not drawn, and with its plain border style still set.
    EXPECT_FALSE(ApplyThemedBorderWith(view, L"orvanta-no-such-theme-library.dll"));
    EXPECT_EQ(0u, ThemedBorderWindowCount());
    EXPECT_FALSE(HasThemedBorderDrawn(view));
    EXPECT_NE(0, ::GetWindowLongPtrW(view, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_FALSE(ApplyThemedBorder(nullptr));
    ::DestroyWindow(view);
    EXPECT_FALSE(ApplyThemedBorder(view));  // a window no longer
}
