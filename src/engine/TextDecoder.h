#pragma once
// Turns the bytes of a file, given block by block, into UTF-16 text. A
// character whose bytes a block boundary splits is held back until the next
// block; bytes that have no character are carried as byte escapes
// (TextEncoding.h), so that CTextEncoder gives back the exact bytes.

#include "engine/AnsiCodePage.h"
#include "engine/TextBuffer.h"
#include "engine/TextEncoding.h"

#include <cstdint>
#include <string>

class CTextDecoder {
public:
    // ansi: the code page for ENCODING_ANSI; borrowed, must outlive the decoder.
    void Reset(TextEncoding encoding, const CAnsiCodePage* ansi);
    TextEncoding Encoding() const { return m_encoding; }

    // Appends the text of the bytes to out. final: no bytes follow; an
    // incomplete character is then escaped (ANSI, UTF-8) or, for the UTF-16
    // and UTF-32 encodings, kept as tail bytes, which are no text.
    void Decode(const uint8_t* data, size_t size, bool final, CTextBuffer& out);
    void Decode(const uint8_t* data, size_t size, bool final, std::wstring& out);
    const std::string& TailBytes() const { return m_tail; }

    // Bytes that the first n characters of decoded text take in the file.
    size_t EncodedLength(const wchar_t* text, size_t n) const;

    // A file's first block is UTF-8 when it is valid UTF-8 holding at least one
    // multi-byte sequence. complete: the block is the whole file; otherwise a
    // sequence that the end of the block cuts short is accepted.
    static bool LooksLikeUtf8(const uint8_t* data, size_t size, bool complete);

private:
    size_t DecodeAnsi(const uint8_t* data, size_t size, bool final, wchar_t* out);
    size_t DecodeUtf8(const uint8_t* data, size_t size, bool final, wchar_t* out);
    size_t DecodeUtf16(const uint8_t* data, size_t size, bool final, wchar_t* out);
    size_t DecodeUtf32(const uint8_t* data, size_t size, bool final, wchar_t* out);
    size_t Dispatch(const uint8_t* data, size_t size, bool final, wchar_t* out);

    TextEncoding m_encoding = ENCODING_ANSI;
    const CAnsiCodePage* m_ansi = nullptr;
    std::string m_pending;   // bytes of a character not yet complete
    std::string m_joined;    // pending bytes followed by the next block
    std::string m_tail;
};
