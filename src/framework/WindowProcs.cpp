#include "framework/WindowProcs.h"

#include "framework/Application.h"
#include "framework/ExceptionGuard.h"
#include "framework/Window.h"

#include <commctrl.h>

namespace {

// OnNotify on the receiver, then OnReflectedNotify on the control the
// notification is about. A tooltip asks for its text on behalf of the
// control whose handle its tool carries in lParam.
void DeliverNotify(CWindow* receiver, LPARAM lParam)
{
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    LRESULT scratch = 0;
    receiver->OnNotify(header, &scratch);
    HWND control = header->hwndFrom;
    if (header->code == TTN_GETDISPINFOW)
        control = reinterpret_cast<HWND>(reinterpret_cast<NMTTDISPINFOW*>(lParam)->lParam);
    if (CWindow* source = GetApp().Lookup(control))
        source->OnReflectedNotify(header, &scratch);
}

void ForgetIfDestroyed(HWND hwnd, UINT message, CWindow* window)
{
    if (message == WM_NCDESTROY && GetApp().Lookup(hwnd) == window)
        window->OnWindowGone();
}

}  // namespace

LRESULT CALLBACK CommonWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CExceptionGuard::CScope guard;
    CWindow* window = GetApp().Lookup(hwnd);
    if (!window) {
        if (message != WM_CREATE)
            return ::DefWindowProcW(hwnd, message, wParam, lParam);
        window = static_cast<CWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (!window)
            return ::DefWindowProcW(hwnd, message, wParam, lParam);
        window->BindCreated(hwnd);
    } else if (message == WM_NOTIFY) {
        if (!lParam)
            return 0;
        DeliverNotify(window, lParam);
    }
    LRESULT result = window->WindowProc(message, wParam, lParam);
    ForgetIfDestroyed(hwnd, message, window);
    return result;
}

INT_PTR CALLBACK CommonDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CExceptionGuard::CScope guard;
    CWindow* window = GetApp().Lookup(hwnd);
    if (!window) {
        if (message != WM_INITDIALOG || !lParam)
            return 0;
        window = reinterpret_cast<CWindow*>(lParam);
        window->BindCreated(hwnd);
    } else if (message == WM_NOTIFY) {
        if (!lParam)
            return 0;
        DeliverNotify(window, lParam);
    }
    INT_PTR result = window->DialogProc(message, wParam, lParam);
    ForgetIfDestroyed(hwnd, message, window);
    return result;
}
