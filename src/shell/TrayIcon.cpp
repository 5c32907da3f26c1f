/*
 * Puts the program's icon in the notification area and turns mouse messages from it into a
 * TrayCommand for the main window to carry out. Add remembers the owner window, and the balloon,
 * the menu and Remove depend on it until Remove clears it. Calls to the shell go through the
 * GetShellPlatform table.
 */
#include "shell/TrayIcon.h"

#include "framework/Application.h"
#include "resources/CommandIds.h"
#include "resources/MessageIds.h"
#include "resources/ResourceIds.h"
#include "shell/ShellPlatform.h"

#include <shellapi.h>

#include <cwchar>

namespace {

// Window and id together identify the icon to the shell, so adding, changing and deleting must all
// start from this same pair.
NOTIFYICONDATAW IconData(HWND owner)
{
    NOTIFYICONDATAW data = {};
    data.cbSize = sizeof(data);
    data.hWnd = owner;
    data.uID = CTrayIcon::kIconId;
    return data;
}

// Copies as much of text as fits, always zero-terminated.
template <size_t N> void CopyText(wchar_t (&target)[N], const std::wstring& text)
{
    // wcsncpy writes no zero when the text fills the count, so the last place is set by hand.
    std::wcsncpy(target, text.c_str(), N - 1);
    target[N - 1] = L'\0';
}

}  // namespace

CTrayIcon::~CTrayIcon()
{
    Remove();
}

void CTrayIcon::Add(HWND owner)
{
    // A second Add first takes the earlier icon out, since the pair of window and id can be
    // registered only once.
    Remove();
    m_owner = owner;
    m_icon.Reset(static_cast<HICON>(::LoadImageW(GetApp().GetInstance(), MAKEINTRESOURCEW(IDI_TRAY), IMAGE_ICON,
                                                 ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0)));
    NOTIFYICONDATAW data = IconData(owner);
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = UM_TRAY_NOTIFY;
    data.hIcon = m_icon.Get();
    CopyText(data.szTip, kProgramName);
    m_added = GetShellPlatform().notifyIcon(NIM_ADD, data) != FALSE;
}

void CTrayIcon::Remove()
{
    // Depends on the owner and not on m_added, so a delete is also sent after an add that reported
    // failure.
    if (m_owner) {
        NOTIFYICONDATAW data = IconData(m_owner);
        GetShellPlatform().notifyIcon(NIM_DELETE, data);
    }
    m_owner = nullptr;
    m_added = false;
    m_icon.Reset();
}

void CTrayIcon::ShowBalloon(const std::wstring& text)
{
    if (!m_owner)
        return;
    NOTIFYICONDATAW data = IconData(m_owner);
    // Only the balloon fields are flagged, so the icon, tip and callback stay as Add set them.
    data.uFlags = NIF_INFO;
    CopyText(data.szInfoTitle, kProgramName);
    CopyText(data.szInfo, text);
    data.dwInfoFlags = NIIF_INFO;
    data.uTimeout = 4000;
    GetShellPlatform().notifyIcon(NIM_MODIFY, data);
}

TrayCommand CTrayIcon::OnCallback(WPARAM iconId, LPARAM mouseMessage)
{
    if (iconId != kIconId)
        return TrayCommand::None;
    switch (static_cast<UINT>(mouseMessage)) {
    case WM_LBUTTONDOWN:
        return TrayCommand::Restore;
    case WM_RBUTTONDOWN:
        return ShowMenu();
    default:
        return TrayCommand::None;
    }
}

TrayCommand CTrayIcon::ShowMenu()
{
    CMenuHandle menu(::LoadMenuW(GetApp().GetInstance(), MAKEINTRESOURCEW(IDR_TRAY_MENU)));
    // The popup belongs to the loaded menu, so menu must stay alive until tracking has ended.
    HMENU popup = menu.IsValid() ? ::GetSubMenu(menu.Get(), 0) : nullptr;
    if (!popup)
        return TrayCommand::None;
    POINT at = {};
    ::GetCursorPos(&at);
    // Without the owner in front the menu would not close on a click elsewhere,
    // and without the message after it the second opening would fail.
    ::SetForegroundWindow(m_owner);
    UINT command = GetShellPlatform().trackMenu(popup, at, m_owner);
    ::PostMessageW(m_owner, WM_NULL, 0, 0);
    // A menu closed without a choice gives 0 and ends as None.
    if (command == ID_FILE_EXIT)
        return TrayCommand::Exit;
    if (command == ID_TRAY_RESTORE)
        return TrayCommand::Restore;
    return TrayCommand::None;
}
