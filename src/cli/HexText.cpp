/*
 * Decodes hexadecimal text pair by pair into bytes, giving up at the first character that is not a
 * digit.
 */
#include "cli/HexText.h"

namespace {

int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

}  // namespace

std::string HexTextToBytes(const std::wstring& text)
{
    std::string bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = i + 1 < text.size() ? HexDigit(text[i + 1]) : 0;
        if (high < 0 || low < 0) return std::string();
        // For "4f" this is 4 * 16 + 15 = 79, the byte 0x4F.
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}
