#pragma once
// Turns the bytes of a file, given block by block, into UTF-16 text. A
// character whose bytes a block boundary splits is held back until the next
// block; bytes that have no character are carried as byte escapes
// (TextEncoding.h), so that CTextEncoder gives back the exact bytes.

#include "engine/read/AnsiCodePage.h"
#include "engine/read/TextBuffer.h"
#include "engine/read/TextEncoding.h"

#include <cstdint>
#include <string>

// The text that bytes give inside a file of the code page, as a hexadecimal
// search compares its bytes with a file's decoded text. False when some byte
// has no character of its own there (a lone lead byte of a double-byte code
// page, a byte that the code page leaves undefined): the file's text carries
// such a byte as an escape that no pattern meets, so the search must be
// refused rather than run without a chance to match.
bool DecodeSearchBytes(const std::string& bytes, const CAnsiCodePage& ansi, std::wstring& text);

class CTextDecoder {
public:
    // ansi: the code page for ENCODING_ANSI; borrowed, must outlive the decoder.
    void Reset(TextEncoding encoding, const CAnsiCodePage* ansi);
    // For a file without a mark whose bytes so far are ASCII: ASCII decodes
    // alike in UTF-8 and the ANSI code page, so the choice between them waits
    // for the first byte beyond ASCII, wherever in the file, and is made from
    // the bytes from there on (at least kDecideBytes of them, or the rest).
    void ResetUndecided(const CAnsiCodePage* ansi);
    bool Undecided() const { return m_undecided; }
    // Ends the wait with this choice (UTF-8 or ANSI).
    void Decide(TextEncoding encoding);
    // ANSI while undecided.
    TextEncoding Encoding() const { return m_encoding; }
    static constexpr size_t kDecideBytes = 64 * 1024;

    // Appends the text of the bytes to out. final: no bytes follow; an
    // incomplete character is then escaped (ANSI, UTF-8) or, for the UTF-16
    // and UTF-32 encodings, kept as tail bytes, which are no text.
    void Decode(const uint8_t* data, size_t size, bool final, CTextBuffer& out);
    void Decode(const uint8_t* data, size_t size, bool final, std::wstring& out);
    const std::string& TailBytes() const { return m_tail; }
    // Bytes of a character that the last Decode left incomplete.
    bool HasPending() const { return !m_pending.empty(); }

    // What Decode would make of bytes that begin where the last Decode
    // ended, with nothing pending, and end where a character begins (a byte
    // that no character needs before it): the units of text and the LF units
    // among them, without making the text. False where counting cannot
    // stand in for decoding: while undecided, bytes beyond ASCII (they would
    // decide); a double-byte code page; UTF-32.
    bool CountText(const uint8_t* data, size_t size, size_t& units, size_t& lineFeeds) const;

    // Bytes that the first n characters of decoded text take in the file.
    size_t EncodedLength(const wchar_t* text, size_t n) const;

    // A file's first block is UTF-8 when it is valid UTF-8 holding at least one
    // multi-byte sequence. complete: the block is the whole file; otherwise a
    // sequence that the end of the block cuts short is accepted.
    static bool LooksLikeUtf8(const uint8_t* data, size_t size, bool complete);
    // AsciiSoFar: no byte beyond ASCII; NeedMore: the only one begins a
    // sequence that the end of the bytes cuts short.
    enum class Utf8Verdict { Utf8, NotUtf8, AsciiSoFar, NeedMore };
    static Utf8Verdict ClassifyUtf8(const uint8_t* data, size_t size, bool complete);

private:
    size_t DecodeAnsi(const uint8_t* data, size_t size, bool final, wchar_t* out);
    size_t DecodeUtf8(const uint8_t* data, size_t size, bool final, wchar_t* out);
    size_t DecodeUtf16(const uint8_t* data, size_t size, bool final, wchar_t* out);
    size_t DecodeUtf32(const uint8_t* data, size_t size, bool final, wchar_t* out);
    size_t DecodeUndecided(const uint8_t* data, size_t size, bool final, wchar_t* out);
    size_t Dispatch(const uint8_t* data, size_t size, bool final, wchar_t* out);

    TextEncoding m_encoding = ENCODING_ANSI;
    bool m_undecided = false;
    const CAnsiCodePage* m_ansi = nullptr;
    std::string m_pending;   // bytes of a character not yet complete
    std::string m_joined;    // pending bytes followed by the next block
    std::string m_tail;
};
