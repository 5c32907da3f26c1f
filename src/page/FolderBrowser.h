#pragma once
// Asks the user for one folder with the system's folder picker (the common
// item dialog), or the older folder browser where that is missing. Both take
// long paths and the places the user knows. Modal, owned by owner.

#include <windows.h>

#include <functional>
#include <string>

// initial, when it names a folder, is where the picker opens. True with the
// folder's path when one was chosen.
bool BrowseForFolder(HWND owner, const std::wstring& initial, std::wstring& chosen);

// What the panels and dialogs call to pick a folder; tests put their own.
using FolderPicker = std::function<bool(HWND owner, const std::wstring& initial, std::wstring& chosen)>;
