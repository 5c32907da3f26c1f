#pragma once
// While a shell menu of version 2 or 3 is tracked, the owner window hands the
// menu's drawing and pop-up messages (owner-drawn items such as "Send to")
// to the shell menu. The hook exists only for the object's lifetime; a
// menu of version 1 gets none.

#include "framework/UniqueHandle.h"

#include <shlobj.h>

class CMenuMessageHook {
public:
    CMenuMessageHook(HWND owner, IContextMenu* menu);
    ~CMenuMessageHook();
    CMenuMessageHook(const CMenuMessageHook&) = delete;
    CMenuMessageHook& operator=(const CMenuMessageHook&) = delete;

    // 1, 2 or 3: the highest interface version the menu has.
    int Version() const { return m_version; }

private:
    HWND m_owner;
    CComPtr<IContextMenu2> m_menu2;
    int m_version = 1;
    bool m_installed = false;
};
