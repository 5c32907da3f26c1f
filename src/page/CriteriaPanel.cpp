#include "page/CriteriaPanel.h"

#include "controls/HistoryMenu.h"
#include "framework/Application.h"
#include "framework/Dpi.h"
#include "framework/TextMeasure.h"
#include "framework/UiFonts.h"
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
    m_dpi = WindowDpi(dialog);
    KeepDialogScalingOurs(dialog);
    return true;
}

void CCriteriaPanel::SetDpi(UINT dpi, HFONT font)
{
    if (dpi == m_dpi || !m_hwnd)
        return;
    UINT from = m_dpi;
    m_dpi = dpi;
    int width = RescaleForDpi(Width(), from, dpi);
    int height = RescaleForDpi(Height(), from, dpi);
    RescaleChildren(m_hwnd, from, dpi);
    SetFontOfChildren(m_hwnd, font);
    OnDpiChanged(from, dpi);
    // Its WM_SIZE lays the anchored controls out from their scaled places.
    Resize(width, height);
}

int CCriteriaPanel::UsableBoxWidth(HWND box) const
{
    // A box's client area leaves out its frame and its embedded buttons.
    RECT window = {};
    RECT client = {};
    ::GetWindowRect(box, &window);
    ::GetClientRect(box, &client);
    int outside = (window.right - window.left) - client.right;
    return outside + UsableTextWidth(box);
}

int CCriteriaPanel::SlackOf(HWND box) const
{
    RECT window = {};
    ::GetWindowRect(box, &window);
    return (window.right - window.left) - UsableBoxWidth(box);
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
