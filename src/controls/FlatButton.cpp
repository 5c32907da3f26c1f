/*
 * Draws an owner-drawn button that is flat at rest and gets a thin frame when hovered or switched
 * on. Mouse and space bar input set m_pressed, and a completed click may step m_state before a
 * message is posted to the parent. Hovering depends on the mouse capture, which is taken when the
 * pointer enters and given up when it leaves. State, image and enabling changes take effect
 * through Repaint, and Draw reads the members afresh. A disabled button keeps its window enabled,
 * so m_enabled has to be checked wherever a click could result.
 */
#include "controls/FlatButton.h"

#include "framework/Application.h"
#include "framework/Dpi.h"
#include "framework/ResourceString.h"
#include "resources/MessageIds.h"

#include <commctrl.h>
#include <windowsx.h>

namespace {

constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kLight = RGB(255, 255, 255);
constexpr int kImageSize = 16;   // at 96 DPI

// The picture of the size the DPI asks for (the icon resources hold one per
// common DPI, drawn at build time).
HICON LoadIconForDpi(int iconId, UINT dpi, UINT flags)
{
    int size = ScaleForDpi(kImageSize, dpi);
    return static_cast<HICON>(::LoadImageW(GetApp().GetInstance(), MAKEINTRESOURCEW(iconId),
                                           IMAGE_ICON, size, size, flags));
}

void FillEdge(HDC dc, int left, int top, int right, int bottom, HBRUSH brush)
{
    RECT edge = {left, top, right, bottom};
    ::FillRect(dc, &edge, brush);
}

// One pixel all round: left and top in one colour, right and bottom in the other.
void DrawFrame(HDC dc, const RECT& rc, bool sunken)
{
    CBrushHandle light(::CreateSolidBrush(kLight));
    CBrushHandle shadow(::CreateSolidBrush(kShadow));
    HBRUSH topLeft = sunken ? shadow.Get() : light.Get();
    HBRUSH bottomRight = sunken ? light.Get() : shadow.Get();
    FillEdge(dc, rc.left, rc.top, rc.right, rc.top + 1, topLeft);
    FillEdge(dc, rc.left, rc.top, rc.left + 1, rc.bottom, topLeft);
    // The right and bottom edges start one pixel in, so the top right and bottom left corners keep
    // the colour of the top and left edges.
    FillEdge(dc, rc.right - 1, rc.top + 1, rc.right, rc.bottom, bottomRight);
    FillEdge(dc, rc.left + 1, rc.bottom - 1, rc.right, rc.bottom, bottomRight);
}

}  // namespace

CFlatButton::~CFlatButton() = default;

bool CFlatButton::IsEnabled()
{
    return m_enabled;
}

void CFlatButton::Attach(HWND button, int iconId, const std::wstring& firstText,
                         const std::wstring& secondText)
{
    m_notify = ::GetParent(button);
    // The DPI must be known before the icon is loaded, since it decides the icon's size.
    m_dpi = WindowDpi(button);
    m_firstIconId = iconId;
    m_firstImage = LoadIconForDpi(iconId, m_dpi, LR_SHARED);
    m_firstText = firstText;
    m_secondText = secondText;
    CWindow::Attach(button, false);
    ::SetWindowTextW(button, m_firstText.c_str());
    // Remembers whether the button was a tab stop to begin with, so that ApplyTabStop never makes
    // one of a button that was not. It needs m_hwnd, so it runs after the base Attach.
    m_tabStop = (::GetWindowLongW(button, GWL_STYLE) & WS_TABSTOP) != 0;
    ApplyTabStop();
}

void CFlatButton::Attach(HWND button, int iconId, UINT firstTextId, UINT secondTextId)
{
    // A text id of 0 gives an empty text without a resource lookup.
    Attach(button, iconId, firstTextId ? LoadResourceString(firstTextId) : std::wstring(),
           secondTextId ? LoadResourceString(secondTextId) : std::wstring());
}

void CFlatButton::SetImage(int iconId)
{
    m_firstIconId = iconId;
    m_firstImage = LoadIconForDpi(iconId, m_dpi, LR_SHARED);
    Repaint();
}

void CFlatButton::SetSecondImage(int iconId)
{
    m_secondIconId = iconId;
    // Loaded without LR_SHARED, so m_secondImage holds a copy of its own, while the first image is
    // shared and belongs to the system.
    m_secondImage.Reset(LoadIconForDpi(iconId, m_dpi, LR_DEFAULTCOLOR));
}

void CFlatButton::SetDpi(UINT dpi)
{
    if (dpi == m_dpi)
        return;
    m_dpi = dpi;
    // An id of 0 means that no icon was set, so there is nothing to reload.
    if (m_firstIconId)
        m_firstImage = LoadIconForDpi(m_firstIconId, m_dpi, LR_SHARED);
    if (m_secondIconId)
        m_secondImage.Reset(LoadIconForDpi(m_secondIconId, m_dpi, LR_DEFAULTCOLOR));
    Repaint();
}

int CFlatButton::ImageSize() const
{
    return ScaleForDpi(kImageSize, m_dpi);
}

void CFlatButton::SetState(int state)
{
    m_state = state;
    Repaint();
}

void CFlatButton::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    ApplyTabStop();
    Repaint();
}

void CFlatButton::ApplyTabStop()
{
    if (!m_hwnd || !m_tabStop)
        return;
    // The window stays enabled for its tooltip, so the dialog manager would
    // stop on it: a button that ignores every key is no tab stop.
    LONG style = ::GetWindowLongW(m_hwnd, GWL_STYLE);
    LONG wanted = m_enabled ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
    if (wanted != style)
        ::SetWindowLongW(m_hwnd, GWL_STYLE, wanted);
}

const std::wstring& CFlatButton::GetToolTipText() const
{
    // The second text shows only in state 2 of an enabled button; states 0 and 1 share the first.
    return m_enabled && m_state == 2 ? m_secondText : m_firstText;
}

LRESULT CFlatButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DRAWITEM:  // the parent's, forwarded to the button itself
        Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_ERASEBKGND:
        return 1;  // WM_DRAWITEM fills the whole button
    case WM_MOUSEMOVE:
        OnMouseMove(lParam);
        break;
    case WM_LBUTTONDOWN:
        // Set even while disabled, because OnLeftButtonUp checks m_enabled before it counts a
        // click.
        m_pressed = true;
        Repaint();
        break;
    case WM_LBUTTONUP:
        OnLeftButtonUp();
        break;
    case WM_LBUTTONDBLCLK:
        OnDoubleClick();
        break;
    case WM_CAPTURECHANGED:
        OnCaptureChanged(reinterpret_cast<HWND>(lParam));
        break;
    case WM_KEYDOWN:
        // The space bar presses a focused button as the mouse does.
        if (wParam == VK_SPACE && !m_pressed) {
            m_pressed = true;
            Repaint();
        }
        break;
    case WM_KEYUP:
        if (wParam == VK_SPACE)
            OnLeftButtonUp();
        break;
    default:
        break;
    }
    return CWindow::WindowProc(message, wParam, lParam);
}

bool CFlatButton::OnReflectedDrawItem(DRAWITEMSTRUCT* item, LRESULT& result)
{
    Draw(*item);
    result = TRUE;
    return true;
}

bool CFlatButton::OnReflectedNotify(NMHDR* header, LRESULT& result)
{
    if (header->code != TTN_GETDISPINFOW)
        return false;
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    // The tooltip gets a pointer into a member string and not a copy, so the text must outlive
    // this call. A temporary string would not do.
    info->lpszText = const_cast<wchar_t*>(GetToolTipText().c_str());
    ::SetWindowPos(header->hwndFrom, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    result = 0;
    return true;
}

void CFlatButton::Draw(const DRAWITEMSTRUCT& item) const
{
    const RECT& rc = item.rcItem;
    ::FillRect(item.hDC, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    // A nonzero state is drawn sunken even without the mouse. In state 0 the frame appears only on
    // hover, raised until the button is pressed.
    if (m_enabled && (m_hover || m_state != 0))
        DrawFrame(item.hDC, rc, m_state != 0 || m_pressed);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = rc;
        ::InflateRect(&focus, -2, -2);
        ::DrawFocusRect(item.hDC, &focus);
    }
    // State 2 falls back to the first image when no second one is loaded.
    HICON image = m_state == 2 && m_secondImage.IsValid() ? m_secondImage.Get() : m_firstImage;
    if (!image)
        return;
    const int size = ImageSize();
    // Centres the image: in a button 24 wide starting at 0, a 16 pixel image begins at 12 - 8 = 4.
    int x = rc.left + (rc.right - rc.left) / 2 - size / 2;
    int y = rc.top + (rc.bottom - rc.top) / 2 - size / 2;
    ::DrawStateW(item.hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(image), 0, x, y, size, size,
                 DST_ICON | (m_enabled ? 0 : DSS_DISABLED));
}

void CFlatButton::Repaint()
{
    if (m_hwnd)
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
}

// Posted, so the parent handles the click after this button has finished its own message. The
// window handle in wParam tells it which button was clicked.
void CFlatButton::PostClick()
{
    ::PostMessageW(m_notify, UM_FLAT_BUTTON_CLICK, reinterpret_cast<WPARAM>(m_hwnd), 0);
}

void CFlatButton::OnMouseMove(LPARAM lParam)
{
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ClientToScreen(m_hwnd, &point);
    // While captured, moves outside the button arrive here too. Asking for the window under the
    // point also counts a window covering the button as outside.
    if (::WindowFromPoint(point) == m_hwnd) {
        // The capture tells us when the mouse leaves the button.
        if (::GetCapture() != m_hwnd)
            ::SetCapture(m_hwnd);
        if (!m_hover) {
            m_hover = true;
            Repaint();
        }
        return;
    }
    bool changed = m_hover || m_pressed;
    // Cleared before the release below, whose WM_CAPTURECHANGED then finds nothing to do in
    // OnCaptureChanged.
    m_hover = false;
    // Dragging off the button cancels the press, so a later release is no click.
    m_pressed = false;
    if (::GetCapture() == m_hwnd)
        ::ReleaseCapture();
    if (changed)
        Repaint();
}

void CFlatButton::OnLeftButtonUp()
{
    bool click = m_pressed && m_enabled;
    m_pressed = false;
    if (!click)
        return;
    // A toggle button steps 0, 1, 2, 0 when it has a second image, and otherwise alternates
    // between 0 and 1.
    if (m_toggle) {
        if (m_state == 0)
            m_state = 1;
        else if (m_state == 1 && m_secondImage.IsValid())
            m_state = 2;
        else
            m_state = 0;
    }
    Repaint();
    PostClick();
}

void CFlatButton::OnDoubleClick()
{
    if (!m_enabled)
        return;
    // With the press cleared, the release that ends the double-click does not post a second click.
    m_pressed = false;
    if (m_secondImage.IsValid())
        m_state = (m_state + 1) % 3;
    Repaint();
    PostClick();
}

void CFlatButton::OnCaptureChanged(HWND newCapture)
{
    // The capture moved to another window (or went): the mouse is no longer
    // known to be over the button. Releasing here would take the capture
    // from its new owner.
    if (!m_hover || newCapture == m_hwnd)
        return;
    m_hover = false;
    Repaint();
}
