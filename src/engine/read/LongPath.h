#pragma once
// The platform's long-path form of a path: "\\?\C:\..." or, for a network
// path, "\\?\UNC\server\share\...". The engine lists, opens and replaces
// every file and folder through it: a plain path longer than 260 characters
// cannot be listed, and a plain path whose name is a DOS device (aux.c,
// con.h, nul.txt, com1.log) opens the device instead of the file. Records
// keep the ordinary texts.

#include <string>

// The long-path form of a folder or file given by the user: made absolute,
// "/" turned into "\", "." and ".." resolved, doubled separators and a
// trailing separator removed (a drive root keeps its "\"). A path already in
// that form is returned as it is. The last name is never looked up, so a
// file named after a device keeps its name.
std::wstring ToLongPathForm(const std::wstring& path);

// The same path in its ordinary form: absolute and tidied as above, without
// the prefix. A path in the long-path form is returned as it is.
std::wstring ToAbsolutePath(const std::wstring& path);

// A path in the long-path form written the ordinary way, for showing it: the
// prefix removed ("\\?\UNC\" becomes "\\"). Any other path as it is.
std::wstring FromLongPathForm(const std::wstring& path);
