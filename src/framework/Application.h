#pragma once
// The process-wide application object: which object serves which window,
// the module instance every resource is loaded from, and the platform
// generation that the results lists read.

#include <windows.h>

#include <map>

class CWindow;

// The program's name: the caption of its message boxes and windows.
constexpr wchar_t kProgramName[] = L"Orvanta";

class CApplication {
public:
    CApplication();
    CApplication(const CApplication&) = delete;
    CApplication& operator=(const CApplication&) = delete;

    // The executable's module until the start-up code sets one.
    HINSTANCE GetInstance() const { return m_instance ? m_instance : ::GetModuleHandleW(nullptr); }
    void SetInstance(HINSTANCE instance) { m_instance = instance; }

    // 0 unknown or older than 5.1 (or 5.0), 2 for 5.1, 3 for 5.2, 4 for 6.0 on.
    int GetOsGeneration() const { return m_osGeneration; }
    static int ClassifyOsVersion(DWORD platformId, DWORD major, DWORD minor);

    // Null when no object serves the handle.
    CWindow* Lookup(HWND hwnd) const;
    // Replaces an existing entry.
    void Register(HWND hwnd, CWindow* window);
    void Unregister(HWND hwnd);
    size_t WindowCount() const { return m_windows.size(); }

    // The criteria panel that the message loop hands to IsDialogMessageW;
    // pages and panels set it when they become active. Null: none.
    HWND GetActivePanel() const { return m_activePanel; }
    void SetActivePanel(HWND panel) { m_activePanel = panel; }

    // Offers the message to the objects of its window and of every ancestor,
    // innermost first; true when one of them consumed it.
    bool PreTranslate(MSG* msg);
    // The one message loop of the user-interface thread, until WM_QUIT,
    // whose exit code it answers. Each message goes to PreTranslate, then
    // to the accelerator table (a resource id; 0: none) for window, then to
    // IsDialogMessageW of the active panel, and is dispatched when none of
    // them took it.
    int RunMessageLoop(HWND window, UINT acceleratorsId);
    // One message taken from the queue, the way the loop hands it on.
    void Deliver(MSG& msg, HWND window, HACCEL accelerators);

private:
    static int ReadOsGeneration();

    HINSTANCE m_instance = nullptr;
    std::map<HWND, CWindow*> m_windows;
    int m_osGeneration = 0;
    HWND m_activePanel = nullptr;
};

CApplication& GetApp();
