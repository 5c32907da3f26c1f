// The hyperlink: its colours through the parent, opening by click and space
// bar, the hover font, and several links coming and going on one parent.
#include "ControlHost.h"

#include "controls/HyperLink.h"
#include "framework/SelectObject.h"
#include "framework/UniqueHandle.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Counts what it would open instead of starting a browser.
class CRecordingLink : public CHyperLink {
public:
    int opened = 0;
    int hovers = 0;
    int leaves = 0;
    void OnHover() override { ++hovers; }
    void OnLeave() override { ++leaves; }

protected:
    bool OpenTarget() override
    {
        ++opened;
        return true;
    }
};

class HyperLinkTest : public testing::Test {
protected:
    HyperLinkTest() : m_host(340, 280, 300, 100)
    {
        m_static = m_host.AddChild(L"STATIC", SS_LEFT, RECT{10, 10, 200, 26}, 1091, L"https://orvanta.example.org/");
        m_other = m_host.AddChild(L"STATIC", SS_LEFT, RECT{10, 40, 200, 56}, 1092, L"plain text");
        m_plainColour = ColourGiven(m_other);
    }

    // The text colour the parent gives a static when asked to colour it.
    COLORREF ColourGiven(HWND staticControl)
    {
        HDC screen = ::GetDC(nullptr);
        CMemoryDc dc(::CreateCompatibleDC(screen));
        ::ReleaseDC(nullptr, screen);
        ::SetTextColor(dc.Get(), RGB(1, 2, 3));
        ::SendMessageW(m_host.GetHwnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.Get()),
                       reinterpret_cast<LPARAM>(staticControl));
        return ::GetTextColor(dc.Get());
    }
    bool IsUnderlined(HWND staticControl)
    {
        HFONT font = reinterpret_cast<HFONT>(::SendMessageW(staticControl, WM_GETFONT, 0, 0));
        LOGFONTW logFont = {};
        return font && ::GetObjectW(font, sizeof(logFont), &logFont) && logFont.lfUnderline;
    }

    CControlHost m_host;
    HWND m_static = nullptr;
    HWND m_other = nullptr;
    COLORREF m_plainColour = 0;  // what the parent gives a static of its own
};

}  // namespace

TEST_F(HyperLinkTest, ClickOpensTheTargetOnceAndTurnsTheLinkPurple)
{
    CRecordingLink link;
    ASSERT_TRUE(link.Attach(m_static));
    EXPECT_FALSE(link.Attach(m_static));
    EXPECT_NE(0, ::GetWindowLongPtrW(m_static, GWL_STYLE) & SS_NOTIFY);
    EXPECT_EQ(CHyperLink::kLinkColour, ColourGiven(m_static));
    ASSERT_NE(CHyperLink::kLinkColour, m_plainColour);
    EXPECT_EQ(m_plainColour, ColourGiven(m_other));  // other statics keep their colour

    ::SendMessageW(m_static, WM_LBUTTONUP, 0, MAKELPARAM(500, 5));  // beside the link
    EXPECT_EQ(0, link.opened);
    ::SendMessageW(m_static, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(1, link.opened);
    EXPECT_TRUE(link.IsVisited());
    EXPECT_EQ(CHyperLink::kVisitedColour, ColourGiven(m_static));
}

TEST_F(HyperLinkTest, SpaceBarOpensOtherKeysDoNot)
{
    CRecordingLink link;
    ASSERT_TRUE(link.Attach(m_static));
    ::SendMessageW(m_static, WM_KEYUP, VK_RETURN, 0);
    EXPECT_EQ(0, link.opened);
    ::SendMessageW(m_static, WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(1, link.opened);
}

TEST_F(HyperLinkTest, HoverUnderlinesUntilTheMouseLeaves)
{
    CRecordingLink link;
    ASSERT_TRUE(link.Attach(m_static));
    EXPECT_FALSE(IsUnderlined(m_static));
    ::SendMessageW(m_static, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(link.IsHovered());
    EXPECT_TRUE(IsUnderlined(m_static));
    EXPECT_EQ(m_static, ::GetCapture());
    EXPECT_EQ(1, link.hovers);
    ::SendMessageW(m_static, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(1, link.hovers);  // once per entry
    ::SendMessageW(m_static, WM_MOUSEMOVE, 0, MAKELPARAM(5, 300));
    EXPECT_FALSE(link.IsHovered());
    EXPECT_FALSE(IsUnderlined(m_static));
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(1, link.leaves);
}

TEST_F(HyperLinkTest, LinksOnOneParentComeAndGoInAnyOrderSharingOneFont)
{
    int before = CHyperLink::LiveLinkCount();
    auto first = std::make_unique<CRecordingLink>();
    auto second = std::make_unique<CRecordingLink>();
    ASSERT_TRUE(first->Attach(m_static));
    ASSERT_TRUE(second->Attach(m_other));
    EXPECT_EQ(before + 2, CHyperLink::LiveLinkCount());
    first.reset();  // the first one to subclass the parent goes first
    EXPECT_EQ(m_plainColour, ColourGiven(m_static));
    EXPECT_EQ(CHyperLink::kLinkColour, ColourGiven(m_other));
    ::SendMessageW(m_other, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(IsUnderlined(m_other));
    ::ReleaseCapture();
    EXPECT_FALSE(IsUnderlined(m_other));
    ::DestroyWindow(m_other);  // the window goes before its link object
    EXPECT_EQ(before, CHyperLink::LiveLinkCount());
    EXPECT_EQ(m_plainColour, ColourGiven(m_static));
}

namespace {

// The link painted into a white bitmap of its client size, row by row.
std::vector<COLORREF> PaintedPixels(HWND link)
{
    RECT client = {};
    ::GetClientRect(link, &client);
    HDC screen = ::GetDC(nullptr);
    CMemoryDc dc(::CreateCompatibleDC(screen));
    CBitmapHandle bitmap(::CreateCompatibleBitmap(screen, client.right, client.bottom));
    ::ReleaseDC(nullptr, screen);
    std::vector<COLORREF> pixels;
    {
        CSelectObject select(dc.Get(), bitmap.Get());
        ::FillRect(dc.Get(), &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ::SendMessageW(link, WM_PAINT, reinterpret_cast<WPARAM>(dc.Get()), 0);
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                pixels.push_back(::GetPixel(dc.Get(), x, y));
    }
    return pixels;
}

}  // namespace

TEST_F(HyperLinkTest, IsATabStopThatShowsTheFocusAndOpensOnEnter)
{
    CRecordingLink link;
    ASSERT_TRUE(link.Attach(m_static));
    EXPECT_NE(0, ::GetWindowLongPtrW(m_static, GWL_STYLE) & WS_TABSTOP);

    ::SetFocus(m_other);
    std::vector<COLORREF> unfocused = PaintedPixels(m_static);
    ::SetFocus(m_static);
    ASSERT_EQ(m_static, ::GetFocus());
    std::vector<COLORREF> focused = PaintedPixels(m_static);
    ASSERT_EQ(unfocused.size(), focused.size());
    // A dotted rectangle round the text: every other pixel of its edges.
    size_t changed = 0;
    for (size_t i = 0; i < focused.size(); ++i)
        changed += focused[i] != unfocused[i] ? 1 : 0;
    EXPECT_GT(changed, 20u);

    MSG enter = {m_static, WM_KEYDOWN, VK_RETURN, 1};
    LRESULT code = ::SendMessageW(m_static, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter));
    EXPECT_NE(0, code & DLGC_WANTMESSAGE);   // the dialog lets the link have it
    ::SendMessageW(m_static, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(1, link.opened);
}
