#pragma once
// What the results lists do to result files through the shell. Paths are the
// plain full paths of results, of any length; a path the shell cannot be
// given safely (see ShellPath.h) makes the operation refuse with a warning
// owned by owner, before anything is done. User-interface thread only, with
// OLE initialised.

#include <windows.h>

#include <string>
#include <vector>

// Opens the file with its associated program, or the Open With dialog when it
// has none. False when nothing could be opened (the caller beeps); when the
// system has no Open With dialog to show, the user is told so first.
bool ShellOpen(HWND owner, const std::wstring& path);

// Opens the folder that holds the path (everything up to its last "\").
bool OpenFileLocation(HWND owner, const std::wstring& path);

enum class DeleteMode {
    ToRecycleBin,   // Delete: the shell confirms, the files can be restored
    Permanently,    // Shift+Delete: the shell confirms, the files are gone
    Silently,       // after a completed cut: no confirmation, no progress, no error box
};

struct DeleteResult {
    bool succeeded = false;        // the shell reported success and the user did not cancel
    std::vector<bool> removed;     // per path: no file is at that path any more; a list drops
                                   // exactly these rows, even after a failure or a cancel
};

DeleteResult DeleteFiles(HWND owner, const std::vector<std::wstring>& paths, DeleteMode mode);

// The shell's properties sheet of the files; false when it was not started,
// and when the system could not show it the user is told so.
bool ShowFileProperties(HWND owner, const std::vector<std::wstring>& paths);

// The text on the clipboard as CF_UNICODETEXT; false when the clipboard could not be opened.
bool CopyTextToClipboard(HWND owner, const std::wstring& text);

// The shell's double-zero path list: each path followed by a zero, then one more zero.
std::wstring BuildShellPathList(const std::vector<std::wstring>& paths);
