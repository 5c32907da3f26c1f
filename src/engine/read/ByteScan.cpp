#include "engine/read/ByteScan.h"

#include "engine/read/AnsiCodePage.h"
#include "engine/read/CaseFoldTable.h"
#include "engine/read/TextEncoder.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t npos = static_cast<size_t>(-1);

uint8_t AsciiLower(uint8_t b)
{
    return (b >= 'A' && b <= 'Z') ? static_cast<uint8_t>(b + 32) : b;
}

uint8_t AsciiUpper(uint8_t b)
{
    return (b >= 'a' && b <= 'z') ? static_cast<uint8_t>(b - 32) : b;
}

// The characters beyond ASCII that fold to an ASCII letter (the Kelvin
// sign to k, the long s to s), by letter, and whether ASCII folds as plain
// A to Z.
struct FoldFacts {
    std::wstring others[0x80];
    bool plain = true;
    FoldFacts()
    {
        const CCaseFoldTable& table = CCaseFoldTable::Instance();
        for (unsigned u = 0; u < 0x80; ++u)
            if (table.Fold(static_cast<wchar_t>(u)) != AsciiLower(static_cast<uint8_t>(u))) plain = false;
        for (unsigned u = 0x80; u < 0x10000; ++u) {
            const wchar_t folded = table.Fold(static_cast<wchar_t>(u));
            if (folded < 0x80) others[folded] += static_cast<wchar_t>(u);
        }
    }
};

// The first place of byte b in bytes[0..size), or npos; the C runtime's
// memchr under Wine goes a byte at a time.
size_t FindByte(const uint8_t* bytes, size_t size, uint8_t b)
{
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(b));
    size_t i = 0;
    for (; i + 16 <= size; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, wanted)));
        if (mask != 0) return i + static_cast<size_t>(__builtin_ctz(mask));
    }
    for (; i < size; ++i)
        if (bytes[i] == b) return i;
    return npos;
}

const FoldFacts& Facts()
{
    static const FoldFacts facts;
    return facts;
}

}  // namespace

bool CByteScan::Set(const std::wstring& text, bool caseSensitive, bool wholeWords, bool nullTest)
{
    m_wholeWords = wholeWords;
    m_nullTest = nullTest;
    if (m_text == text && m_caseSensitive == caseSensitive && !m_ascii.empty()) return m_enabled;
    m_text = text;
    m_caseSensitive = caseSensitive;
    m_begun = false;
    m_needle.clear();
    m_ascii.clear();
    m_others.clear();
    m_enabled = false;
    if (text.empty() || (!caseSensitive && !Facts().plain)) return false;
    for (wchar_t c : text) {
        if (c == 0 || c >= 0x80) return false;
        const uint8_t b = caseSensitive ? static_cast<uint8_t>(c) : AsciiLower(static_cast<uint8_t>(c));
        if (!caseSensitive && m_others.find(Facts().others[b]) == std::wstring::npos) m_others += Facts().others[b];
        m_ascii += static_cast<char>(b);
    }
    m_needle = m_ascii;
    const uint8_t first = static_cast<uint8_t>(m_ascii.front());
    const uint8_t last = static_cast<uint8_t>(m_ascii.back());
    m_first[0] = m_first[1] = first;
    m_last[0] = m_last[1] = last;
    if (!caseSensitive) {
        m_first[1] = AsciiUpper(first);
        m_last[1] = AsciiUpper(last);
    }
    m_enabled = true;
    return true;
}

bool CByteScan::AppliesTo(TextEncoding encoding, const CAnsiCodePage& ansi) const
{
    if (!m_enabled) return false;
    // In UTF-8 the bytes of a letter's other forms are looked out for; in
    // UTF-16 they are not.
    if (encoding == ENCODING_UTF8) return true;
    if (encoding == ENCODING_UTF16LE || encoding == ENCODING_UTF16BE) return m_others.empty();
    if (encoding != ENCODING_ANSI || ansi.IsDoubleByte() || !ansi.AsciiIsIdentity()) return false;
    // No byte beyond ASCII may decode to, or fold to, a character of the text.
    const CCaseFoldTable& table = CCaseFoldTable::Instance();
    for (unsigned b = 0x80; b < 0x100; ++b) {
        const wchar_t c = ansi.DecodeByte(static_cast<uint8_t>(b));
        if (c < 0x80 || (!m_caseSensitive && table.Fold(c) < 0x80)) return false;
    }
    return true;
}

void CByteScan::Begin(TextEncoding encoding)
{
    m_tail.clear();
    m_offset = 0;
    // Every file of a run in the same encoding has the same bytes to look for.
    if (m_begun && encoding == m_begunFor) return;
    m_begun = true;
    m_begunFor = encoding;
    m_unit = encoding == ENCODING_UTF16LE || encoding == ENCODING_UTF16BE ? 2 : 1;
    m_lowAt = encoding == ENCODING_UTF16BE ? 1 : 0;
    m_otherBytes.clear();
    if (encoding == ENCODING_UTF8) {
        for (wchar_t c : m_others) {
            std::string bytes;
            CTextEncoder encoder;
            encoder.Reset(ENCODING_UTF8, nullptr);
            encoder.EncodeNewText(std::wstring(1, c), bytes);
            m_otherBytes.push_back(bytes);
        }
    }
    m_needle.clear();
    for (char b : m_ascii) {
        if (m_unit == 2 && m_lowAt == 1) m_needle += '\0';
        m_needle += b;
        if (m_unit == 2 && m_lowAt == 0) m_needle += '\0';
    }
}

bool CByteScan::Equal(const uint8_t* bytes) const
{
    if (m_caseSensitive) return std::memcmp(bytes, m_needle.data(), m_needle.size()) == 0;
    for (size_t i = 0; i < m_needle.size(); i += m_unit) {
        if (AsciiLower(bytes[i + m_lowAt]) != static_cast<uint8_t>(m_needle[i + m_lowAt])) return false;
        if (m_unit == 2 && bytes[i + 1 - m_lowAt] != 0) return false;
    }
    return true;
}

// A NUL character: a zero byte, or in UTF-16 a zero unit at a unit's place.
size_t CByteScan::FindNul(const uint8_t* bytes, size_t size) const
{
    if (m_unit == 1) return FindByte(bytes, size, 0);
    size_t i = m_offset % 2;
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(v, zero)));
        if (mask != 0) return i + static_cast<size_t>(__builtin_ctz(mask));
    }
    for (; i + 2 <= size; i += 2)
        if (bytes[i] == 0 && bytes[i + 1] == 0) return i;
    return npos;
}

// Sixteen places at a time are tested on the first and the last byte.
size_t CByteScan::Find(const uint8_t* bytes, size_t size, uint64_t base, size_t& other) const
{
    size_t nul = npos;
    return Scan16(bytes, size, base, false, nul, other);
}

size_t CByteScan::FirstOther(const uint8_t* bytes, size_t from, size_t to, size_t size) const
{
    for (size_t k = from; k < to; ++k) {
        if (bytes[k] < 0x80) continue;
        for (const std::string& form : m_otherBytes) {
            const size_t have = std::min(form.size(), size - k);
            if (std::memcmp(bytes + k, form.data(), have) == 0) return k;
        }
    }
    return npos;
}

// The candidate bytes of sixteen places: the first and the last byte match.
unsigned CByteScan::Candidates(const __m128i& a, const __m128i& z) const
{
    const __m128i first0 = _mm_set1_epi8(static_cast<char>(m_first[0]));
    const __m128i last0 = _mm_set1_epi8(static_cast<char>(m_last[0]));
    __m128i hitA = _mm_cmpeq_epi8(a, first0);
    __m128i hitZ = _mm_cmpeq_epi8(z, last0);
    if (!m_caseSensitive) {
        hitA = _mm_or_si128(hitA, _mm_cmpeq_epi8(a, _mm_set1_epi8(static_cast<char>(m_first[1]))));
        hitZ = _mm_or_si128(hitZ, _mm_cmpeq_epi8(z, _mm_set1_epi8(static_cast<char>(m_last[1]))));
    }
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(hitA, hitZ)));
}

// The first candidate in bytes[0..size); withNul: also stops at the first
// NUL, whose place goes to nul when no candidate lies before it. A candidate
// holds no NUL, so one that starts before the first NUL ends before it too.
// With withNul, units must start at even places of bytes (base even).
size_t CByteScan::Scan16(const uint8_t* bytes, size_t size, uint64_t base, bool withNul, size_t& nul,
                         size_t& other) const
{
    other = npos;
    const bool watch = !m_otherBytes.empty();
    const size_t n = m_needle.size();
    const size_t lastAt = n - m_unit + m_lowAt;   // the low byte of the last character
    const size_t places = size >= n ? size - n + 1 : 0;
    const __m128i zero = _mm_setzero_si128();
    size_t i = 0;
    for (; i + 16 <= places; i += 16) {
        // The low byte of the first character; in UTF-16BE one past its place.
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i + m_lowAt));
        const __m128i units = m_lowAt == 0 ? a : _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const __m128i z = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i + lastAt));
        unsigned mask = Candidates(a, z);
        // Bytes beyond ASCII are rare: only then are the other forms looked for.
        if (watch && other == npos && _mm_movemask_epi8(units) != 0) other = FirstOther(bytes, i, i + 16, size);
        unsigned nuls = 0;
        if (withNul)
            nuls = static_cast<unsigned>(
                _mm_movemask_epi8(m_unit == 1 ? _mm_cmpeq_epi8(units, zero) : _mm_cmpeq_epi16(units, zero)));
        if (nuls != 0) mask &= (1u << __builtin_ctz(nuls)) - 1;
        while (mask != 0) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
            if ((base + i + bit) % m_unit == 0 && Equal(bytes + i + bit)) return i + bit;
            mask &= mask - 1;
        }
        if (nuls != 0) {
            nul = i + static_cast<size_t>(__builtin_ctz(nuls));
            return npos;
        }
    }
    if (watch && other == npos) other = FirstOther(bytes, i, size, size);
    size_t limit = size;
    if (withNul) {
        const size_t rest = FindNul(bytes + i, size - i);
        if (rest != npos) limit = nul = i + rest;
    }
    for (; i < places && i < limit; ++i)
        if ((base + i) % m_unit == 0 && Equal(bytes + i)) {
            nul = npos;
            return i;
        }
    return npos;
}

void CByteScan::KeepTail(const uint8_t* bytes, size_t size)
{
    const size_t keep = m_needle.size() - 1;
    const size_t take = std::min(size, keep);
    m_tail.append(reinterpret_cast<const char*>(bytes + size - take), take);
    if (m_tail.size() > keep) m_tail.erase(0, m_tail.size() - keep);
}

CByteScan::Verdict CByteScan::Scan(const uint8_t* bytes, size_t size, bool last)
{
    // A NUL unit across two reads.
    if (m_nullTest && m_unit == 2 && m_offset % 2 == 1 && size > 0 && !m_tail.empty() && m_tail.back() == '\0' &&
        bytes[0] == 0)
        return Verdict::Undecided;
    if (!m_tail.empty()) {
        const size_t head = std::min(size, m_needle.size() - 1);
        // A NUL unit that starts within the head may end just past it.
        const size_t early = m_nullTest ? FindNul(bytes, std::min(size, m_needle.size())) : npos;
        std::string joint = m_tail;
        joint.append(reinterpret_cast<const char*>(bytes), std::min(head, early));
        size_t ignored = npos;   // the reads themselves are watched
        if (Find(reinterpret_cast<const uint8_t*>(joint.data()), joint.size(), m_offset - m_tail.size(), ignored) !=
            npos)
            return Verdict::Undecided;
    }
    size_t nul = npos;
    size_t at = npos;
    size_t other = npos;
    if (m_nullTest && (m_unit == 1 || m_offset % 2 == 0)) {
        // One pass finds the candidate and the NUL.
        at = Scan16(bytes, size, m_offset, true, nul, other);
        if (at != npos) {
            const size_t after = FindNul(bytes + at, size - at);
            nul = after == npos ? npos : at + after;
        }
    } else {
        nul = m_nullTest ? FindNul(bytes, size) : npos;
        at = Find(bytes, nul == npos ? size : nul, m_offset, other);
    }
    if (at != npos) return Decide(bytes, at, nul);
    // Another form of a letter may make a hit that the bytes cannot see.
    if (other != npos && (nul == npos || other < nul)) return Verdict::Undecided;
    if (nul != npos) return Verdict::NulSkip;
    if (last) return Verdict::NoHit;
    KeepTail(bytes, size);
    m_offset += size;
    return Verdict::More;
}

bool CByteScan::Clears(const uint8_t* bytes, size_t size)
{
    bool clear = true;
    if (!m_tail.empty()) {
        size_t ignored = npos;   // the bytes themselves are watched
        m_joint.assign(m_tail);
        m_joint.append(reinterpret_cast<const char*>(bytes), std::min(size, m_needle.size() - 1));
        clear = Find(reinterpret_cast<const uint8_t*>(m_joint.data()), m_joint.size(), m_offset - m_tail.size(),
                     ignored) == npos;
    }
    if (clear) {
        // One pass finds a candidate and a NUL where units start at even places.
        const bool withNul = m_nullTest && (m_unit == 1 || m_offset % 2 == 0);
        size_t nul = npos;
        size_t other = npos;
        clear = Scan16(bytes, size, m_offset, withNul, nul, other) == npos && other == npos && nul == npos;
        if (clear && m_nullTest && !withNul) clear = FindNul(bytes, size) == npos;
    }
    KeepTail(bytes, size);
    m_offset += size;
    return clear;
}

CByteScan::Verdict CByteScan::Decide(const uint8_t* bytes, size_t at, size_t nul) const
{
    if (m_wholeWords) return Verdict::Undecided;
    if (nul == npos) return Verdict::Hit;
    if (m_unit != 1) return Verdict::Undecided;
    // Text on the line of the NUL is never searched.
    const size_t end = at + m_needle.size();
    return FindByte(bytes + end, nul - end, '\n') != npos ? Verdict::Hit : Verdict::Undecided;
}
