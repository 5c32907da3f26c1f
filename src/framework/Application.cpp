/*
 * Keeps the map from window handles to the objects serving them and runs the message loop that
 * relies on it. Each message is offered to those objects, then to the accelerators and the active
 * panel, before normal dispatch. The platform generation is read once, at construction.
 */
#include "framework/Application.h"

#include "framework/Window.h"

CApplication::CApplication() : m_osGeneration(ReadOsGeneration())
{
}

CApplication& GetApp()
{
    static CApplication app;
    return app;
}

int CApplication::ClassifyOsVersion(DWORD platformId, DWORD major, DWORD minor)
{
    if (platformId != VER_PLATFORM_WIN32_NT)
        return 0;
    // Version 6.1 gives 4, 5.2 gives 3 and 5.0 falls through to 0.
    if (major >= 6)
        return 4;
    if (major == 5 && minor >= 2)
        return 3;
    if (major == 5 && minor == 1)
        return 2;
    return 0;
}

int CApplication::ReadOsGeneration()
{
    OSVERSIONINFOEXW extended = {};
    // The size field tells GetVersionExW which structure it was given; the plain one is tried only
    // when the extended one is refused.
    extended.dwOSVersionInfoSize = sizeof(extended);
    if (::GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&extended)))
        return ClassifyOsVersion(extended.dwPlatformId, extended.dwMajorVersion, extended.dwMinorVersion);
    OSVERSIONINFOW plain = {};
    plain.dwOSVersionInfoSize = sizeof(plain);
    if (::GetVersionExW(&plain))
        return ClassifyOsVersion(plain.dwPlatformId, plain.dwMajorVersion, plain.dwMinorVersion);
    return 0;
}

CWindow* CApplication::Lookup(HWND hwnd) const
{
    // A find, unlike the index operator, adds no null entry for an unknown handle, so WindowCount
    // stays right.
    auto it = m_windows.find(hwnd);
    return it == m_windows.end() ? nullptr : it->second;
}

void CApplication::Register(HWND hwnd, CWindow* window)
{
    m_windows[hwnd] = window;
}

void CApplication::Unregister(HWND hwnd)
{
    m_windows.erase(hwnd);
}

int CApplication::RunMessageLoop(HWND window, UINT acceleratorsId)
{
    HACCEL accelerators =
        acceleratorsId ? ::LoadAcceleratorsW(GetInstance(), MAKEINTRESOURCEW(acceleratorsId)) : nullptr;
    MSG msg = {};
    // GetMessageW answers 0 for WM_QUIT and -1 on an error; both end the loop.
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
        Deliver(msg, window, accelerators);
    return static_cast<int>(msg.wParam);
}

void CApplication::Deliver(MSG& msg, HWND window, HACCEL accelerators)
{
    if (PreTranslate(&msg))
        return;
    if (accelerators && ::TranslateAcceleratorW(window, accelerators, &msg))
        return;
    // IsDialogMessageW dispatches what it handles, so going on would deliver the message twice.
    if (m_activePanel && ::IsDialogMessageW(m_activePanel, &msg))
        return;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
}

bool CApplication::PreTranslate(MSG* msg)
{
    // GetParent also answers the owner of a popup window, so the walk can pass from a dialog to
    // its owner. A thread message has no window and is never consumed here.
    for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
        CWindow* window = Lookup(hwnd);
        if (window && window->PreTranslateMessage(msg))
            return true;
    }
    return false;
}
