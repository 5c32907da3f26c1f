#pragma once
// Hexadecimal text as typed for a byte search: two characters a byte, the
// first the high half, any case; a last single character is paired with a 0
// digit ("ABC" gives AB C0). Any other character makes the whole text
// invalid (empty result).

#include <string>

std::string HexTextToBytes(const std::wstring& text);
// The bytes widened through the ANSI code page, as a byte search compares them.
std::wstring WidenAnsiBytes(const std::string& bytes);
