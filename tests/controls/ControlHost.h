#pragma once
// A visible, topmost top-level window served by a CWindow object, so that
// notifications its children send come back to them through the framework,
// and a drain of what was posted to it.

#include "framework/Window.h"

#include <vector>

class CControlHost {
public:
    // At (x, y) on the screen, client size width by height.
    CControlHost(int x, int y, int width, int height);
    ~CControlHost();
    CControlHost(const CControlHost&) = delete;
    CControlHost& operator=(const CControlHost&) = delete;

    HWND GetHwnd() const { return m_hwnd; }
    // A child window of class className at rect (client coordinates).
    HWND AddChild(const wchar_t* className, DWORD style, const RECT& rect, int id,
                  const wchar_t* text = L"", DWORD exStyle = 0);
    // Removes every message of the given one that was posted to the host.
    std::vector<MSG> TakePosted(UINT message);

private:
    HWND m_hwnd = nullptr;
    CWindow m_object;
};

// The screen point of a client point of a window.
POINT ScreenPoint(HWND hwnd, int x, int y);
