#pragma once
// What a results list asks of the Windows shell for its selected files. All
// calls come on the user-interface thread; paths are full paths as the
// search recorded them, in row order; owner is the list's window. The list
// beeps on a failure that the shell has not reported itself, and drops only
// the rows whose files are gone.

#include "shell/ShellContextMenu.h"
#include "shell/ShellOperations.h"

#include <windows.h>

#include <string>
#include <vector>

class IResultShell {
public:
    virtual ~IResultShell() = default;

    // Opens the file with its program, or offers Open With.
    virtual bool Open(HWND owner, const std::wstring& path) = 0;
    // The shell asks first (unless silent); removed tells, per path, which
    // files are gone, even after a failure or a cancel.
    virtual DeleteResult Delete(HWND owner, const std::vector<std::wstring>& paths, DeleteMode mode) = 0;
    virtual bool CutToClipboard(HWND owner, const std::vector<std::wstring>& paths) = 0;
    virtual bool CopyToClipboard(HWND owner, const std::vector<std::wstring>& paths) = 0;
    // Runs the drag to its end; the files are offered for copying only.
    virtual bool DragOut(HWND owner, const std::vector<std::wstring>& paths) = 0;
    // The Explorer menu of one file, or the program's own menu of several,
    // at a screen point; returns when the chosen item has been carried out.
    virtual ContextMenuResult ShowContextMenu(HWND owner, const std::vector<std::wstring>& paths, POINT at) = 0;
    // The list's own items for the next ShowContextMenu, at its top.
    virtual void SetOwnMenuItems(std::vector<ContextMenuItem> items) { (void)items; }

    // A failed action on results only beeps.
    virtual void Beep() { ::MessageBeep(MB_ICONEXCLAMATION); }
};
