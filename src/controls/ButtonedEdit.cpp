/*
 * Keeps a row of buttons in the non-client area of an edit and handles their layout, painting,
 * mouse and keyboard input. WM_NCCALCSIZE records the edit's own frame widths in m_frame, and
 * GetButtonRect derives the positions used for both drawing and hit testing from them. A press
 * marks a button and takes the capture, and the release decides whether a command is posted.
 * Hovering runs separately, through m_hoverIndex, a timer and a tracking tooltip. Changes to the
 * buttons or the DPI go through RecalcFrame, which makes the system ask for the frame again.
 */
#include "controls/ButtonedEdit.h"

#include "framework/Application.h"
#include "framework/Dpi.h"
#include "framework/SelectObject.h"

#include <windowsx.h>

#include <algorithm>

namespace {

constexpr int kIconSize = 16;   // at 96 DPI

POINT PointOf(LPARAM lParam)
{
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

}  // namespace

CButtonedEdit::~CButtonedEdit() = default;

void CButtonedEdit::OnAttached()
{
    m_dpi = WindowDpi(m_hwnd);
    // A tooltip window that already exists is kept, not created again.
    if (IsWrapperOnly() || m_toolTip.GetHwnd())
        return;
    if (m_toolTip.Create(m_hwnd))
        m_toolTip.Activate(true);
}

void CButtonedEdit::AddButton(const EmbeddedButton& button)
{
    m_buttons.push_back(Button{button, false});
    // One tool for the whole edit: the buttons lie in its frame, whose mouse
    // messages a tooltip does not watch, so the edit shows the tool itself.
    if (m_buttons.size() == 1)
        m_toolTip.AddTrackingTool(m_hwnd);
    RecalcFrame();
}

int CButtonedEdit::ButtonsWidth() const
{
    if (m_buttons.empty())
        return 0;
    // Spacing counts only between buttons: at 96 DPI three buttons of width 16 take 3 * 16 + 2 * 2
    // = 52.
    int width = static_cast<int>(m_buttons.size() - 1) * ScaleForDpi(kSpacing, m_dpi);
    for (const Button& button : m_buttons)
        width += ButtonWidth(button);
    return width;
}

int CButtonedEdit::ButtonWidth(const Button& button) const
{
    return ScaleForDpi(button.look.width, m_dpi);
}

void CButtonedEdit::SetDpi(UINT dpi)
{
    if (dpi == m_dpi)
        return;
    m_dpi = dpi;
    RecalcFrame();
}

// Steps left from the inner edge of the right frame, so it relies on m_frame from the last
// WM_NCCALCSIZE. At 96 DPI, in a window 200 wide with a right frame of 2 and two buttons of width
// 16, button 0 spans 182 to 198 and button 1 spans 164 to 180.
RECT CButtonedEdit::GetButtonRect(int index) const
{
    RECT window = {};
    ::GetWindowRect(m_hwnd, &window);
    int right = (window.right - window.left) - m_frame.right;
    for (int i = 0; i < index; ++i)
        right -= ButtonWidth(m_buttons[static_cast<size_t>(i)]) + ScaleForDpi(kSpacing, m_dpi);
    RECT rc = {};
    rc.right = right;
    rc.left = right - ButtonWidth(m_buttons.at(static_cast<size_t>(index)));
    rc.top = m_frame.top;
    rc.bottom = (window.bottom - window.top) - m_frame.bottom;
    return rc;
}

// Works in window coordinates, like GetButtonRect. A point in the spacing between two buttons
// belongs to neither and gives -1.
int CButtonedEdit::ButtonFromScreenPoint(POINT screen) const
{
    RECT window = {};
    ::GetWindowRect(m_hwnd, &window);
    POINT relative = {screen.x - window.left, screen.y - window.top};
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        RECT rc = GetButtonRect(static_cast<int>(i));
        if (::PtInRect(&rc, relative))
            return static_cast<int>(i);
    }
    return -1;
}

LRESULT CButtonedEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCALCSIZE:
        return OnNcCalcSize(wParam, lParam);
    case WM_NCHITTEST:
        if (ButtonFromScreenPoint(PointOf(lParam)) != -1)
            return HTBORDER;  // a press on a button must not reach the text
        break;
    case WM_NCPAINT:
        // The edit paints its own frame first, and the buttons are then drawn over it.
        CEdit::WindowProc(message, wParam, lParam);
        OnNcPaint();
        return 0;
    case WM_NCMOUSEMOVE:
        OnNcMouseMove(lParam);
        break;
    case WM_NCMOUSELEAVE:
    // A client-area move means that the pointer has left the buttons for the text.
    case WM_MOUSEMOVE:
        EndHover();
        break;
    case WM_TIMER:
        // Other timers belong to the edit itself and are passed on.
        if (wParam != kToolTipTimer)
            break;
        ShowHoverTip();
        return 0;
    case WM_NCLBUTTONDOWN:
    // The second press of a quick pair arrives as a double-click, and must count as a press or
    // that click would be lost.
    case WM_NCLBUTTONDBLCLK:
        EndHover();
        OnNcButtonDown(lParam);
        break;
    case WM_LBUTTONUP:
        OnLeftButtonUp(lParam);
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (IsButtonKey(message, wParam)) {
            PostCommand(static_cast<int>(m_buttons.size()) - 1);
            return 0;
        }
        break;
    default:
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

LRESULT CButtonedEdit::OnNcCalcSize(WPARAM wParam, LPARAM lParam)
{
    // Both forms start with the proposed window rectangle, which the edit
    // turns into its client rectangle.
    RECT* client = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                          : reinterpret_cast<RECT*>(lParam);
    // Copied before the call, because the edit overwrites the rectangle in place.
    RECT proposed = *client;
    LRESULT result = CEdit::WindowProc(WM_NCCALCSIZE, wParam, lParam);
    // Measured before the buttons take their room, so m_frame holds the edit's own frame alone.
    // Otherwise GetButtonRect would shift the buttons left by their own width.
    m_frame = RECT{client->left - proposed.left, client->top - proposed.top,
                   proposed.right - client->right, proposed.bottom - client->bottom};
    if (!m_buttons.empty() && !::IsRectEmpty(client))
        client->right = std::max(client->left, client->right - ButtonsWidth());
    return result;
}

void CButtonedEdit::OnNcPaint() const
{
    if (m_buttons.empty())
        return;
    // The window DC has its origin at the window's corner, which matches the rectangles of
    // GetButtonRect.
    HDC dc = ::GetWindowDC(m_hwnd);
    if (!dc)
        return;
    // The last button is the leftmost, so this area reaches from its left edge to the right edge
    // of the first and covers the gaps too.
    RECT area = GetButtonRect(static_cast<int>(m_buttons.size()) - 1);
    area.right = GetButtonRect(0).right;
    ::FillRect(dc, &area, ::GetSysColorBrush(COLOR_WINDOW));
    for (size_t i = 0; i < m_buttons.size(); ++i)
        DrawButton(dc, m_buttons[i], GetButtonRect(static_cast<int>(i)));
    ::ReleaseDC(m_hwnd, dc);
}

void CButtonedEdit::DrawButton(HDC dc, const Button& button, const RECT& rc) const
{
    RECT face = rc;
    ::FillRect(dc, &face, ::GetSysColorBrush(COLOR_BTNFACE));
    if (button.pressed) {
        ::DrawEdge(dc, &face, EDGE_RAISED, BF_RECT | BF_FLAT | BF_ADJUST);
        ::FillRect(dc, &face, ::GetSysColorBrush(COLOR_BTNFACE));
    } else {
        ::DrawEdge(dc, &face, EDGE_RAISED, BF_RECT);
    }
    // The centre comes from rc and not from face, which BF_ADJUST shrinks for a pressed button, so
    // the caption and icon do not move.
    int centreX = (rc.left + rc.right) / 2;
    int centreY = (rc.top + rc.bottom) / 2;
    if (!button.look.caption.empty()) {
        HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        // WM_GETFONT returns null when the control uses the system font, so a stock font stands
        // in.
        CSelectObject select(dc, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
        int oldMode = ::SetBkMode(dc, TRANSPARENT);
        SIZE extent = {};
        const std::wstring& caption = button.look.caption;
        ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
        ::TextOutW(dc, centreX - extent.cx / 2, centreY - extent.cy / 2, caption.c_str(),
                   static_cast<int>(caption.size()));
        ::SetBkMode(dc, oldMode);
    }
    if (button.look.firstIconId != 0) {
        bool enabled = ::IsWindowEnabled(m_hwnd) != FALSE;
        int iconId = enabled ? button.look.firstIconId : button.look.secondIconId;
        // Drawn at the size the DPI asks for, from the picture of that size.
        const int size = ScaleForDpi(kIconSize, m_dpi);
        // A shared icon belongs to the system and must not be destroyed here.
        HICON icon = static_cast<HICON>(::LoadImageW(GetApp().GetInstance(), MAKEINTRESOURCEW(iconId),
                                                     IMAGE_ICON, size, size, LR_SHARED));
        if (icon) {
            // The icon is wider than a narrow button: keep it off the neighbours.
            int saved = ::SaveDC(dc);
            ::IntersectClipRect(dc, rc.left, rc.top, rc.right, rc.bottom);
            ::DrawIconEx(dc, centreX - size / 2 - 1, centreY - size / 2, icon, size, size, 0, nullptr, DI_NORMAL);
            ::RestoreDC(dc, saved);
        }
    }
}

void CButtonedEdit::OnNcMouseMove(LPARAM lParam)
{
    int index = ButtonFromScreenPoint(PointOf(lParam));
    // Moves within the same button end here, so they do not keep restarting the timer.
    if (index == m_hoverIndex)
        return;
    EndHover();
    if (index == -1 || m_buttons[static_cast<size_t>(index)].look.tooltip.empty())
        return;
    m_hoverIndex = index;
    // WM_NCMOUSELEAVE comes only when asked for, and once per request, so each new hover asks
    // again.
    TRACKMOUSEEVENT leave = {sizeof(leave), TME_LEAVE | TME_NONCLIENT, m_hwnd, 0};
    ::TrackMouseEvent(&leave);
    // Half a second is used when the tooltip reports no delay.
    UINT delay = static_cast<UINT>(m_toolTip.SendMessage(TTM_GETDELAYTIME, TTDT_INITIAL));
    ::SetTimer(m_hwnd, kToolTipTimer, delay ? delay : 500, nullptr);
}

// A window timer repeats until it is killed, so it is stopped first and the tip is shown once per
// hover.
void CButtonedEdit::ShowHoverTip()
{
    ::KillTimer(m_hwnd, kToolTipTimer);
    if (m_hoverIndex < 0 || m_hoverIndex >= static_cast<int>(m_buttons.size()))
        return;
    RECT window = {};
    ::GetWindowRect(m_hwnd, &window);
    RECT button = GetButtonRect(m_hoverIndex);
    // Just below the button, so that it hides neither the button nor the text.
    POINT at = {window.left + button.left, window.top + button.bottom + 2};
    m_toolTip.ShowTrackingTip(m_hwnd, m_buttons[static_cast<size_t>(m_hoverIndex)].look.tooltip, at);
}

// Does nothing unless a button is hovered, so mouse moves can call it freely. It stops a tip that
// is still waiting as well as one already shown.
void CButtonedEdit::EndHover()
{
    if (m_hoverIndex == -1)
        return;
    m_hoverIndex = -1;
    ::KillTimer(m_hwnd, kToolTipTimer);
    m_toolTip.HideTrackingTip(m_hwnd);
}

// With the capture set, the release arrives as WM_LBUTTONUP wherever the pointer is by then. That
// message carries client coordinates, which OnLeftButtonUp converts back to screen ones.
void CButtonedEdit::OnNcButtonDown(LPARAM lParam)
{
    int index = ButtonFromScreenPoint(PointOf(lParam));
    if (index == -1)
        return;
    ::SetCapture(m_hwnd);
    m_buttons[static_cast<size_t>(index)].pressed = true;
    RecalcFrame();
}

void CButtonedEdit::OnLeftButtonUp(LPARAM lParam)
{
    auto pressed = std::find_if(m_buttons.begin(), m_buttons.end(),
                                [](const Button& b) { return b.pressed; });
    // A release that ends a text selection in the client area is the edit's.
    if (pressed == m_buttons.end())
        return;
    POINT screen = PointOf(lParam);
    ::ClientToScreen(m_hwnd, &screen);
    int index = ButtonFromScreenPoint(screen);
    // Only the button the press went down on is clicked.
    if (index != -1 && m_buttons[static_cast<size_t>(index)].pressed)
        PostCommand(index);
    // A release elsewhere also clears the press, but posts nothing.
    for (Button& button : m_buttons)
        button.pressed = false;
    if (::GetCapture() == m_hwnd)
        ::ReleaseCapture();
    RecalcFrame();
}

// The result is a reference, either to the static empty string or into m_buttons. Do not keep it
// across AddButton, which may move the elements.
const std::wstring& CButtonedEdit::ToolTipTextAt(POINT screen) const
{
    static const std::wstring none;
    int index = ButtonFromScreenPoint(screen);
    return index == -1 ? none : m_buttons[static_cast<size_t>(index)].look.tooltip;
}

// Alt+F4 arrives as WM_SYSKEYDOWN with VK_F4 and is not matched, so it still reaches the default
// handling.
bool CButtonedEdit::IsButtonKey(UINT message, WPARAM key) const
{
    if (m_buttons.empty())
        return false;
    if (message == WM_KEYDOWN)
        return key == VK_F4;
    return key == VK_DOWN;  // WM_SYSKEYDOWN: with Alt held
}

// Posted and not sent, so the parent acts on the command after the edit has finished with the
// current message.
void CButtonedEdit::PostCommand(int index)
{
    int command = m_buttons.at(static_cast<size_t>(index)).look.commandId;
    ::PostMessageW(GetParent(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

// SWP_FRAMECHANGED forces a new WM_NCCALCSIZE although the size stays the same. Before a window is
// attached there is nothing to update.
void CButtonedEdit::RecalcFrame()
{
    if (m_hwnd)
        ::SetWindowPos(m_hwnd, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
