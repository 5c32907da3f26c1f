#pragma once
// Result files to the clipboard and out by drag, as a file-drop list of their
// shell forms (ShellPath.h). A path without a usable form refuses the whole
// transfer with a warning owned by owner. User-interface thread, OLE initialised.

#include "shell/ShellHelper.h"

#include <windows.h>

#include <string>
#include <vector>

// A copy: the clipboard holds the list; any cut armed through the helper is
// disarmed. False when nothing was put on the clipboard.
bool CopyFilesToClipboard(HWND owner, const std::vector<std::wstring>& paths, CShellHelper& helper);

// A cut: the same list with "Preferred DropEffect" = move, and the helper
// armed to delete the files once a target reports a completed move.
// False when nothing was put on the clipboard; the helper is then disarmed.
bool CutFilesToClipboard(HWND owner, const std::vector<std::wstring>& paths, CShellHelper& helper);

// Drags the files out with copy as the only effect; returns when the drag
// ends. False when the drag could not start.
bool DragFilesOut(HWND owner, const std::vector<std::wstring>& paths);
