#pragma once
// The context menu of a results list. For one file it is the shell's own
// menu of that file with "Open file location" and "Copy file name" added; for
// one file whose path is too long for the shell, the program's own menu of
// those two and Delete, carried out through the long form; for several
// files it is the program's menu 53 (Cut, Copy, Delete, Properties).
// Each list owns one; the list sets the paths before each menu. The shell
// menu's shared interfaces live until the next Reset or destruction.
// User-interface thread only, OLE initialised.

#include "framework/UniqueHandle.h"
#include "shell/ShellHelper.h"

#include <shlobj.h>

#include <string>
#include <vector>

struct ContextMenuResult {
    // Negative: the menu failed (the list beeps). S_FALSE: nothing was chosen or
    // the paths could not be given to the shell (a warning has said so).
    HRESULT result = S_FALSE;
    // 0 when nothing was chosen; the id of an own item (ContextMenuItem) chosen;
    // ID_FILES_CUT, ID_FILES_COPY or ID_FILES_DELETE also
    // when the shell's own item of that verb was chosen; ID_FILES_PROPERTIES.
    UINT command = 0;
    // Per path, after a delete: no file is at that path any more. The list drops
    // exactly these rows; empty when nothing was deleted.
    std::vector<bool> removed;
};

// An item of the program's own that a list puts at the top of its menu.
// Choosing it carries nothing out here: ContextMenuResult::command names it.
struct ContextMenuItem {
    UINT id = 0;            // outside the shell's ids 1 to 30000
    std::wstring label;
    bool enabled = true;
};

class CShellContextMenu {
public:
    CShellContextMenu() = default;
    CShellContextMenu(const CShellContextMenu&) = delete;
    CShellContextMenu& operator=(const CShellContextMenu&) = delete;

    // Forgets the paths and the shell folder of the last menu.
    void Reset();
    // Full plain paths of the selected rows, in row order.
    void SetPaths(std::vector<std::wstring> paths);
    const std::vector<std::wstring>& GetPaths() const { return m_paths; }
    // Items at the top of every later menu, above a separator.
    void SetOwnItems(std::vector<ContextMenuItem> items) { m_ownItems = std::move(items); }

    // Shows the menu at a screen point, owned by owner, and carries out the
    // choice. While a menu of this object is open a second call gets E_FAIL.
    ContextMenuResult ShowContextMenu(HWND owner, POINT screenPoint);
    bool IsBusy() const { return m_busy; }

private:
    ContextMenuResult ShowSingleFileMenu(POINT at);
    ContextMenuResult ShowFilesMenu(POINT at);
    static bool NeedsOwnMenu(const std::wstring& path);
    ContextMenuResult ShowLongPathMenu(POINT at);
    ContextMenuResult CarryOut(IContextMenu* menu, UINT id, HRESULT queried);
    HRESULT GetShellMenu(const std::wstring& shellPath, CComPtr<IContextMenu>* menu);
    void InsertOwnItems(HMENU menu) const;
    bool IsOwnItem(UINT id) const;

    HWND m_owner = nullptr;
    std::vector<std::wstring> m_paths;
    std::vector<ContextMenuItem> m_ownItems;
    CComPtr<IShellFolder> m_parentFolder;
    CShellHelper m_helper;
    bool m_busy = false;
};

// The items that the program adds to a shell menu: "Open file location",
// "Copy file name" and a separator, just after the shell's first separator,
// or at the top when the shell's menu has none.
void InsertAddedItems(HMENU menu);
