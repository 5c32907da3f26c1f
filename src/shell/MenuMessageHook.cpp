/*
 * Finds the highest version of a shell menu's interface and, for version 2 or 3, subclasses the
 * owner window so that the menu's messages reach the menu while the object lives. The constructor
 * installs HookProc with the menu pointer as its data, and the destructor takes it out again.
 */
#include "shell/MenuMessageHook.h"

#include <commctrl.h>

namespace {

// Together with HookProc this id names the subclass, so installing and removing must use the same
// pair.
constexpr UINT_PTR kHookId = 0x53484d;

LRESULT CALLBACK HookProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    auto* menu = reinterpret_cast<IContextMenu2*>(data);
    if (message == WM_INITMENUPOPUP) {
        menu->HandleMenuMsg(message, wParam, lParam);
        return 0;
    }
    // wParam 0: the item belongs to a menu, not to a control of the owner.
    if ((message == WM_DRAWITEM || message == WM_MEASUREITEM) && wParam == 0) {
        menu->HandleMenuMsg(message, wParam, lParam);
        // TRUE tells the system that the item was drawn or measured.
        return 1;
    }
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

CMenuMessageHook::CMenuMessageHook(HWND owner, IContextMenu* menu) : m_owner(owner)
{
    IContextMenu3* menu3 = nullptr;
    IContextMenu2* menu2 = nullptr;
    if (SUCCEEDED(menu->QueryInterface(IID_IContextMenu3, reinterpret_cast<void**>(&menu3))) && menu3) {
        m_menu2.Reset(menu3);   // IContextMenu3 extends IContextMenu2; HandleMenuMsg serves both
        m_version = 3;
    } else if (SUCCEEDED(menu->QueryInterface(IID_IContextMenu2, reinterpret_cast<void**>(&menu2))) && menu2) {
        m_menu2.Reset(menu2);
        m_version = 2;
    }
    if (m_menu2.IsValid() && owner)
        m_installed = ::SetWindowSubclass(owner, HookProc, kHookId, reinterpret_cast<DWORD_PTR>(m_menu2.Get())) != FALSE;
}

CMenuMessageHook::~CMenuMessageHook()
{
    // This runs before m_menu2 gives up its reference, so HookProc, which holds a bare pointer,
    // cannot be called with a released menu.
    if (m_installed)
        ::RemoveWindowSubclass(m_owner, HookProc, kHookId);
}
