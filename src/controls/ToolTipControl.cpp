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
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = ::GetParent(control);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lParam = reinterpret_cast<LPARAM>(control);
    tool.lpszText = const_cast<wchar_t*>(text);
    SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void CToolTipControl::Activate(bool active)
{
    if (m_hwnd)
        SendMessage(TTM_ACTIVATE, active ? TRUE : FALSE, 0);
}
