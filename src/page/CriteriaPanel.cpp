#include "page/CriteriaPanel.h"

#include "controls/HistoryMenu.h"
#include "framework/Application.h"
#include "framework/WindowProcs.h"
#include "storage/Settings.h"

bool CCriteriaPanel::CreatePanel(HWND page, int dialogId, const SearchCriteria* initial)
{
    m_initial = initial;
    HWND dialog = ::CreateDialogParamW(GetApp().GetInstance(), MAKEINTRESOURCEW(dialogId), page,
                                       CommonDialogProc, reinterpret_cast<LPARAM>(this));
    m_initial = nullptr;  // the page's; only valid while it creates the panel
    if (!dialog)
        return false;
    Attach(dialog, true);
    return true;
}

bool CCriteriaPanel::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
        m_host.RunDefaultAction();
    return false;  // the key goes on as usual
}

INT_PTR CCriteriaPanel::OnMouseActivate(WPARAM wParam, LPARAM lParam)
{
    LRESULT answer = ::DefWindowProcW(m_hwnd, WM_MOUSEACTIVATE, wParam, lParam);
    if (answer == MA_ACTIVATE)
        GetApp().SetActivePanel(m_hwnd);
    ::SetWindowLongPtrW(m_hwnd, DWLP_MSGRESULT, answer);
    return TRUE;
}

bool CCriteriaPanel::Refuse(const std::wstring& message, HWND field)
{
    // The panel's window is the box's owner in effect: the platform gives
    // a box the top-level window above it, which it disables meanwhile.
    ::MessageBoxW(::GetAncestor(m_hwnd, GA_ROOT), message.c_str(), kProgramName, MB_ICONWARNING);
    ::SetFocus(field);
    return false;
}

void CCriteriaPanel::ShowHistory(int kind, CWindow& box)
{
    Settings* settings = Settings::Current();
    if (!settings)
        return;
    std::vector<std::wstring> entries;
    settings->GetHistory(kind, entries);
    ShowHistoryMenu(entries, box);
}
