#pragma once
// Drives the modal window (dialog, message box or pop-up menu) that a call
// under test opens on this thread, without guessing which window it is.
//
// The window is known for certain: the first window of the expected class
// ("#32770" for dialogs and message boxes, "#32768" for menus) that is made
// on this thread with the expected owner, as a thread-local CBT hook sees it
// being created. The drive runs inside that window's own modal loop, which
// dispatches the first message it takes: one posted to the driver's own
// window when the modal window was made. The dialog has had WM_INITDIALOG,
// the menu is tracking, and the drive runs outside any hook, so it may open
// windows of its own. A modal window of that class that is still open kGuardMs after
// the driver was made is ended (EndDialog or EndMenu) and the test fails,
// naming it: a broken drive fails the test instead of hanging it.
//
// One driver at a time per thread; make it just before the call that opens
// the window, and check Result() after the call.

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

enum class ModalKind { Dialog, Menu };

class CModalDriver {
public:
    static constexpr UINT kGuardMs = 20000;

    using Drive = std::function<void(HWND window)>;
    // owner: the window that must own the modal window; null for none.
    CModalDriver(ModalKind kind, HWND owner, Drive drive);
    ~CModalDriver();
    CModalDriver(const CModalDriver&) = delete;
    CModalDriver& operator=(const CModalDriver&) = delete;

    // Success once the expected window opened and was driven.
    testing::AssertionResult Result() const;
    // Whether the expected window was made at all.
    bool Opened() const { return m_window != nullptr; }

private:
    static LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK OnDriverMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static void CALLBACK OnGuard(HWND, UINT, UINT_PTR, DWORD);

    void Created(HWND window, HWND owner);
    void Taken();
    void EndOpenWindows();
    std::wstring Describe(HWND window) const;

    ModalKind m_kind;
    HWND m_owner;
    Drive m_drive;
    HWND m_driverWindow = nullptr;    // message-only: where the marker goes
    HHOOK m_cbtHook = nullptr;
    UINT_PTR m_guard = 0;
    HWND m_window = nullptr;          // the expected window, once made
    bool m_driven = false;
    std::vector<HWND> m_others;       // windows of the class with another owner
    std::wstring m_failure;
};
