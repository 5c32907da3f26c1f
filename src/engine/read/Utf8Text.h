#pragma once
// UTF-8 to UTF-16 and back, for the texts that libraries hand over in
// UTF-8 (archive names, XML, a PDF's text).

#include <string>
#include <string_view>

std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);
