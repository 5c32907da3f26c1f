#pragma once
// Decoding and encoding tables of one ANSI code page, built once from
// MultiByteToWideChar and WideCharToMultiByte so that the hot loops never call
// the platform per character. A byte that does not come back unchanged
// through the platform's conversions is carried as a byte escape
// (TextEncoding.h). A double-byte code page keeps its lead-byte rules; its
// pairs have tables of their own, built with the single bytes.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class CAnsiCodePage {
public:
    // The tables of the process's ANSI code page; built at the first call,
    // thread-safe.
    static const CAnsiCodePage& Active();

    explicit CAnsiCodePage(UINT codePage);

    UINT CodePage() const { return m_codePage; }
    bool IsDoubleByte() const { return m_doubleByte; }
    bool IsLeadByte(uint8_t b) const { return m_lead[b]; }
    // The character of a single byte (an escape when it has none).
    wchar_t DecodeByte(uint8_t b) const { return m_decode[b]; }
    // True when every byte below 0x80 decodes to itself (a fast path).
    bool AsciiIsIdentity() const { return m_asciiIdentity; }
    // A double-byte character; false when the pair does not come back
    // through the code page unchanged (the caller then escapes the lead byte).
    bool DecodePair(uint8_t lead, uint8_t trail, wchar_t& out) const
    {
        out = m_decodePair.empty() ? 0 : m_decodePair[(lead << 8) | trail];
        return out != 0;
    }

    // Appends the bytes of one character of decoded file text; false when the
    // character has no bytes in this code page.
    bool EncodeChar(wchar_t c, std::string& out) const;
    // Number of bytes EncodeChar gives for a character of decoded file text.
    size_t EncodedLength(wchar_t c) const;

private:
    void BuildSingleBytes();
    void BuildLeadBytes();
    void BuildPairs();

    UINT m_codePage;
    bool m_doubleByte = false;
    bool m_asciiIdentity = false;
    bool m_lead[256] = {};
    wchar_t m_decode[256] = {};
    // Character to its single byte, or -1. Covers every single-byte character.
    std::vector<int16_t> m_encodeSingle;
    // Double-byte code pages: (lead << 8 | trail) to its character or 0, and
    // a character to its pair or 0. Only pairs that come back unchanged.
    std::vector<wchar_t> m_decodePair;
    std::vector<uint16_t> m_encodePair;
};
