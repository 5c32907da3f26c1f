/*
 * Wraps a tooltip window that serves two kinds of tool: those that appear by themselves over a
 * control, and tracking tools that the caller shows, places and hides. Create must succeed first;
 * until then the other methods do nothing.
 */
#include "controls/ToolTipControl.h"

#include "framework/Application.h"

bool CToolTipControl::Create(HWND parent)
{
    HWND tip = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent,
                                 nullptr, GetApp().GetInstance(), nullptr);
    if (!tip)
        return false;
    Attach(tip, true);
    ::SetWindowPos(tip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

void CToolTipControl::AddTool(HWND control, const wchar_t* text)
{
    if (!m_hwnd)
        return;
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof(tool);
    // TTF_IDISHWND makes uId a window handle, so the whole control is the tool; TTF_SUBCLASS lets
    // the tooltip watch the control's mouse messages itself, with nothing to relay.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = ::GetParent(control);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lParam = reinterpret_cast<LPARAM>(control);
    tool.lpszText = const_cast<wchar_t*>(text);
    SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

namespace {

constexpr UINT_PTR kTrackingToolId = 1;

// The tooltip finds a tool by hwnd and uId together, so adding, showing and hiding must all build
// the same pair. The fixed id allows one tracking tool per control.
TTTOOLINFOW TrackingTool(HWND control)
{
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = control;
    tool.uId = kTrackingToolId;
    return tool;
}

}  // namespace

void CToolTipControl::AddTrackingTool(HWND control)
{
    if (!m_hwnd)
        return;
    TTTOOLINFOW tool = TrackingTool(control);
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void CToolTipControl::ShowTrackingTip(HWND control, const std::wstring& text, POINT at)
{
    if (!m_hwnd)
        return;
    TTTOOLINFOW tool = TrackingTool(control);
    // lpszText needs a writable pointer, so a copy serves it until the messages have returned.
    std::wstring copy = text;
    tool.lpszText = copy.data();
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    // Text and position are set before activation, so the tip doesn't first appear with old text
    // or in an old place.
    SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
    SendMessage(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void CToolTipControl::HideTrackingTip(HWND control)
{
    if (!m_hwnd)
        return;
    TTTOOLINFOW tool = TrackingTool(control);
    SendMessage(TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

void CToolTipControl::Activate(bool active)
{
    if (m_hwnd)
        SendMessage(TTM_ACTIVATE, active ? TRUE : FALSE, 0);
}
