/*
 * Lowers UTF-16 text one unit to one unit from an array filled once by the platform. ASCII blocks
 * are lowered by adding 32 instead, but just when the constructor has found that the array says
 * the same; otherwise every unit is looked up. Both ways therefore give equal results.
 */
#include "engine/read/LowerCaseTable.h"

#include <windows.h>

#include <emmintrin.h>

const CLowerCaseTable& CLowerCaseTable::Instance()
{
    static const CLowerCaseTable table;
    return table;
}

CLowerCaseTable::CLowerCaseTable()
{
    // The index is the unit, so the buffer holds each unit once, NUL included; the call is given a
    // length and does not stop there.
    for (unsigned u = 0; u < 0x10000; ++u) m_lower[u] = static_cast<wchar_t>(u);
    // Unit by unit, as CharLowerBuffW treats a string: a surrogate is left as it is.
    ::CharLowerBuffW(m_lower, 0x10000);
    m_asciiIsPlain = true;
    for (wchar_t c = 0; c < 0x80; ++c) {
        const wchar_t plain = (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c;
        if (m_lower[c] != plain) m_asciiIsPlain = false;
    }
}

void CLowerCaseTable::Lower(const wchar_t* src, size_t n, wchar_t* dst) const
{
    size_t i = 0;
    if (m_asciiIsPlain) {
        // Eight units at a time while they are ASCII; others go through the table.
        const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
        const __m128i zero = _mm_setzero_si128();
        const __m128i beforeA = _mm_set1_epi16(L'A' - 1);
        const __m128i afterZ = _mm_set1_epi16(L'Z' + 1);
        const __m128i delta = _mm_set1_epi16(32);
        for (; i + 8 <= n; i += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(v, nonAscii), zero);
            if (_mm_movemask_epi8(ascii) != 0xFFFF) {
                // One unit beyond ASCII sends the whole block through the table, so i stays in
                // steps of eight. Blocks may split a surrogate pair, since units are lowered
                // singly.
                for (size_t k = i; k < i + 8; ++k) dst[k] = m_lower[src[k]];
                continue;
            }
            const __m128i upper = _mm_and_si128(_mm_cmpgt_epi16(v, beforeA), _mm_cmplt_epi16(v, afterZ));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                             _mm_add_epi16(v, _mm_and_si128(upper, delta)));
        }
    }
    for (; i < n; ++i) dst[i] = m_lower[src[i]];
}

std::wstring CLowerCaseTable::Lower(const std::wstring& text) const
{
    std::wstring lowered(text.size(), L'\0');
    Lower(text.data(), text.size(), lowered.data());
    return lowered;
}
