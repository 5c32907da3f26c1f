#pragma once
// The program's icon in the notification area, owned by the main window:
// the callback message UM_TRAY_NOTIFY, the menu 55 (Restore, Exit) on a right
// click, and the balloon that tells of a search that ended out of sight.
// A failing platform call is ignored: the program then runs without an icon
// and a second start still brings its window back. User-interface thread only.

#include "framework/UniqueHandle.h"

#include <windows.h>

#include <string>

enum class TrayCommand { None, Restore, Exit };

class CTrayIcon {
public:
    static constexpr UINT kIconId = 1;

    CTrayIcon() = default;
    ~CTrayIcon();
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    void Add(HWND owner);
    void Remove();
    bool IsAdded() const { return m_added; }
    // Balloon title "Orvanta", the text cut at 255 characters, an information icon, 4 seconds.
    void ShowBalloon(const std::wstring& text);
    // The icon's callback (wParam the icon id, lParam the mouse message): a left
    // press restores, a right press shows the menu; what the main window is to do.
    TrayCommand OnCallback(WPARAM iconId, LPARAM mouseMessage);

private:
    TrayCommand ShowMenu();

    HWND m_owner = nullptr;
    CIconHandle m_icon;
    bool m_added = false;
};
