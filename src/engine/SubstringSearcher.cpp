/*
 * Searches and counts UTF-16 units eight at a time with SSE2, then finishes the remainder one by
 * one, so that no load reads past the given length. Find sends a one-unit pattern to FindUnit; for
 * longer ones it compares the middle of the pattern only where both end units match.
 */
#include "engine/SubstringSearcher.h"

#include <emmintrin.h>

#include <cwchar>

namespace {

inline const __m128i* At(const wchar_t* p) { return reinterpret_cast<const __m128i*>(p); }

}  // namespace

size_t CSubstringSearcher::Find(const wchar_t* text, size_t length, size_t from) const
{
    const size_t n = m_pattern.size();
    // The order matters: length - n is unsigned and would wrap if length were below n.
    if (n == 0 || length < n || from > length - n) return npos;
    const wchar_t* pattern = m_pattern.data();
    // One unit must branch off here, as n - 2 below would wrap.
    if (n == 1) return FindUnit(text, length, from, pattern[0]);
    const size_t last = length - n;  // the last place a match can start
    const __m128i first = _mm_set1_epi16(static_cast<short>(pattern[0]));
    const __m128i final = _mm_set1_epi16(static_cast<short>(pattern[n - 1]));
    size_t s = from;
    // All eight starts must be at most last; the load at s + n - 1 then ends within the text.
    for (; s + 8 <= last + 1; s += 8) {
        const __m128i a = _mm_cmpeq_epi16(_mm_loadu_si128(At(text + s)), first);
        const __m128i b = _mm_cmpeq_epi16(_mm_loadu_si128(At(text + s + n - 1)), final);
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(a, b)));
        // Each unit owns two mask bits: bit 6 means place s + 3, and 3u << 6 clears both. Taking
        // the lowest bit first gives the earliest match.
        while (mask != 0) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
            const size_t at = s + bit / 2;
            if (std::wmemcmp(text + at + 1, pattern + 1, n - 2) == 0) return at;
            mask &= ~(3u << bit);
        }
    }
    for (; s <= last; ++s)
        if (text[s] == pattern[0] && std::wmemcmp(text + s + 1, pattern + 1, n - 1) == 0) return s;
    return npos;
}

size_t CSubstringSearcher::FindUnit(const wchar_t* text, size_t length, size_t from, wchar_t c)
{
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(c));
    size_t s = from;
    for (; s + 8 <= length; s += 8) {
        const unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_loadu_si128(At(text + s)), wanted)));
        if (mask != 0) return s + static_cast<unsigned>(__builtin_ctz(mask)) / 2;
    }
    for (; s < length; ++s)
        if (text[s] == c) return s;
    return npos;
}

size_t CSubstringSearcher::CountLineFeeds(const wchar_t* text, size_t n)
{
    const __m128i lf = _mm_set1_epi16(L'\n');
    size_t count = 0;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_loadu_si128(At(text + i)), lf)));
        // A matching unit sets two bits: three line feeds give 6 / 2 = 3.
        count += static_cast<size_t>(__builtin_popcount(mask)) / 2;
    }
    for (; i < n; ++i)
        if (text[i] == L'\n') ++count;
    return count;
}
