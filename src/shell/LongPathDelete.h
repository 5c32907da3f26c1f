#pragma once
// Deleting one result whose path is too long for the shell: the shell's
// delete, Recycle Bin and all, cannot be given the path, so the file goes
// for ever through its long form ("\\?\..."), after a question of the
// program's own. User-interface thread only.

#include <windows.h>

#include <string>

// Whether the path is longer than the shell takes (plain form, 260
// characters or more): its row is deleted here, not by the shell.
bool IsLongerThanShellTakes(const std::wstring& path);

// Asks, owned by owner, then deletes the file or the empty folder; a failure
// is told with the platform's reason. True when nothing is at the path any
// more afterwards.
bool DeleteLongPath(HWND owner, const std::wstring& path);
