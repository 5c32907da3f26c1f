/*
 * Fills lookup tables for a code page by asking the platform about each byte and byte pair, and
 * then encodes characters from those tables alone. An entry is made only when the character
 * converts back to the same bytes. The order of building matters: single bytes skip the lead bytes
 * found before them, and pairs give way to characters that a single byte already claimed.
 */
#include "engine/read/AnsiCodePage.h"

#include "engine/read/TextEncoding.h"

namespace {

// The byte string the platform gives for one character, without best-fit
// substitutes; empty when the code page has no bytes for it.
std::string PlatformBytes(UINT codePage, wchar_t c)
{
    char buffer[4] = {};
    BOOL usedDefault = FALSE;
    const int n = ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, &c, 1, buffer,
                                        sizeof(buffer), nullptr, &usedDefault);
    // A substituted default character counts as a failure, since its bytes would stand for some
    // other character.
    if (n <= 0 || usedDefault) return std::string();
    return std::string(buffer, static_cast<size_t>(n));
}

}  // namespace

const CAnsiCodePage& CAnsiCodePage::Active()
{
    static const CAnsiCodePage active(::GetACP());
    return active;
}

CAnsiCodePage::CAnsiCodePage(UINT codePage)
    : m_codePage(codePage), m_encodeSingle(0x10000, -1)
{
    CPINFO info = {};
    m_doubleByte = ::GetCPInfo(codePage, &info) && info.MaxCharSize > 1;
    if (m_doubleByte) BuildLeadBytes();
    BuildSingleBytes();
    if (m_doubleByte) BuildPairs();
}

void CAnsiCodePage::BuildPairs()
{
    m_decodePair.assign(0x10000, 0);
    m_encodePair.assign(0x10000, 0);
    for (int lead = 0x80; lead < 0x100; ++lead) {
        if (!m_lead[lead]) continue;
        for (int trail = 1; trail < 0x100; ++trail) {
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            wchar_t c[2] = {};
            // The buffer has room for two units so that a pair decoding to two characters is seen
            // and refused, not cut to one.
            if (::MultiByteToWideChar(m_codePage, MB_ERR_INVALID_CHARS, bytes, 2, c, 2) != 1) continue;
            // Zero marks an empty entry in the pair tables, so a pair that decodes to it cannot be
            // stored.
            if (c[0] == 0 || IsLowSurrogate(c[0]) || IsHighSurrogate(c[0])) continue;
            if (m_encodeSingle[c[0]] >= 0 || m_encodePair[c[0]] != 0) continue;
            if (PlatformBytes(m_codePage, c[0]) != std::string(bytes, 2)) continue;
            // Lead 0x81 with trail 0x40 is kept at index 0x8140, and the character's entry holds
            // 0x8140 in return.
            m_decodePair[(lead << 8) | trail] = c[0];
            m_encodePair[c[0]] = static_cast<uint16_t>((lead << 8) | trail);
        }
    }
}

void CAnsiCodePage::BuildLeadBytes()
{
    for (int b = 0x80; b < 0x100; ++b)
        m_lead[b] = ::IsDBCSLeadByteEx(m_codePage, static_cast<BYTE>(b)) != FALSE;
}

void CAnsiCodePage::BuildSingleBytes()
{
    for (int b = 0; b < 0x100; ++b) {
        const char single = static_cast<char>(b);
        // Each byte starts as an escape, and every continue below leaves it so, lead bytes
        // included.
        m_decode[b] = EscapeByte(static_cast<uint8_t>(b));
        if (m_lead[b]) continue;
        wchar_t c = 0;
        if (::MultiByteToWideChar(m_codePage, MB_ERR_INVALID_CHARS, &single, 1, &c, 1) != 1)
            continue;
        // Only a byte that comes back exactly, from a character no other byte
        // claims, is text; anything else would not survive a replacement.
        if (IsLowSurrogate(c) || IsHighSurrogate(c) || m_encodeSingle[c] >= 0) continue;
        if (PlatformBytes(m_codePage, c) != std::string(1, single)) continue;
        m_decode[b] = c;
        m_encodeSingle[c] = static_cast<int16_t>(b);
    }
    m_asciiIdentity = true;
    for (int b = 0; b < 0x80; ++b)
        if (m_decode[b] != static_cast<wchar_t>(b)) m_asciiIdentity = false;
}

bool CAnsiCodePage::EncodeChar(wchar_t c, std::string& out) const
{
    // An escape stands for a raw byte of the file, which is written back as it was without asking
    // the tables.
    if (IsByteEscape(c)) {
        out.push_back(static_cast<char>(c - kByteEscapeBase));
        return true;
    }
    const int16_t single = m_encodeSingle[c];
    if (single >= 0) {
        out.push_back(static_cast<char>(single));
        return true;
    }
    // A single-byte code page has no pair table to index. Where there is one, a real pair is never
    // 0, because its lead byte is at least 0x80.
    const uint16_t pair = m_encodePair.empty() ? 0 : m_encodePair[c];
    if (pair == 0) return false;
    out.push_back(static_cast<char>(pair >> 8));
    out.push_back(static_cast<char>(pair & 0xFF));
    return true;
}

size_t CAnsiCodePage::EncodedLength(wchar_t c) const
{
    if (IsByteEscape(c) || m_encodeSingle[c] >= 0) return 1;
    // The pair table is not consulted, so the answer holds only for characters that EncodeChar can
    // encode; for others it still gives a length.
    return m_doubleByte ? 2 : 1;
}
