/*
 * Makes a static control act as a link by subclassing two windows: the static for mouse, keyboard,
 * focus and painting, and its parent for the text colour. Attach installs both hooks; Detach,
 * reached from the destructor or the static's WM_DESTROY, removes them. Hover is tied to the mouse
 * capture: entering the link takes it, and losing it for whatever reason ends the hover. The
 * underlined font and the cursor are shared through a plain counter, so all links belong on one
 * thread.
 */
#include "controls/HyperLink.h"

#include "framework/SelectObject.h"
#include "framework/UniqueHandle.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>

namespace {

constexpr UINT_PTR kLinkSubclass = 1;

// Shared by all links.
CFontHandle g_underlined;
HCURSOR g_hand = nullptr;
// The shared font and cursor are made when this goes from 0 to 1 and dropped when it returns to 0.
int g_liveLinks = 0;

void MakeSharedFont(HWND staticControl)
{
    // A null answer means the control uses the system font, hence the stock font in its place
    // below.
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(staticControl, WM_GETFONT, 0, 0));
    LOGFONTW logFont = {};
    if (!::GetObjectW(font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT),
                      sizeof(logFont), &logFont))
        return;
    logFont.lfUnderline = TRUE;
    g_underlined.Reset(::CreateFontIndirectW(&logFont));
    g_hand = ::LoadCursorW(nullptr, IDC_HAND);
    if (!g_hand)
        g_hand = ::LoadCursorW(nullptr, IDC_ARROW);
}

}  // namespace

CHyperLink::~CHyperLink()
{
    Detach();
}

int CHyperLink::LiveLinkCount()
{
    return g_liveLinks;
}

bool CHyperLink::Attach(HWND staticControl)
{
    if (m_hwnd || !::IsWindow(staticControl))
        return false;
    HWND parent = ::GetParent(staticControl);
    // Each link subclasses the parent under its own id, so several links
    // on one dialog come and go in any order.
    UINT_PTR parentId = reinterpret_cast<UINT_PTR>(this);
    if (!::SetWindowSubclass(staticControl, LinkProc, kLinkSubclass, reinterpret_cast<DWORD_PTR>(this)))
        return false;
    // Both hooks or none: a failure here takes the first one off again, and m_hwnd is still null,
    // so Detach has nothing to undo.
    if (!::SetWindowSubclass(parent, ParentProc, parentId, reinterpret_cast<DWORD_PTR>(this))) {
        ::RemoveWindowSubclass(staticControl, LinkProc, kLinkSubclass);
        return false;
    }
    m_hwnd = staticControl;
    m_parent = parent;
    m_normalFont = reinterpret_cast<HFONT>(::SendMessageW(staticControl, WM_GETFONT, 0, 0));
    // A link is reached with Tab like any button.
    ::SetWindowLongPtrW(staticControl, GWL_STYLE,
                        ::GetWindowLongPtrW(staticControl, GWL_STYLE) | SS_NOTIFY | WS_TABSTOP);
    if (g_liveLinks++ == 0)
        MakeSharedFont(staticControl);
    return true;
}

// A second call finds m_hwnd null and returns, so WM_DESTROY and the destructor can both come
// here. The normal font goes back first, because the static may still be using the underlined one,
// which is deleted below with the last link.
void CHyperLink::Detach()
{
    if (!m_hwnd)
        return;
    ::SendMessageW(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_normalFont), FALSE);
    ::RemoveWindowSubclass(m_hwnd, LinkProc, kLinkSubclass);
    ::RemoveWindowSubclass(m_parent, ParentProc, reinterpret_cast<UINT_PTR>(this));
    m_hwnd = nullptr;
    m_parent = nullptr;
    m_hover = false;
    if (--g_liveLinks == 0) {
        g_underlined.Reset();
        g_hand = nullptr;
    }
}

bool CHyperLink::OpenTarget()
{
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    info.hwnd = m_parent;
    info.lpVerb = L"open";
    info.lpFile = m_target.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ::ShellExecuteExW(&info) != FALSE;
}

void CHyperLink::Activate()
{
    OpenTarget();
    // Set whatever OpenTarget returned. The repaint makes the static ask its parent for colours
    // again, and ParentProc then gives the visited one.
    m_visited = true;
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
}

LRESULT CALLBACK CHyperLink::ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR self)
{
    auto* link = reinterpret_cast<CHyperLink*>(self);
    // The parent answers first: its background brush is returned unchanged, and only the text
    // colour is set over its choice.
    LRESULT result = ::DefSubclassProc(hwnd, message, wParam, lParam);
    if (message == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(lParam) == link->m_hwnd)
        ::SetTextColor(reinterpret_cast<HDC>(wParam), link->GetColour());
    return result;
}

LRESULT CALLBACK CHyperLink::LinkProc(HWND, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR self)
{
    return reinterpret_cast<CHyperLink*>(self)->OnLinkMessage(message, wParam, lParam);
}

LRESULT CHyperLink::OnLinkMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Kept in a local because Detach clears m_hwnd during WM_DESTROY, while the call at the end
    // still needs the handle.
    HWND hwnd = m_hwnd;
    switch (message) {
    case WM_SETCURSOR:
        if (g_hand) {
            ::SetCursor(g_hand);
            return TRUE;
        }
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(lParam);
        break;
    case WM_CAPTURECHANGED:
        OnCaptureLost();
        break;
    case WM_PAINT:
        return OnPaint(wParam);
    case WM_SETFOCUS:
        OnHover();
        ::InvalidateRect(hwnd, nullptr, TRUE);
        break;
    case WM_KILLFOCUS:
        OnLeave();
        ::InvalidateRect(hwnd, nullptr, TRUE);
        break;
    case WM_GETDLGCODE:
        // Enter opens a focused link instead of pressing the default button.
        if (lParam && reinterpret_cast<const MSG*>(lParam)->message == WM_KEYDOWN && wParam == VK_RETURN)
            return DLGC_WANTMESSAGE | DLGC_STATIC;
        break;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN)
            Activate();
        break;
    case WM_LBUTTONUP:
        if (IsInside(lParam))
            Activate();
        break;
    case WM_KEYUP:
        if (wParam == VK_SPACE)
            Activate();
        break;
    case WM_DESTROY:
        Detach();
        break;
    default:
        break;
    }
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

bool CHyperLink::IsInside(LPARAM lParam) const
{
    RECT client = {};
    ::GetClientRect(m_hwnd, &client);
    // These macros keep the sign. Under capture a pointer left of the link can give x = -3, which
    // LOWORD would turn into 65533.
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return ::PtInRect(&client, point) != FALSE;
}

// The capture is what brings in moves beyond the link's edge; the first of them gives it back.
void CHyperLink::OnMouseMove(LPARAM lParam)
{
    bool inside = IsInside(lParam);
    if (inside && !m_hover) {
        m_hover = true;
        ::SendMessageW(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(g_underlined.Get()), TRUE);
        ::SetCapture(m_hwnd);
        OnHover();
    } else if (!inside && m_hover) {
        ::ReleaseCapture();  // WM_CAPTURECHANGED ends the hover
    }
}

void CHyperLink::OnCaptureLost()
{
    // A capture change without a hover is ignored, so OnLeave is not called for it.
    if (!m_hover)
        return;
    m_hover = false;
    ::SendMessageW(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_normalFont), FALSE);
    OnLeave();
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
    RECT rc = {};
    ::GetWindowRect(m_hwnd, &rc);
    ::MapWindowPoints(nullptr, m_parent, reinterpret_cast<POINT*>(&rc), 2);
    ::InvalidateRect(m_parent, &rc, TRUE);
}

LRESULT CHyperLink::OnPaint(WPARAM dc)
{
    // The static paints itself; a focus rectangle drawn anywhere else would
    // be wiped by the next paint, or left behind by it.
    PAINTSTRUCT paint = {};
    // Only a context obtained here is ended below; one that was passed in belongs to the caller.
    HDC target = dc ? reinterpret_cast<HDC>(dc) : ::BeginPaint(m_hwnd, &paint);
    ::DefSubclassProc(m_hwnd, WM_PAINT, reinterpret_cast<WPARAM>(target), 0);
    if (::GetFocus() == m_hwnd) {
        RECT client = {};
        ::GetClientRect(m_hwnd, &client);
        wchar_t text[200] = {};
        int length = ::GetWindowTextW(m_hwnd, text, 200);
        HFONT font = reinterpret_cast<HFONT>(::SendMessageW(m_hwnd, WM_GETFONT, 0, 0));
        SIZE extent = {};
        {
            // The width is only right when measured in the font the static draws with.
            CSelectObject select(target, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
            ::GetTextExtentPoint32W(target, text, length, &extent);
        }
        // A text 60 pixels wide in a static 100 wide gets a frame of 62; one 99 wide would need
        // 101 and is held to 100.
        RECT focus = {0, 0, std::min<LONG>(client.right, extent.cx + 2), client.bottom};
        ::DrawFocusRect(target, &focus);
    }
    if (!dc)
        ::EndPaint(m_hwnd, &paint);
    return 0;
}
