#pragma once
// The About box (dialog 203): the banner with the program's name, its
// version and icon, centred on its owner, the libraries linked in, and a
// link to the program's web page. Modal.

#include <windows.h>

#include <string>

void ShowAboutBox(HWND owner);
// "Version " and the file version of the executable's version resource.
std::wstring ReadVersionText();
// The libraries linked into the program, with their versions, and where
// their licences are.
std::wstring ReadLibrariesText();
