#pragma once
// The program's start and end: platform libraries, the command line, the
// hand-over to a running instance, the temporary folder, the main window and
// its message loop.

#include "app/CommandLine.h"

#include <windows.h>

#include <optional>
#include <string>

class Settings;

// "Orvanta" in the user's temporary folder, without a trailing backslash.
const std::wstring& TemporaryFolderPath();
// 0 when the folder exists afterwards, else the platform's error code.
DWORD CreateTemporaryFolder();
// Removes the folder with everything in it; problems are ignored.
void RemoveTemporaryFolder();

// Prepares the storage folder "Orvanta" in parent (empty: the folder that the
// ORVANTA_STORAGE environment variable names, else the roaming
// application-data folder) and reads the settings and the histories from it.
// False, after the message "Failed to initialize the storage", when the
// folder cannot be prepared.
bool PrepareStorage(Settings& settings, const std::wstring& parent = std::wstring());

// The whole run; answers the process exit code.
int RunOrvanta(HINSTANCE instance);
