#pragma once
// Hexadecimal text as typed for a byte search or its replacement, shared by
// the search page and the console: two digits a byte, the first the high
// half, any case. Nothing else is read as a byte: a lone last digit would
// stand for a half byte that no file holds, so an odd count is refused
// rather than padded.

#include <string>

// 0 when text is one or more whole bytes of hex digits (bytes then holds
// them); else the string id of the message that refuses it and bytes is
// empty: IDS_MSG_HEX_FORMAT for an empty text or a character that is not a
// hex digit, IDS_MSG_HEX_ODD_DIGITS for an odd number of digits.
unsigned ParseHexBytes(const std::wstring& text, std::string& bytes);

// A hex text as the text a search compares with: the bytes decoded as a file
// of the ANSI code page is, so that they meet the file's text where they
// stand in it. 0 when it is fine, else the string id of the refusal (those
// of ParseHexBytes, or IDS_MSG_HEX_NOT_IN_CODE_PAGE for bytes no file text
// of the code page can hold); text is then empty.
unsigned HexSearchText(const std::wstring& hex, std::wstring& text);
