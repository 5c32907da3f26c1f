// The buttoned edit: the room its buttons take, where each one lies, hit
// tests in the frame, clicks and tooltips.
#include "ControlHost.h"

#include "controls/ButtonedEdit.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include <vector>

namespace {

// The ids do not follow the order of the buttons, so a posted command cannot be mistaken for a
// button's index.
constexpr int kCommandFirst = 2014;
constexpr int kCommandSecond = 1004;
constexpr int kCommandThird = 2010;

// Gives each test a fresh host window with one edit in it. Mouse and keyboard input is sent
// straight to the edit as window messages, so the real pointer has no part in hit tests, clicks or
// tooltips.
class ButtonedEditTest : public testing::Test {
protected:
    ButtonedEditTest() : m_host(330, 300, 320, 80)
    {
        // A dialog gives its bordered edits the sunken client edge.
        HWND hwnd = m_host.AddChild(L"EDIT", ES_AUTOHSCROLL, RECT{10, 10, 250, 34}, 1038, L"",
                                    WS_EX_CLIENTEDGE);
        m_edit.Attach(hwnd, false);
    }
    // This body runs before the members are destroyed, so the edit is detached while the host
    // still exists.
    ~ButtonedEditTest() override { m_edit.Detach(); }

    int ClientWidth() const
    {
        RECT client = {};
        ::GetClientRect(m_edit.GetHwnd(), &client);
        // A client rectangle starts at 0, so its right side is the width, without the frame and
        // the buttons.
        return client.right;
    }
    // The order of adding sets the index: 0 is the rightmost button and 2 the leftmost. Their
    // widths are 16, 16 and 14.
    void AddThreeButtons()
    {
        m_edit.AddButton({L"...", 0, 0, 16, kCommandFirst, L"Browse for multiple folders"});
        m_edit.AddButton({L"...", 0, 0, 16, kCommandSecond, L"Browse for folder"});
        m_edit.AddButton({L"", 0, 0, 14, kCommandThird, L"Display history list"});
    }
    // The screen point at (dx, dy) from the top-left corner of button index.
    POINT InButton(int index, int dx, int dy) const
    {
        // The button rectangle counts from the corner of the whole window, frame included, not
        // from the client area, so the window's origin is added. Offsets may be negative or past
        // the width, which is how tests reach the gaps.
        RECT rc = m_edit.GetButtonRect(index);
        RECT window = {};
        ::GetWindowRect(m_edit.GetHwnd(), &window);
        return POINT{window.left + rc.left + dx, window.top + rc.top + dy};
    }
    LRESULT HitTest(POINT screen) const
    {
        return m_edit.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    }
    void Press(POINT screen)
    {
        // The buttons lie outside the client area, so a press on one arrives as a non-client
        // message with screen coordinates.
        m_edit.SendMessage(WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(screen.x, screen.y));
    }
    void Release(POINT screen)
    {
        // The press captures the mouse, and captured mouse messages arrive as client ones, so the
        // release needs client coordinates even over a button. They may lie outside the client
        // rectangle.
        POINT client = screen;
        ::ScreenToClient(m_edit.GetHwnd(), &client);
        m_edit.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    }
    std::vector<int> PostedCommands()
    {
        std::vector<int> commands;
        for (const MSG& msg : m_host.TakePosted(WM_COMMAND)) {
            // A zero high word and a zero lParam make it look like a menu command; a control's own
            // notification would carry its window handle.
            EXPECT_EQ(0, HIWORD(msg.wParam));
            EXPECT_EQ(0, msg.lParam);
            commands.push_back(LOWORD(msg.wParam));
        }
        return commands;
    }

    CControlHost m_host;
    CButtonedEdit m_edit;
};

}  // namespace

TEST_F(ButtonedEditTest, ButtonsTakeTheirWidthsAndTheSpacingOffTheTextArea)
{
    int before = ClientWidth();
    AddThreeButtons();
    // Three buttons have two gaps of 2 between them and none at the ends: 16 + 16 + 14 + 4 = 50,
    // the amount the text area loses.
    EXPECT_EQ(16 + 16 + 14 + 2 * 2, m_edit.ButtonsWidth());
    EXPECT_EQ(before - 50, ClientWidth());
}

TEST_F(ButtonedEditTest, FirstButtonIsTheRightmostAndEachSitsInTheFrame)
{
    AddThreeButtons();
    RECT window = {};
    RECT client = {};
    ::GetWindowRect(m_edit.GetHwnd(), &window);
    ::GetClientRect(m_edit.GetHwnd(), &client);
    POINT clientOrigin = ScreenPoint(m_edit.GetHwnd(), 0, 0);
    int frameLeft = clientOrigin.x - window.left;
    int frameTop = clientOrigin.y - window.top;
    // What is left of the window's width once the left frame, the text area and the buttons are
    // taken off. With a width of 240 and a frame of 2 the text area is 186, and this gives 240 - 2
    // - 186 - 50 = 2.
    int frameRight = (window.right - window.left) - frameLeft - client.right - m_edit.ButtonsWidth();
    ASSERT_GT(frameLeft, 0);  // the edit has a frame

    const int widths[] = {16, 16, 14};
    // The walk goes from right to left. With those numbers it starts at 238: the buttons span 222
    // to 238, 204 to 220 and 188 to 202, and 188 is also where the text area ends, 2 + 186.
    int right = (window.right - window.left) - frameRight;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "button " << i);
        RECT rc = m_edit.GetButtonRect(i);
        EXPECT_EQ(right, rc.right);
        EXPECT_EQ(right - widths[i], rc.left);
        EXPECT_EQ(frameTop, rc.top);
        EXPECT_EQ(frameTop + client.bottom, rc.bottom);
        right = rc.left - CButtonedEdit::kSpacing;
    }
    // The last button ends where the text area does.
    EXPECT_EQ(frameLeft + client.right, m_edit.GetButtonRect(2).left);
}

TEST_F(ButtonedEditTest, HitTestAnswersBorderOnButtonsOnly)
{
    AddThreeButtons();
    RECT second = m_edit.GetButtonRect(1);
    int height = second.bottom - second.top;
    struct Case { const char* name; POINT point; bool onButton; };
    // Right and bottom edges are exclusive: in a button 16 wide, column 15 still belongs to it and
    // column 16 is the gap. Since later buttons lie further left, column -1 of the second falls in
    // the gap before the third.
    const Case cases[] = {
        {"first button's middle", InButton(0, 8, height / 2), true},
        {"second button's left edge", InButton(1, 0, 0), true},
        {"second button's last column", InButton(1, 15, height - 1), true},
        {"gap between second and third", InButton(1, -1, height / 2), false},
        {"gap between first and second", InButton(1, 16, height / 2), false},
        {"third button's left edge", InButton(2, 0, height / 2), true},
        {"text area", ScreenPoint(m_edit.GetHwnd(), 5, 5), false},
        {"below the buttons", InButton(0, 8, height), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LRESULT hit = HitTest(c.point);
        if (c.onButton)
            EXPECT_EQ(HTBORDER, hit);
        else
            EXPECT_NE(HTBORDER, hit);
    }
}

TEST_F(ButtonedEditTest, PressAndReleaseOnOneButtonPostsItsCommandOnce)
{
    AddThreeButtons();
    Press(InButton(1, 5, 5));
    // Checked between press and release: the button shows as pressed, and the capture makes sure
    // that the release comes to this edit wherever the pointer goes.
    EXPECT_TRUE(m_edit.IsButtonPressed(1));
    EXPECT_EQ(m_edit.GetHwnd(), ::GetCapture());
    // Another point on the same button: a click needs the same button, not the same spot.
    Release(InButton(1, 6, 4));
    // Comparing the whole list also proves that the command was posted once and that no other
    // button answered.
    EXPECT_EQ(std::vector<int>{kCommandSecond}, PostedCommands());
    EXPECT_FALSE(m_edit.IsButtonPressed(1));
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(ButtonedEditTest, ReleaseAwayFromThePressedButtonPostsNothing)
{
    AddThreeButtons();
    struct Case { const char* name; POINT release; };
    const Case cases[] = {
        {"on another button", InButton(0, 5, 5)},
        {"in the text area", ScreenPoint(m_edit.GetHwnd(), 5, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Press(InButton(1, 5, 5));
        Release(c.release);
        EXPECT_TRUE(PostedCommands().empty());
        // The press has to be forgotten even though nothing was clicked, or the next case would
        // start with a button still down.
        EXPECT_FALSE(m_edit.IsButtonPressed(1));
    }
    // A release with no press (the end of a text selection) clicks nothing.
    Release(InButton(2, 3, 3));
    EXPECT_TRUE(PostedCommands().empty());
}

TEST_F(ButtonedEditTest, F4OrAltDownClicksTheLeftmostButton)
{
    AddThreeButtons();
    m_edit.SendMessage(WM_KEYDOWN, VK_F4, 0);
    // Bit 29 of lParam is the flag that Alt is held, as in a real Alt+Down message.
    m_edit.SendMessage(WM_SYSKEYDOWN, VK_DOWN, 1 << 29);
    m_edit.SendMessage(WM_KEYDOWN, VK_DOWN, 0);  // without Alt: the caret's
    // Three keys but two commands, both from the button added last, which is the leftmost.
    EXPECT_EQ((std::vector<int>{kCommandThird, kCommandThird}), PostedCommands());
}

TEST_F(ButtonedEditTest, ToolTipIsTheTextOfTheButtonUnderThePoint)
{
    AddThreeButtons();
    EXPECT_EQ(L"Browse for multiple folders", m_edit.ToolTipTextAt(InButton(0, 3, 3)));
    EXPECT_EQ(L"Browse for folder", m_edit.ToolTipTextAt(InButton(1, 3, 3)));
    EXPECT_EQ(L"Display history list", m_edit.ToolTipTextAt(InButton(2, 3, 3)));
    EXPECT_EQ(L"", m_edit.ToolTipTextAt(ScreenPoint(m_edit.GetHwnd(), 5, 5)));
}

namespace {

std::wstring TextOf(HWND hwnd)
{
    wchar_t text[100] = {};
    ::GetWindowTextW(hwnd, text, 100);
    return text;
}

}  // namespace

TEST_F(ButtonedEditTest, ToolTipShowsBelowTheButtonUnderThePointerAfterItsDelay)
{
    AddThreeButtons();
    HWND tip = m_edit.GetToolTip();
    ASSERT_NE(nullptr, tip);
    struct Case { int button; const wchar_t* text; };
    const Case cases[] = {
        {0, L"Browse for multiple folders"},
        {1, L"Browse for folder"},   // straight from the neighbour
        {2, L"Display history list"},
    };
    RECT window = {};
    ::GetWindowRect(m_edit.GetHwnd(), &window);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button);
        POINT at = InButton(c.button, 3, 3);
        // The pointer moves over the frame, so the move is a non-client message in screen
        // coordinates.
        m_edit.SendMessage(WM_NCMOUSEMOVE, HTBORDER, MAKELPARAM(at.x, at.y));
        // From the second row on, the tip is still up from the button before, so this also checks
        // that moving to a neighbour hides it until the delay has run again.
        EXPECT_FALSE(::IsWindowVisible(tip));   // not before its delay
        // Sending the timer message by hand stands in for the delay, so the test neither waits nor
        // depends on timing.
        m_edit.SendMessage(WM_TIMER, CButtonedEdit::kToolTipTimer, 0);
        ASSERT_TRUE(::IsWindowVisible(tip));
        EXPECT_EQ(c.text, TextOf(tip));
        RECT shown = {};
        ::GetWindowRect(tip, &shown);
        // The button's bottom is relative to the window, so the window's top is added before
        // comparing it with the tip's screen position.
        EXPECT_GE(shown.top, window.top + m_edit.GetButtonRect(c.button).bottom);
    }
    // Off the buttons, into the text or out of the edit: the tip goes.
    m_edit.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(::IsWindowVisible(tip));
    POINT at = InButton(0, 3, 3);
    // The tip is brought back first, since leaving the edit can only be tested on a visible one.
    m_edit.SendMessage(WM_NCMOUSEMOVE, HTBORDER, MAKELPARAM(at.x, at.y));
    m_edit.SendMessage(WM_TIMER, CButtonedEdit::kToolTipTimer, 0);
    ASSERT_TRUE(::IsWindowVisible(tip));
    m_edit.SendMessage(WM_NCMOUSELEAVE, 0, 0);
    EXPECT_FALSE(::IsWindowVisible(tip));
}

TEST_F(ButtonedEditTest, TextAreaKeepsWorkingAroundTheButtons)
{
    AddThreeButtons();
    ::SetWindowTextW(m_edit.GetHwnd(), L"C:\\Sources");
    // Read back through the control with the buttons already in place, so a narrower text area
    // must not shorten the text.
    EXPECT_EQ(L"C:\\Sources", m_edit.GetText());
    // Painting the frame with its buttons leaves the text alone.
    m_edit.SendMessage(WM_NCPAINT, 1, 0);
    EXPECT_EQ(L"C:\\Sources", m_edit.GetText());
}
