// The flat button: toggling, double clicks, the disabled flag, moving off a
// pressed button, the tooltip text per state and the look of each state.
#include "ControlHost.h"

#include "controls/FlatButton.h"
#include "framework/UniqueHandle.h"
#include "framework/SelectObject.h"
#include "resources/MessageIds.h"
#include "resources/ResourceIds.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kWidth = 24;
constexpr int kHeight = 22;

class FlatButtonTest : public testing::Test {
protected:
    // The host is larger than the button on all sides, so a test can move the mouse off the button
    // and still be over the host.
    FlatButtonTest() : m_host(310, 270, 200, 100) {}

    // A button at (10, 10) of the host with the two texts; a second image
    // makes a toggle three-state.
    HWND MakeButton(CFlatButton& button, bool secondImage)
    {
        // With BS_OWNERDRAW Windows leaves the painting to the parent's WM_DRAWITEM. The id 1019
        // is the one CDrawnButton passes with that message.
        HWND hwnd = m_host.AddChild(L"BUTTON", BS_OWNERDRAW, RECT{10, 10, 10 + kWidth, 10 + kHeight}, 1019);
        button.Attach(hwnd, IDI_TAB_FOUND, L"first", L"second");
        if (secondImage)
            button.SetSecondImage(IDI_TAB_RUNNING);
        return hwnd;
    }
    // SendMessage returns after the button has handled each message, so the state can be checked
    // straight away. The point (5, 5) lies inside the 24 by 22 button.
    void Click(CFlatButton& button)
    {
        button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    }
    // Keeps the order Windows uses: press, release, double click, release. The second press
    // arrives as WM_LBUTTONDBLCLK in place of a second WM_LBUTTONDOWN.
    void DoubleClick(CFlatButton& button)
    {
        Click(button);
        button.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
        button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    }
    // How many click messages the button posted to the host, each naming it.
    int PostedClicks(HWND button)
    {
        int count = 0;
        // Taking the messages also removes them, so a second call counts just the clicks posted
        // since the first.
        for (const MSG& msg : m_host.TakePosted(UM_FLAT_BUTTON_CLICK)) {
            EXPECT_EQ(reinterpret_cast<WPARAM>(button), msg.wParam);
            EXPECT_EQ(0, msg.lParam);
            ++count;
        }
        return count;
    }

    // As a fixture member the host outlives the CFlatButton objects, which are locals of the test
    // bodies.
    CControlHost m_host;
};

// The button drawn into a bitmap of its own size, as its parent's
// WM_DRAWITEM asks.
class CDrawnButton {
public:
    explicit CDrawnButton(CFlatButton& button)
    {
        HDC screen = ::GetDC(nullptr);
        m_dc.Reset(::CreateCompatibleDC(screen));
        // Made compatible with the screen and not with the memory DC, whose initial bitmap is
        // monochrome and would lose the colours.
        m_bitmap.Reset(::CreateCompatibleBitmap(screen, kWidth, kHeight));
        ::ReleaseDC(nullptr, screen);
        CSelectObject select(m_dc.Get(), m_bitmap.Get());
        DRAWITEMSTRUCT item = {};
        item.CtlType = ODT_BUTTON;
        item.hwndItem = button.GetHwnd();
        item.hDC = m_dc.Get();
        item.rcItem = RECT{0, 0, kWidth, kHeight};
        // The parent's WM_DRAWITEM comes back to the button's object.
        m_answer = ::SendMessageW(button.GetParent(), WM_DRAWITEM, 1019, reinterpret_cast<LPARAM>(&item));
        // Pixels are copied row by row while the bitmap is selected, so At needs no DC later.
        // Pixel (23, 21) is at index 21 * 24 + 23 = 527, the last of 528.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                m_pixels.push_back(::GetPixel(m_dc.Get(), x, y));
    }
    LRESULT Answer() const { return m_answer; }
    COLORREF At(int x, int y) const { return m_pixels[static_cast<size_t>(y * kWidth + x)]; }
    // The 16 by 16 square where the image goes.
    std::vector<COLORREF> Image() const
    {
        std::vector<COLORREF> square;
        // With a 24 by 22 button this covers x from 4 to 19 and y from 3 to 18. The frame on the
        // outermost pixels stays out, so images can be compared across states whose frames differ.
        for (int y = kHeight / 2 - 8; y < kHeight / 2 + 8; ++y)
            for (int x = kWidth / 2 - 8; x < kWidth / 2 + 8; ++x)
                square.push_back(At(x, y));
        return square;
    }

private:
    CMemoryDc m_dc;
    CBitmapHandle m_bitmap;
    std::vector<COLORREF> m_pixels;
    LRESULT m_answer = 0;
};

// The edge colours are expected as fixed values, while the face colour is read from the system in
// the test that uses it.
const COLORREF kGrey = RGB(128, 128, 128);
const COLORREF kWhite = RGB(255, 255, 255);

}  // namespace

TEST_F(FlatButtonTest, TwoStateToggleGoesOnOffOnWithAClickMessageEach)
{
    CFlatButton button(true);
    HWND hwnd = MakeButton(button, false);
    std::vector<int> states;
    // The third click shows that the toggle starts over after returning to 0.
    for (int i = 0; i < 3; ++i) {
        Click(button);
        states.push_back(button.GetState());
    }
    EXPECT_EQ((std::vector<int>{1, 0, 1}), states);
    EXPECT_EQ(3, PostedClicks(hwnd));
    EXPECT_TRUE(button.IsChecked());
}

TEST_F(FlatButtonTest, ThreeStateToggleRunsZeroOneTwoZero)
{
    CFlatButton button(true);
    HWND hwnd = MakeButton(button, true);
    std::vector<int> states;
    for (int i = 0; i < 3; ++i) {
        Click(button);
        states.push_back(button.GetState());
    }
    EXPECT_EQ((std::vector<int>{1, 2, 0}), states);
    EXPECT_EQ(3, PostedClicks(hwnd));
}

TEST_F(FlatButtonTest, ButtonThatIsNoToggleKeepsItsStateAndStillPosts)
{
    CFlatButton button(false);
    HWND hwnd = MakeButton(button, false);
    Click(button);
    Click(button);
    EXPECT_EQ(0, button.GetState());
    EXPECT_EQ(2, PostedClicks(hwnd));
}

// A two-state toggle goes from 0 to 1 on the first click and stays there; if the double click
// toggled too, the pair would end at 0 again. With three states the same pair runs 0, 1, 2.
TEST_F(FlatButtonTest, DoubleClickActsOnceOnATwoStateToggleAndTwiceOnAThreeState)
{
    struct Case { const char* name; bool secondImage; int expectedState; };
    const Case cases[] = {
        {"two states: the second click of the pair only posts", false, 1},
        {"three states: each click of the pair advances", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFlatButton button(true);
        HWND hwnd = MakeButton(button, c.secondImage);
        DoubleClick(button);
        EXPECT_EQ(c.expectedState, button.GetState());
        EXPECT_EQ(2, PostedClicks(hwnd));  // the release after the double click posts nothing
        ::DestroyWindow(hwnd);
    }
}

// While the button is disabled GetState answers 0, but the stored 2 is kept and shows again once
// it is enabled.
TEST_F(FlatButtonTest, DisabledButtonIgnoresClicksCountsAsOffAndKeepsItsState)
{
    CFlatButton button(true);
    HWND hwnd = MakeButton(button, true);
    button.SetState(2);
    button.SetEnabled(false);
    EXPECT_FALSE(button.IsEnabled());
    // As the window itself stays enabled, the button has to turn clicks away by its own flag.
    EXPECT_TRUE(::IsWindowEnabled(hwnd));  // only the flag changes
    EXPECT_EQ(0, button.GetState());
    EXPECT_FALSE(button.IsChecked());
    Click(button);
    DoubleClick(button);
    EXPECT_EQ(0, PostedClicks(hwnd));
    button.SetEnabled(true);
    EXPECT_EQ(2, button.GetState());
    EXPECT_TRUE(button.IsChecked());
}

TEST_F(FlatButtonTest, SpaceBarClicksAFocusedButton)
{
    CFlatButton button(true);
    HWND hwnd = MakeButton(button, false);
    button.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    button.SendMessage(WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(1, button.GetState());
    EXPECT_EQ(1, PostedClicks(hwnd));
    // The count above already emptied the queue, so the 0 below covers these two releases alone.
    button.SendMessage(WM_KEYUP, VK_RETURN, 0);
    button.SendMessage(WM_KEYUP, VK_SPACE, 0);  // a release without its press
    EXPECT_EQ(1, button.GetState());
    EXPECT_EQ(0, PostedClicks(hwnd));
}

TEST_F(FlatButtonTest, MovingOffAPressedButtonAndReleasingThereDoesNothing)
{
    CFlatButton button(true);
    HWND hwnd = MakeButton(button, false);
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // Without this check the rest could pass for a button that had never taken the press.
    ASSERT_TRUE(button.IsPressed());
    // (-8, -8) of the button is the host's client area.
    button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-8, -8));
    EXPECT_FALSE(button.IsPressed());
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-8, -8));
    EXPECT_EQ(0, button.GetState());
    EXPECT_EQ(0, PostedClicks(hwnd));
}

TEST_F(FlatButtonTest, HoverFollowsTheMouseAndEndsWhenTheCaptureGoes)
{
    CFlatButton button(true);
    HWND hwnd = MakeButton(button, false);
    // The hover checks need the button to be the topmost window at this point. Stop here if
    // something covers it.
    ASSERT_EQ(hwnd, ::WindowFromPoint(ScreenPoint(hwnd, 5, 5)));
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(button.IsHovered());
    EXPECT_EQ(hwnd, ::GetCapture());  // so that leaving is noticed
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(-8, -8));
    EXPECT_FALSE(button.IsHovered());
    EXPECT_EQ(nullptr, ::GetCapture());

    // Enters again to test the second way a hover ends: SetCapture makes Windows tell the old
    // owner that it lost the capture. If the button answered by releasing the capture, it would
    // take it from the new owner.
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ::SetCapture(m_host.GetHwnd());  // another window takes the mouse
    EXPECT_FALSE(button.IsHovered());
    EXPECT_EQ(m_host.GetHwnd(), ::GetCapture());  // and keeps it
    ::ReleaseCapture();
}

TEST_F(FlatButtonTest, ToolTipTextReachesTheButtonThroughItsParent)
{
    CFlatButton button(true);
    HWND hwnd = MakeButton(button, true);
    // Plays the part of the tooltip: it asks the parent, and lParam names the button the text is
    // for. The answer is copied into a string, and a missing text becomes "(none)" so that a
    // failure is readable.
    auto askedText = [&]() {
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = m_host.GetHwnd();  // a tooltip would name itself
        info.hdr.code = TTN_GETDISPINFOW;
        info.lParam = reinterpret_cast<LPARAM>(hwnd);
        ::SendMessageW(m_host.GetHwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        return std::wstring(info.lpszText ? info.lpszText : L"(none)");
    };
    struct Case { int state; bool enabled; const wchar_t* expected; };
    const Case cases[] = {
        {0, true, L"first"},
        {1, true, L"first"},
        {2, true, L"second"},
        {2, false, L"first"},  // disabled: the text of states 0 and 1
    };
    // One button runs through all rows, so each row sets both the state and the flag and takes
    // nothing over from the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << (c.enabled ? "" : ", disabled"));
        button.SetState(c.state);
        button.SetEnabled(c.enabled);
        EXPECT_EQ(c.expected, askedText());
    }
    wchar_t text[20] = {};
    ::GetWindowTextW(hwnd, text, 20);
    // The child was created with an empty text, so its window text comes from the button object.
    // It is the first text even though the last state set was 2.
    EXPECT_STREQ(L"first", text);
}

TEST_F(FlatButtonTest, FrameShowsHoverPressedAndOnOnlyWhileEnabled)
{
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    struct Case {
        const char* name;
        int state;
        bool hover, pressed, enabled;
        COLORREF topLeft, bottomRight;
    };
    // The disabled row is hovered as well, and IsHovered must still be true there. Its missing
    // frame therefore comes from the flag and not from the mouse being away.
    const Case cases[] = {
        {"off, mouse away: no frame", 0, false, false, true, face, face},
        {"off, hovered: raised", 0, true, false, true, kWhite, kGrey},
        {"off, pressed: sunken", 0, true, true, true, kGrey, kWhite},
        {"on: sunken", 1, false, false, true, kGrey, kWhite},
        {"state 2: sunken", 2, false, false, true, kGrey, kWhite},
        {"on but disabled: no frame", 1, true, false, false, face, face},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFlatButton button(true);
        HWND hwnd = MakeButton(button, true);
        button.SetState(c.state);
        button.SetEnabled(c.enabled);
        // The move goes before the press, as with a real mouse, so the pressed row is hovered too.
        if (c.hover)
            button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        if (c.pressed)
            button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        ASSERT_EQ(c.hover, button.IsHovered());
        CDrawnButton drawn(button);
        EXPECT_EQ(TRUE, drawn.Answer());
        EXPECT_EQ(c.topLeft, drawn.At(0, 0));
        // Each edge is probed near both ends: (0, 0) and (0, 20) on the left, (23, 21) and (23, 1)
        // on the right. The corners (0, 21) and (23, 0), where the two colours meet, are not
        // checked.
        EXPECT_EQ(c.topLeft, drawn.At(0, kHeight - 2));
        EXPECT_EQ(c.bottomRight, drawn.At(kWidth - 1, kHeight - 1));
        EXPECT_EQ(c.bottomRight, drawn.At(kWidth - 1, 1));
        // One pixel further in the face colour must show, so the frame is one pixel wide.
        EXPECT_EQ(face, drawn.At(1, 1));
        ::ReleaseCapture();
        ::DestroyWindow(hwnd);
    }
}

TEST_F(FlatButtonTest, StateTwoShowsTheSecondImageAndDisabledGraysIt)
{
    CFlatButton button(true);
    MakeButton(button, true);
    button.SetState(1);
    // Image returns a vector of its own, which stays valid after the temporary CDrawnButton is
    // gone.
    std::vector<COLORREF> first = CDrawnButton(button).Image();
    button.SetState(2);
    std::vector<COLORREF> second = CDrawnButton(button).Image();
    button.SetState(0);
    EXPECT_EQ(first, CDrawnButton(button).Image());  // states 0 and 1 share the image
    EXPECT_NE(first, second);
    // The state is still 0, so a difference from the first image can come only from the disabled
    // look.
    button.SetEnabled(false);
    EXPECT_NE(first, CDrawnButton(button).Image());
}
