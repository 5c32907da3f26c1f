/*
 * Checks typed hex digits, packs them into bytes and decodes these through the active ANSI code
 * page. HexSearchText passes on a refusal of ParseHexBytes.
 */
#include "engine/criteria/HexBytes.h"

#include "engine/read/AnsiCodePage.h"
#include "engine/read/TextDecoder.h"
#include "resources/StringIds.h"

namespace {

int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

}  // namespace

unsigned ParseHexBytes(const std::wstring& text, std::string& bytes)
{
    bytes.clear();
    if (text.empty()) return IDS_MSG_HEX_FORMAT;
    for (wchar_t c : text)
        if (HexDigit(c) < 0) return IDS_MSG_HEX_FORMAT;
    // Counted after the character check, so "4G1" is refused for its format, not its length.
    if (text.size() % 2 != 0) return IDS_MSG_HEX_ODD_DIGITS;
    bytes.reserve(text.size() / 2);
    // "4A" gives 4 * 16 + 10 = 74.
    for (size_t i = 0; i < text.size(); i += 2)
        bytes.push_back(static_cast<char>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1])));
    return 0;
}

unsigned HexSearchText(const std::wstring& hex, std::wstring& text)
{
    text.clear();
    std::string bytes;
    if (const unsigned refusal = ParseHexBytes(hex, bytes)) return refusal;
    if (!DecodeSearchBytes(bytes, CAnsiCodePage::Active(), text)) {
        // Drops whatever the decoder left, so a refusal comes with an empty text.
        text.clear();
        return IDS_MSG_HEX_NOT_IN_CODE_PAGE;
    }
    return 0;
}
