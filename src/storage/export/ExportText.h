#pragma once
// Text pieces that every results writer needs.

#include <string>

// UTF-8; a surrogate without its pair becomes U+FFFD.
void AppendUtf8(std::string& out, const std::wstring& text);

// A cell that a spreadsheet would take for a formula ("=", "+", "-", "@", or
// a tab or CR before one) gets a leading apostrophe, which spreadsheets show
// as text and never run.
std::wstring DefusedCell(const std::wstring& text);
