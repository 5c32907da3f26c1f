#pragma once
// The results lists' shell operations as the Windows shell carries them out:
// one per list, with the list's own cut listener and context menu.

#include "page/IResultShell.h"
#include "shell/ShellHelper.h"

class CResultShell : public IResultShell {
public:
    bool Open(HWND owner, const std::wstring& path) override;
    DeleteResult Delete(HWND owner, const std::vector<std::wstring>& paths, DeleteMode mode) override;
    bool CutToClipboard(HWND owner, const std::vector<std::wstring>& paths) override;
    bool CopyToClipboard(HWND owner, const std::vector<std::wstring>& paths) override;
    bool DragOut(HWND owner, const std::vector<std::wstring>& paths) override;
    ContextMenuResult ShowContextMenu(HWND owner, const std::vector<std::wstring>& paths, POINT at) override;
    void SetOwnMenuItems(std::vector<ContextMenuItem> items) override { m_menu.SetOwnItems(std::move(items)); }

private:
    CShellHelper m_helper;
    CShellContextMenu m_menu;
};
