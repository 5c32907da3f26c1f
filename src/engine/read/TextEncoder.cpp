/*
 * Turns UTF-16 text back into bytes of the encoding chosen by Reset, which must run first because
 * the initial state is ANSI without a code page. Both public calls go through Encode, which picks
 * one loop per encoding and appends to the caller's string. The strict flag separates them: file
 * text may carry byte escapes that become raw bytes again, new text may not. Nothing is kept
 * between calls, so a surrogate pair must arrive whole in one call.
 */
#include "engine/read/TextEncoder.h"

#include <emmintrin.h>

#include <cstdint>

namespace {

// Appends the leading run of ASCII units as bytes, eight at a time; returns
// its length (at most a small chunk, so that the room made for it stays in
// proportion to what it writes when ASCII and other characters alternate).
size_t NarrowAscii(const wchar_t* text, size_t n, std::string& out)
{
    n = n < 512 ? n : 512;
    const size_t old = out.size();
    out.resize(old + n);
    char* p = &out[old];
    // A unit ANDed with 0xFF80 is zero only below 0x80, so the mask is 0xFFFF when all eight units
    // are ASCII.
    const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, nonAscii), zero)) != 0xFFFF) break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p + i), _mm_packus_epi16(v, zero));
    }
    // Takes the last units of the chunk, or those before the character that stopped the vector
    // loop.
    while (i < n && text[i] < 0x80) {
        p[i] = static_cast<char>(text[i]);
        ++i;
    }
    // Drops the room made for units that were not ASCII.
    out.resize(old + i);
    return i;
}

void PutUtf32(uint32_t value, bool little, std::string& out)
{
    const char b[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                       static_cast<char>(value >> 8), static_cast<char>(value)};
    if (little) {
        out.push_back(b[3]);
        out.push_back(b[2]);
        out.push_back(b[1]);
        out.push_back(b[0]);
    } else {
        out.append(b, 4);
    }
}

void PutUtf8(uint32_t value, std::string& out)
{
    if (value < 0x80) {
        out.push_back(static_cast<char>(value));
    } else if (value < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (value >> 6)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else if (value < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (value >> 12)));
        out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (value >> 18)));
        out.push_back(static_cast<char>(0x80 | ((value >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    }
}

}  // namespace

void CTextEncoder::Reset(TextEncoding encoding, const CAnsiCodePage* ansi)
{
    m_encoding = encoding;
    m_ansi = ansi;
    // EncodeAnsi passes on one unit at a time, whereas EncodeUtf8 joins surrogate pairs and
    // handles escapes itself.
    if (encoding == ENCODING_ANSI && ansi && ansi->CodePage() == CP_UTF8) m_encoding = ENCODING_UTF8;
}

bool CTextEncoder::EncodeFileText(const wchar_t* text, size_t n, std::string& out) const
{
    // On failure, bytes encoded before the offending unit stay in out.
    return Encode(text, n, false, out);
}

bool CTextEncoder::EncodeNewText(const std::wstring& text, std::string& out) const
{
    // Encoding into a separate string keeps out unchanged when a later character is refused.
    std::string bytes;
    if (!Encode(text.data(), text.size(), true, bytes)) return false;
    out += bytes;
    return true;
}

bool CTextEncoder::Encode(const wchar_t* text, size_t n, bool strict, std::string& out) const
{
    switch (m_encoding) {
    case ENCODING_UTF8: return EncodeUtf8(text, n, strict, out);
    case ENCODING_UTF16LE:
    case ENCODING_UTF16BE: EncodeUtf16(text, n, out); return true;
    case ENCODING_UTF32LE:
    case ENCODING_UTF32BE: return EncodeUtf32(text, n, strict, out);
    default: return EncodeAnsi(text, n, strict, out);
    }
}

bool CTextEncoder::EncodeAnsi(const wchar_t* text, size_t n, bool strict, std::string& out) const
{
    out.reserve(out.size() + n);
    const bool ascii = m_ansi->AsciiIsIdentity();
    for (size_t i = 0; i < n; ++i) {
        const wchar_t c = text[i];
        if (c < 0x80 && ascii) {
            // The run holds at least the unit just tested, so the result is 1 or more; the loop's
            // own ++i supplies the one subtracted.
            i += NarrowAscii(text + i, n - i, out) - 1;
            continue;
        }
        // In new text a low surrogate could pass for an escaped byte, so it is refused before
        // EncodeChar sees it.
        if (strict && IsLowSurrogate(c)) return false;
        if (!m_ansi->EncodeChar(c, out)) return false;
    }
    return true;
}

bool CTextEncoder::EncodeUtf8(const wchar_t* text, size_t n, bool strict, std::string& out) const
{
    out.reserve(out.size() + n);
    for (size_t i = 0; i < n; ++i) {
        const wchar_t c = text[i];
        if (c < 0x80) {
            i += NarrowAscii(text + i, n - i, out) - 1;
        } else if (IsHighSurrogate(c) && i + 1 < n && IsLowSurrogate(text[i + 1])) {
            // Joins the pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            PutUtf8(0x10000 + ((uint32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00), out);
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            if (strict || !IsByteEscape(c)) return false;
            // An escape gives back its one byte: 0xDCFF becomes FF.
            out.push_back(static_cast<char>(c - kByteEscapeBase));
        } else {
            PutUtf8(c, out);
        }
    }
    return true;
}

// Cannot fail: each unit becomes two bytes, lone surrogates included, so strict plays no part.
void CTextEncoder::EncodeUtf16(const wchar_t* text, size_t n, std::string& out) const
{
    const size_t old = out.size();
    out.resize(old + 2 * n);
    char* p = &out[old];
    const bool little = m_encoding == ENCODING_UTF16LE;
    for (size_t i = 0; i < n; ++i) {
        const char lo = static_cast<char>(text[i] & 0xFF);
        const char hi = static_cast<char>(text[i] >> 8);
        p[2 * i] = little ? lo : hi;
        p[2 * i + 1] = little ? hi : lo;
    }
}

bool CTextEncoder::EncodeUtf32(const wchar_t* text, size_t n, bool strict, std::string& out) const
{
    const bool little = m_encoding == ENCODING_UTF32LE;
    for (size_t i = 0; i < n; ++i) {
        const wchar_t c = text[i];
        if (IsHighSurrogate(c) && i + 1 < n && IsLowSurrogate(text[i + 1])) {
            PutUtf32(0x10000 + ((uint32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00), little, out);
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            // Escapes come four to a unit that is no character: its raw bytes.
            if (strict || !IsByteEscape(c)) return false;
            // Writes one byte, not four, so output stays a multiple of four only if the escapes
            // come in fours.
            out.push_back(static_cast<char>(c - kByteEscapeBase));
        } else {
            PutUtf32(c, little, out);
        }
    }
    return true;
}
