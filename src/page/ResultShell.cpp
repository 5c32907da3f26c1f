/*
 * Passes a results list's shell requests on to the shell functions, lending them the helper and
 * menu objects it holds. Only deletion chooses between two ways: a single overlong path takes the
 * long form unless the mode is silent, and everything else goes to DeleteFiles.
 */
#include "page/ResultShell.h"

#include "shell/Clipboard.h"
#include "shell/LongPathDelete.h"
#include "shell/ShellPath.h"

bool CResultShell::Open(HWND owner, const std::wstring& path)
{
    return ShellOpen(owner, path);
}

DeleteResult CResultShell::Delete(HWND owner, const std::vector<std::wstring>& paths, DeleteMode mode)
{
    // One row too long for the shell: the Delete key does what its menu's
    // Delete does, through the long form.
    if (paths.size() == 1 && mode != DeleteMode::Silently && IsLongerThanShellTakes(paths.front())) {
        DeleteResult result;
        result.succeeded = DeleteLongPath(owner, paths.front());
        result.removed = MissingPaths(paths);
        return result;
    }
    return DeleteFiles(owner, paths, mode);
}

bool CResultShell::CutToClipboard(HWND owner, const std::vector<std::wstring>& paths)
{
    return CutFilesToClipboard(owner, paths, m_helper);
}

bool CResultShell::CopyToClipboard(HWND owner, const std::vector<std::wstring>& paths)
{
    return CopyFilesToClipboard(owner, paths, m_helper);
}

bool CResultShell::DragOut(HWND owner, const std::vector<std::wstring>& paths)
{
    return DragFilesOut(owner, paths);
}

ContextMenuResult CResultShell::ShowContextMenu(HWND owner, const std::vector<std::wstring>& paths, POINT at)
{
    // The same menu object serves each call, so what the last one left is reset before the new
    // paths go in.
    m_menu.Reset();
    m_menu.SetPaths(paths);
    return m_menu.ShowContextMenu(owner, at);
}
