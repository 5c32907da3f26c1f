#pragma once
// The inverse of CTextDecoder: turns text back into the bytes of a file's
// encoding. File text (decoded by CTextDecoder) comes back byte for byte,
// byte escapes included; new text (a replacement) is encoded strictly, so a
// character the encoding cannot hold is refused rather than written as a
// substitute.

#include "engine/read/AnsiCodePage.h"
#include "engine/read/TextEncoding.h"

#include <string>

class CTextEncoder {
public:
    // ansi: the code page for ENCODING_ANSI; borrowed.
    void Reset(TextEncoding encoding, const CAnsiCodePage* ansi);

    // Appends the bytes of decoded file text; false only when the text was cut
    // inside a character (a surrogate pair split by a hit), which has no bytes.
    bool EncodeFileText(const wchar_t* text, size_t n, std::string& out) const;
    // Appends the bytes of new text; false (out unchanged) when a character
    // has no bytes in the encoding.
    bool EncodeNewText(const std::wstring& text, std::string& out) const;

private:
    bool Encode(const wchar_t* text, size_t n, bool strict, std::string& out) const;
    bool EncodeAnsi(const wchar_t* text, size_t n, bool strict, std::string& out) const;
    bool EncodeUtf8(const wchar_t* text, size_t n, bool strict, std::string& out) const;
    void EncodeUtf16(const wchar_t* text, size_t n, std::string& out) const;
    bool EncodeUtf32(const wchar_t* text, size_t n, bool strict, std::string& out) const;

    TextEncoding m_encoding = ENCODING_ANSI;
    const CAnsiCodePage* m_ansi = nullptr;
};
