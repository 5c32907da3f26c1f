#pragma once
// Encodings of file contents, numbered as everywhere in the engine, and the
// escape by which the decoders carry bytes that have no character.

#include <cstddef>
#include <cstdint>

enum TextEncoding : int {
    ENCODING_ANSI = 0,
    ENCODING_UTF8 = 1,
    ENCODING_UTF16LE = 2,
    ENCODING_UTF16BE = 3,
    ENCODING_UTF32LE = 4,
    ENCODING_UTF32BE = 5,
};

// A byte that the encoding cannot map (undefined in the code page, invalid
// UTF-8, a UTF-32 unit beyond Unicode) is carried as the lone low surrogate
// U+DC00 + byte. Decoded valid text never holds a lone low surrogate in these
// encodings, so the encoder can give each such byte back exactly and a
// replacement of a text by itself leaves the file byte-identical. In UTF-16
// files every code unit, lone surrogates included, is text as it is.
constexpr wchar_t kByteEscapeBase = 0xDC00;

inline bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
inline wchar_t EscapeByte(uint8_t b) { return static_cast<wchar_t>(kByteEscapeBase + b); }
inline bool IsByteEscape(wchar_t c) { return c >= kByteEscapeBase && c <= kByteEscapeBase + 0xFF; }

// Length of the byte-order mark of each encoding, 0 for ANSI.
size_t MarkLengthOf(TextEncoding encoding);
// The byte-order mark itself; an empty string for ANSI.
const char* MarkBytesOf(TextEncoding encoding);
