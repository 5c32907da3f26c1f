#pragma once
// The folder given to the program at its start. Explorer's folder verb
// passes a virtual folder (Control Panel, a library) as a shell name such as
// "::{...}" rather than a path; a page must never open for a name that can
// never be searched.

#include <windows.h>

#include <optional>
#include <string>

// A path stays as it is; a shell name becomes the file-system folder it
// stands for, or none when it has no such folder.
std::optional<std::wstring> ResolveFolderArgument(const std::wstring& argument);

// The same, with a warning owned by owner when there is no folder: false then,
// and the caller opens nothing. argument is replaced by the folder.
bool ResolveFolderArgumentOrWarn(HWND owner, std::wstring& argument);
