#include "EncodeForTest.h"

#include <windows.h>

#include <cstdint>

namespace {

std::string Narrow(UINT codePage, const std::wstring& text)
{
    if (text.empty()) return std::string();
    const int n = ::WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                        0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n,
                          nullptr, nullptr);
    return bytes;
}

void Put(std::string& out, uint32_t value, int width, bool little)
{
    for (int i = 0; i < width; ++i) {
        const int shift = little ? 8 * i : 8 * (width - 1 - i);
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

}  // namespace

std::string EncodeForTest(TextEncoding encoding, const std::wstring& text)
{
    std::string out;
    switch (encoding) {
    case ENCODING_ANSI: return Narrow(CP_ACP, text);
    case ENCODING_UTF8: return Narrow(CP_UTF8, text);
    case ENCODING_UTF16LE:
    case ENCODING_UTF16BE:
        for (wchar_t c : text) Put(out, c, 2, encoding == ENCODING_UTF16LE);
        return out;
    default:
        for (size_t i = 0; i < text.size(); ++i) {
            uint32_t value = text[i];
            if (value >= 0xD800 && value <= 0xDBFF && i + 1 < text.size()) {
                value = 0x10000 + ((value - 0xD800) << 10) + (text[i + 1] - 0xDC00);
                ++i;
            }
            Put(out, value, 4, encoding == ENCODING_UTF32LE);
        }
        return out;
    }
}

std::string WithMark(TextEncoding encoding, const std::wstring& text)
{
    return std::string(MarkBytesOf(encoding), MarkLengthOf(encoding)) + EncodeForTest(encoding, text);
}
