#pragma once
// A text of the string table, read into a buffer of 200 characters from the
// application's module (the executable when none is set).

#include <windows.h>

#include <string>

std::wstring LoadResourceString(UINT id);
