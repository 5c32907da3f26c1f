#pragma once
// A text of the string table, read into a buffer of 200 characters from the
// application's module (the executable when none is set).

#include <windows.h>

#include <initializer_list>
#include <string>

std::wstring LoadResourceString(UINT id);

// The text with its "%s" replaced by argument. The C runtime's wide printf
// family reads "%s" as a narrow string under mingw-w64's ISO mode, so the
// string table's "%s" is filled here instead.
std::wstring FormatResourceString(UINT id, const std::wstring& argument);
// The same with each "%s" in turn replaced by the next argument; a "%s"
// inside an argument is left alone.
std::wstring FormatResourceString(UINT id, std::initializer_list<std::wstring> arguments);
