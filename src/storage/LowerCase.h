#pragma once

#include <string>

// The text lowered with the platform's locale-aware rules (CharLowerBuffW),
// which is how extensions are compared everywhere.
std::wstring LowerCase(const std::wstring& text);
