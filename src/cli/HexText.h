#pragma once
// Hexadecimal text as typed for a byte search: two characters a byte, the
// first the high half, any case; a last single character is paired with a 0
// digit ("ABC" gives AB C0). Any other character makes the whole text
// invalid (empty result).

#include <string>

// The bytes become the search's text through DecodeSearchBytes (the engine's
// decoding of ANSI files).
std::string HexTextToBytes(const std::wstring& text);
