// The main window at 96, 120, 144 and 192 DPI, told of each as the platform
// tells it when the window moves to a monitor of that DPI, and made as
// small as it lets itself be: every control keeps the width its text
// needs, in its own font, and fonts and pictures follow the DPI.
#include "MainWndTestSupport.h"

#include "controls/ButtonedEdit.h"
#include "controls/FlatButton.h"
#include "framework/Application.h"
#include "page/FindPage.h"
#include "resources/CommandIds.h"

#include <commctrl.h>
#include <richedit.h>

#include <string>
#include <vector>

namespace {

// The scales 100, 125, 150 and 200 percent, counted from 96 DPI.
const UINT kDpis[] = {96, 120, 144, 192};

// Takes a length in pixels at 96 DPI and gives it at another, rounded to the nearest pixel: 16
// becomes 20 at 120 DPI, 24 at 144 and 32 at 192.
int Scale(int length, UINT dpi)
{
    return ::MulDiv(length, static_cast<int>(dpi), 96);
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

std::wstring TextOf(HWND window)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

// A screen device context with a window's font selected: texts measured
// as the control draws them.
class CMeasure {
public:
    explicit CMeasure(HWND control) : m_dc(::GetDC(nullptr))
    {
        // A control that was never given a font answers null and draws with the system font, so
        // that one is selected for measuring. Font() still answers null then, which FontHeight
        // turns into 0.
        m_font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
        m_old = ::SelectObject(m_dc, m_font ? static_cast<HGDIOBJ>(m_font) : ::GetStockObject(SYSTEM_FONT));
    }
    // The former object is selected again before the context is released. The font belongs to the
    // control, so it is not deleted here.
    ~CMeasure()
    {
        ::SelectObject(m_dc, m_old);
        ::ReleaseDC(nullptr, m_dc);
    }
    int Width(const std::wstring& text) const
    {
        SIZE size = {};
        ::GetTextExtentPoint32W(m_dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }
    int AverageChar() const
    {
        TEXTMETRICW metrics = {};
        ::GetTextMetricsW(m_dc, &metrics);
        return metrics.tmAveCharWidth;
    }
    HFONT Font() const { return m_font; }

private:
    HDC m_dc;
    HFONT m_font = nullptr;
    HGDIOBJ m_old;
};

// The window rectangle comes in screen coordinates; mapping from a null window turns both of its
// corners, the two points, into the parent's client coordinates.
RECT RectIn(HWND parent, HWND child)
{
    RECT rc = {};
    ::GetWindowRect(child, &rc);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

int WidthOf(const RECT& rc)
{
    return rc.right - rc.left;
}

// A negative lfHeight is a character height in pixels, which is how the expected values are
// written. A missing font gives 0, which equals none of them, so the check fails instead of
// passing by accident.
LONG FontHeight(HFONT font)
{
    LOGFONTW logFont = {};
    if (!font || !::GetObjectW(font, sizeof(logFont), &logFont))
        return 0;
    return logFont.lfHeight;
}

std::wstring DateText(const SYSTEMTIME& day)
{
    wchar_t text[80] = {};
    ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &day, nullptr, text, 80);
    return text;
}

// What a control of this kind needs to show its text uncut.
void ExpectTextFits(HWND control, UINT dpi)
{
    // The window class decides the check, since each kind of control spends part of its width on
    // something other than text. A class without a branch here is not checked.
    const std::wstring kind = ClassOf(control);
    const std::wstring text = TextOf(control);
    SCOPED_TRACE(testing::Message() << "control " << ::GetDlgCtrlID(control) << " (" << testing::PrintToString(kind)
                                    << ", \"" << testing::PrintToString(text) << "\")");
    // Holds the control's own font for the rest of the function, so all widths below are measured
    // as this control draws them.
    CMeasure measure(control);
    RECT client = {};
    ::GetClientRect(control, &client);
    const LONG_PTR style = ::GetWindowLongPtrW(control, GWL_STYLE);
    if (kind == L"Static") {
        EXPECT_GE(client.right, measure.Width(text));
    } else if (kind == L"Button") {
        // The button types are numbers in the low bits, not separate flags, so they are masked out
        // and compared whole.
        const LONG_PTR type = style & BS_TYPEMASK;
        if (type == BS_GROUPBOX)
            EXPECT_GE(client.right, measure.Width(text) + Scale(16, dpi));
        else if (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX)
            EXPECT_GE(client.right, measure.Width(text) + ::GetSystemMetrics(SM_CXMENUCHECK) + Scale(4, dpi));
        else if (type == BS_OWNERDRAW) {
            auto* button = dynamic_cast<CFlatButton*>(GetApp().Lookup(control));
            // A failed assertion leaves only this function; the calling loops go on with the next
            // control.
            ASSERT_NE(nullptr, button);
            // The picture has to match the DPI exactly, 24 pixels at 144 DPI. The two checks below
            // then make sure that the button is large enough to show it whole.
            EXPECT_EQ(Scale(16, dpi), button->ImageSize());   // the picture of this DPI
            EXPECT_GE(client.right, button->ImageSize());
            EXPECT_GE(client.bottom, button->ImageSize());
        } else
            EXPECT_GE(client.right, measure.Width(text) + Scale(8, dpi));
    } else if (kind == L"Edit") {
        // Room for ten characters besides the box's own buttons.
        RECT format = {};
        ::SendMessageW(control, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
        // The formatting rectangle is the part of the box where text goes. Measuring it and not
        // the client area leaves out the space taken by the box's buttons.
        EXPECT_GE(WidthOf(format), 10 * measure.AverageChar());
        if (auto* box = dynamic_cast<CButtonedEdit*>(GetApp().Lookup(control)); box && box->GetButtonCount()) {
            EXPECT_EQ(dpi, box->Dpi());
        }
    } else if (kind == L"ComboBox") {
        COMBOBOXINFO info = {};
        // The call fails unless the size is set first.
        info.cbSize = sizeof(info);
        ASSERT_TRUE(::GetComboBoxInfo(control, &info));
        int count = static_cast<int>(::SendMessageW(control, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t item[128] = {};
            ::SendMessageW(control, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
            SCOPED_TRACE(testing::Message() << "item " << testing::PrintToString(std::wstring(item)));
            // rcItem is the field without the drop-down arrow. Every entry is measured, not just
            // the selected one, because the user may choose any of them.
            EXPECT_GE(WidthOf(info.rcItem), measure.Width(item));
        }
    } else if (kind == L"SysDateTimePick32") {
        // Left of the drop-down button: the date shown, and the widest one.
        DATETIMEPICKERINFO info = {};
        info.cbSize = sizeof(info);
        // The width of a scroll bar serves as the button's width when the control does not answer
        // the message or reports an empty button rectangle.
        int button = ::GetSystemMetrics(SM_CXVSCROLL);
        if (::SendMessageW(control, DTM_GETDATETIMEPICKERINFO, 0, reinterpret_cast<LPARAM>(&info)) &&
            WidthOf(info.rcButton) > 0)
            button = WidthOf(info.rcButton);
        SYSTEMTIME shown = {};
        ::SendMessageW(control, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown));
        SYSTEMTIME widest = {};
        // A day and a month of two digits each, so a short date made of numbers has its full
        // length. The date shown may be shorter and would hide a field that is too narrow.
        widest.wYear = 2028;
        widest.wMonth = 12;
        widest.wDay = 28;
        for (const SYSTEMTIME& day : {shown, widest}) {
            std::wstring date = DateText(day);
            SCOPED_TRACE(testing::Message() << "date " << testing::PrintToString(date));
            // What remains after the button and a margin of 4 pixels at 96 DPI, 6 at 144, has to
            // hold the date.
            EXPECT_GE(client.right - button - Scale(4, dpi), measure.Width(date));
        }
    }
}

// Every shown control of a panel: its text fits, its font is the DPI's,
// it stays inside the panel and, the group box aside, off its neighbours.
void ExpectPanelFits(HWND panel, UINT dpi)
{
    RECT client = {};
    ::GetClientRect(panel, &client);
    std::vector<HWND> shown;
    for (HWND child = ::GetWindow(panel, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (::IsWindowVisible(child))
            shown.push_back(child);
    // With nothing visible the loops below would check nothing and the panel would pass.
    ASSERT_FALSE(shown.empty());
    for (HWND child : shown) {
        ExpectTextFits(child, dpi);
        RECT rc = RectIn(panel, child);
        SCOPED_TRACE(testing::Message() << "control " << ::GetDlgCtrlID(child));
        // A font of 8 points, at 72 points to the inch: -11 at 96 DPI, -13 at 120, -16 at 144 and
        // -21 at 192.
        EXPECT_EQ(-::MulDiv(8, static_cast<int>(dpi), 72), FontHeight(CMeasure(child).Font()));
        EXPECT_LE(rc.right, client.right);
        EXPECT_GE(rc.left, 0);
        // The style bits of a group box mean something else for other window classes, so the class
        // name is needed as well.
        const bool group = (::GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX &&
                           ClassOf(child) == L"Button";
        for (HWND other : shown) {
            // A group box surrounds the controls it groups and overlaps them by design, so it is
            // left out on either side of the comparison.
            if (other == child || group || ((::GetWindowLongPtrW(other, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX &&
                                            ClassOf(other) == L"Button"))
                continue;
            RECT overlap = {};
            RECT otherRect = RectIn(panel, other);
            // IntersectRect finds nothing when two rectangles only share an edge, so controls may
            // touch.
            EXPECT_FALSE(::IntersectRect(&overlap, &rc, &otherRect)) << "overlaps control " << ::GetDlgCtrlID(other);
        }
    }
}

class MainWindowDpi : public MainWindowTest {
protected:
    // The platform's message for a window moved to a monitor of dpi, with
    // its place there; answers that place.
    RECT MoveToDpi(CMainWnd& mainWnd, UINT dpi)
    {
        RECT rect = {};
        ::GetWindowRect(mainWnd.GetHwnd(), &rect);
        // Read before the message is sent, because handling it changes the window's DPI.
        UINT from = mainWnd.Dpi();
        // The corner stays and the size follows the ratio of the two values: a width of 1000 going
        // from 120 to 96 DPI is suggested as 800.
        RECT suggested = {rect.left, rect.top, rect.left + ::MulDiv(rect.right - rect.left, dpi, from),
                          rect.top + ::MulDiv(rect.bottom - rect.top, dpi, from)};
        // Both halves of the first parameter carry the DPI, one for each axis. The second points
        // to the rectangle, which only has to live until SendMessage returns.
        mainWnd.SendMessage(WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        PumpMessages();
        return suggested;
    }
    // As small as a drag of its corner can make it.
    void MakeSmallest(CMainWnd& mainWnd)
    {
        ::SetWindowPos(mainWnd.GetHwnd(), nullptr, 0, 0, 1, 1, SWP_NOZORDER | SWP_NOACTIVATE);
        // The size of 1 by 1 asked for above is raised to the window's own minimum. Messages still
        // queued are handled here, before anything is measured.
        PumpMessages();
    }
    // Checks one page from top to bottom: the panels and their controls, then the tabs and lists
    // below them, then the text views. The window has to be at its final size and DPI before the
    // call.
    void ExpectPageFits(CFindPage& page, UINT dpi)
    {
        CCriteriaPanels& panels = page.GetCriteriaPanels();
        // Listed from left to right, because the loop below expects each panel to begin no further
        // left than the previous visible one ended.
        HWND row[] = {panels.General().GetHwnd(), panels.Advanced().GetHwnd(), page.GetActionPanel().GetHwnd()};
        RECT client = {};
        ::GetClientRect(page.GetHwnd(), &client);
        int right = 0;
        for (HWND panel : row) {
            // The Advanced panel may be switched off; it then takes no part, and the next panel is
            // compared with the one before it.
            if (!::IsWindowVisible(panel))
                continue;
            SCOPED_TRACE(testing::Message() << "panel " << testing::PrintToString(TextOf(::GetWindow(panel, GW_CHILD))));
            RECT rc = RectIn(page.GetHwnd(), panel);
            EXPECT_GE(rc.left, right);   // the panels stand side by side
            right = rc.right;
            // This compares the controls with their own panel only. A panel could itself reach
            // beyond the page, so the loop below compares the same controls with the page's right
            // edge.
            ExpectPanelFits(panel, dpi);
            // What the panel shows is on the page.
            for (HWND child = ::GetWindow(panel, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
                if (::IsWindowVisible(child)) {
                    EXPECT_LE(RectIn(page.GetHwnd(), child).right, client.right) << "control " << ::GetDlgCtrlID(child);
                }
            }
        }
        // Below the panels, in the DPI's fonts and pictures.
        EXPECT_GE(RectIn(page.GetHwnd(), page.GetResultsTabs()).top, RectIn(page.GetHwnd(), row[0]).bottom);
        const LONG dialogHeight = -::MulDiv(8, static_cast<int>(dpi), 72);
        for (HWND child : {page.GetResultsTabs(), page.GetLowerTabs(), page.GetList(FindResultKind::Found).GetHwnd()})
            EXPECT_EQ(dialogHeight, FontHeight(CMeasure(child).Font()));
        // The file view has a larger font than the other controls, 10 points: -13 at 96 DPI and
        // -20 at 144.
        EXPECT_EQ(-::MulDiv(10, static_cast<int>(dpi), 72), FontHeight(CMeasure(page.GetFileView()).Font()));
        int cx = 0;
        int cy = 0;
        ImageList_GetIconSize(page.GetList(FindResultKind::Found).GetImageList(), &cx, &cy);
        EXPECT_EQ(Scale(16, dpi), cx);
        // The matches view's text: 8 points at this DPI, in the view's own
        // unit (twips of the screen's DPI).
        CHARFORMAT2W format = {};
        format.cbSize = sizeof(format);
        ::SendMessageW(page.GetMatchesView(), EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
        HDC screen = ::GetDC(nullptr);
        int screenDpi = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
        // A twip is 1/1440 inch. The font's pixels are converted with the screen's DPI, not the
        // window's: 16 pixels at 144 DPI on a screen of 96 are 16 * 1440 / 96 = 240 twips. The
        // tolerance of 20 is a little more than one pixel there, 15 twips, and absorbs the
        // rounding.
        EXPECT_NEAR(::MulDiv(-dialogHeight, 1440, screenDpi), format.yHeight, 20);
        EXPECT_TRUE(format.dwEffects & CFE_BOLD);
    }
};

TEST_F(MainWindowDpi, AtTheSmallestSizeNoControlIsNarrowerThanItsText)
{
    for (bool advanced : {true, false}) {
        for (UINT dpi : kDpis) {
            SCOPED_TRACE(testing::Message() << dpi << " DPI, Advanced " << (advanced ? "shown" : "hidden"));
            auto mainWnd = Open();
            if (!advanced)
                Command(*mainWnd, ID_VIEW_ADVANCED);
            // The DPI comes first and the shrinking second, because the smallest size depends on
            // the DPI.
            MoveToDpi(*mainWnd, dpi);
            EXPECT_EQ(dpi, mainWnd->Dpi());
            MakeSmallest(*mainWnd);
            RECT rect = {};
            ::GetWindowRect(mainWnd->GetHwnd(), &rect);
            // The floor of a small window, in this DPI's pixels.
            EXPECT_GE(rect.right - rect.left, Scale(600, dpi));
            EXPECT_GE(rect.bottom - rect.top, Scale(400, dpi));
            // The checks above give only a lower limit, 900 by 600 at 144 DPI. These compare the
            // size with the minimum the window itself reports, so they show that this minimum is
            // what stopped it.
            POINT least = mainWnd->MinimumTrackSize();
            EXPECT_EQ(least.x, rect.right - rect.left);
            EXPECT_EQ(least.y, rect.bottom - rect.top);
            ExpectPageFits(*mainWnd->SelectedPage(), dpi);
            int cx = 0;
            int cy = 0;
            // The picture list of the page tabs belongs to the main window's tab control, so it is
            // checked here and not with the page.
            ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(mainWnd->GetTabs().SendMessage(TCM_GETIMAGELIST)), &cx, &cy);
            EXPECT_EQ(Scale(16, dpi), cx);
            Close(*mainWnd);
        }
    }
}

// One page has lived through both changes, and the other was made between them at 144 DPI. Both
// have to come back to 96 DPI in full.
TEST_F(MainWindowDpi, APageMadeAfterTheChangeAndOneMovedBackFollowTheWindow)
{
    auto mainWnd = Open();
    MoveToDpi(*mainWnd, 144);
    Command(*mainWnd, ID_PAGES_NEW);   // made at the new DPI
    MakeSmallest(*mainWnd);
    ExpectPageFits(*mainWnd->SelectedPage(), 144);
    MoveToDpi(*mainWnd, 96);           // and back, every page
    MakeSmallest(*mainWnd);
    // Only one page is selected while the DPI changes. Each is selected in turn, so the page that
    // was hidden at that moment is checked too.
    for (int tab = 0; tab < 2; ++tab) {
        SCOPED_TRACE(testing::Message() << "tab " << tab);
        ClickTab(*mainWnd, tab);
        ExpectPageFits(*mainWnd->SelectedPage(), 96);
    }
    Close(*mainWnd);
}

}  // namespace

TEST_F(MainWindowDpi, TakesThePlaceThePlatformSuggests)
{
    auto mainWnd = Open();
    Command(*mainWnd, ID_VIEW_ADVANCED);   // small enough for any screen at 120 DPI
    MoveToDpi(*mainWnd, 120);
    ::SetWindowPos(mainWnd->GetHwnd(), nullptr, 20, 10, 1000, 700, SWP_NOZORDER | SWP_NOACTIVATE);
    // The window was 1000 by 700 at 120 DPI, so 96 / 120 of it is 800 by 560. The window may take
    // this size only if it is not below its own minimum at 96 DPI.
    RECT suggested = MoveToDpi(*mainWnd, 96);
    RECT rect = {};
    ::GetWindowRect(mainWnd->GetHwnd(), &rect);
    // The expected place is written out in numbers, so a mistake in the way MoveToDpi works out
    // the rectangle would show as well; the last check compares with that rectangle itself.
    EXPECT_EQ(20, rect.left);
    EXPECT_EQ(10, rect.top);
    EXPECT_EQ(800, rect.right - rect.left);
    EXPECT_EQ(560, rect.bottom - rect.top);
    EXPECT_EQ(suggested.right, rect.right);
    Close(*mainWnd);
}
