#include "framework/WindowProcs.h"

#include "framework/Application.h"
#include "framework/ExceptionGuard.h"
#include "framework/Window.h"

#include <commctrl.h>

namespace {

// The object of the control a notification is about. A tooltip asks for its
// text on behalf of the control whose handle its tool carries in lParam.
CWindow* NotifySource(const NMHDR* header, LPARAM lParam)
{
    HWND control = header->hwndFrom;
    if (header->code == TTN_GETDISPINFOW)
        control = reinterpret_cast<HWND>(reinterpret_cast<NMTTDISPINFOW*>(lParam)->lParam);
    return GetApp().Lookup(control);
}

// OnNotify on the receiver, then OnReflectedNotify on the control; the
// control's answer wins when both handle it.
bool DeliverNotify(CWindow* receiver, LPARAM lParam, LRESULT& answer)
{
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    LRESULT own = 0;
    bool handled = receiver->OnNotify(header, own);
    LRESULT reflected = 0;
    CWindow* source = NotifySource(header, lParam);
    if (source && source != receiver && source->OnReflectedNotify(header, reflected)) {
        answer = reflected;
        return true;
    }
    answer = own;
    return handled;
}

bool IsCtlColor(UINT message)
{
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// The child window that a message to its parent is about, or null: a
// command from a menu or an accelerator, owner drawing of a menu.
HWND ReflectionTarget(HWND parent, UINT message, LPARAM lParam)
{
    if (message == WM_COMMAND || IsCtlColor(message))
        return reinterpret_cast<HWND>(lParam);
    if (message == WM_DRAWITEM && lParam) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        return item->CtlType == ODT_MENU ? nullptr : item->hwndItem;
    }
    if (message == WM_MEASUREITEM && lParam) {
        // The structure names the control by its id only.
        const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        return item->CtlType == ODT_MENU ? nullptr : ::GetDlgItem(parent, static_cast<int>(item->CtlID));
    }
    return nullptr;
}

bool Reflect(CWindow* control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer)
{
    switch (message) {
    case WM_COMMAND:
        return control->OnReflectedCommand(HIWORD(wParam), answer);
    case WM_DRAWITEM:
        return control->OnReflectedDrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam), answer);
    case WM_MEASUREITEM:
        return control->OnReflectedMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam), answer);
    default:
        return control->OnReflectedCtlColor(message, reinterpret_cast<HDC>(wParam), answer);
    }
}

// True when a notification, command, colour or drawing message was handled
// by the receiver's OnNotify or by the object of the control it is about.
bool DeliverFromChild(HWND hwnd, CWindow* receiver, UINT message, WPARAM wParam, LPARAM lParam,
                      LRESULT& answer)
{
    if (message == WM_NOTIFY)
        return DeliverNotify(receiver, lParam, answer);
    HWND target = ReflectionTarget(hwnd, message, lParam);
    if (!target || target == hwnd)
        return false;
    CWindow* control = GetApp().Lookup(target);
    return control && Reflect(control, message, wParam, lParam, answer);
}

// A dialog procedure answers a colour message with the brush itself and
// every other one through DWLP_MSGRESULT.
INT_PTR DialogAnswer(HWND dialog, UINT message, LRESULT answer)
{
    if (IsCtlColor(message))
        return static_cast<INT_PTR>(answer);
    ::SetWindowLongPtrW(dialog, DWLP_MSGRESULT, answer);
    return TRUE;
}

void ForgetIfDestroyed(HWND hwnd, UINT message, CWindow* window)
{
    if (message == WM_NCDESTROY && GetApp().Lookup(hwnd) == window)
        window->OnWindowGone();
}

LRESULT DeliverWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWindow* window = GetApp().Lookup(hwnd);
    if (!window) {
        if (message != WM_CREATE)
            return ::DefWindowProcW(hwnd, message, wParam, lParam);
        window = static_cast<CWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (!window)
            return ::DefWindowProcW(hwnd, message, wParam, lParam);
        window->BindCreated(hwnd);
    } else {
        if (message == WM_NOTIFY && !lParam)
            return 0;
        LRESULT answer = 0;
        if (DeliverFromChild(hwnd, window, message, wParam, lParam, answer))
            return answer;
    }
    LRESULT result = window->WindowProc(message, wParam, lParam);
    ForgetIfDestroyed(hwnd, message, window);
    return result;
}

INT_PTR DeliverDialogMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWindow* window = GetApp().Lookup(hwnd);
    if (!window) {
        if (message != WM_INITDIALOG || !lParam)
            return 0;
        window = reinterpret_cast<CWindow*>(lParam);
        window->BindCreated(hwnd);
    } else {
        if (message == WM_NOTIFY && !lParam)
            return 0;
        LRESULT answer = 0;
        if (DeliverFromChild(hwnd, window, message, wParam, lParam, answer))
            return DialogAnswer(hwnd, message, answer);
    }
    INT_PTR result = window->DialogProc(message, wParam, lParam);
    ForgetIfDestroyed(hwnd, message, window);
    return result;
}

}  // namespace

// The one place that decides what an exception while handling a message
// means: the guard ends the process rather than let it unwind through the
// platform's frames.
LRESULT CALLBACK CommonWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto deliver = [&] { return DeliverWindowMessage(hwnd, message, wParam, lParam); };
    return static_cast<LRESULT>(CExceptionGuard::Run(deliver));
}

INT_PTR CALLBACK CommonDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto deliver = [&] { return DeliverDialogMessage(hwnd, message, wParam, lParam); };
    return static_cast<INT_PTR>(CExceptionGuard::Run(deliver));
}
