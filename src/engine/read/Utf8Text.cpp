/*
 * Converts in two platform calls each way: the first, given no buffer, returns the length, the
 * second fills a string of that size.
 */
#include "engine/read/Utf8Text.h"

#include <windows.h>

std::wstring WideFromUtf8(std::string_view utf8)
{
    // The length is passed explicitly, so no terminating null is counted; empty input gives an
    // empty string.
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(size_t(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), size);
    return wide;
}

std::string Utf8FromWide(std::wstring_view wide)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(size_t(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}
