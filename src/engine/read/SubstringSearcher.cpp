/*
 * Finds a pattern in UTF-16 text by testing eight start places at once on the pattern's first and
 * last unit and comparing in full where both agree. SetPattern prepares the state that the
 * searches then read. Without a fold table units are compared exactly. With one, the text is
 * folded on the fly against precomputed forms or, where those cannot serve, compared exactly, and
 * then the caller must pass text that is already folded.
 */
#include "engine/read/SubstringSearcher.h"

#include "engine/read/CaseFoldTable.h"
#include "engine/read/TextEncoding.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>

namespace {

inline const __m128i* At(const wchar_t* p) { return reinterpret_cast<const __m128i*>(p); }

}  // namespace

void CSubstringSearcher::SetPattern(const std::wstring& pattern, const CCaseFoldTable* fold)
{
    const std::wstring wanted = fold ? fold->Fold(pattern) : pattern;
    // A tree search sets the same pattern for every file: keep the forms.
    if (wanted == m_pattern && fold == m_fold) return;
    m_pattern = wanted;
    // Set before FormsOf runs, which reads it. The table is kept by pointer and must outlive the
    // searches.
    m_fold = fold;
    // A pair that folds is compared only in folded text: its low unit's
    // forms depend on the high one.
    const bool foldingPair = fold && std::any_of(m_pattern.begin(), m_pattern.end(), [fold](wchar_t c) {
        return IsHighSurrogate(c) && fold->FoldsPairsOf(c);
    });
    m_foldable = fold && !foldingPair && !m_pattern.empty() && FormsOf(m_pattern.front(), m_firstForms, m_firstCount) &&
                 FormsOf(m_pattern.back(), m_lastForms, m_lastCount);
}

// Tries all 65536 units for those that fold to this one and gives up when there are more than
// kForms. Spare entries repeat the first form, so CFormTest can load four without reading unset
// values.
bool CSubstringSearcher::FormsOf(wchar_t folded, wchar_t (&forms)[kForms], size_t& count) const
{
    count = 0;
    for (unsigned u = 0; u < 0x10000; ++u) {
        if (m_fold->Fold(static_cast<wchar_t>(u)) != folded) continue;
        if (count == kForms) return false;
        forms[count++] = static_cast<wchar_t>(u);
    }
    for (size_t i = count; i < kForms; ++i) forms[i] = forms[0];
    return count > 0;
}

// The pattern was folded in SetPattern, so the text alone is folded here; it must hold at least as
// many units as the pattern.
bool CSubstringSearcher::FoldedEqual(const wchar_t* text) const
{
    for (size_t i = 0; i < m_pattern.size(); ++i)
        if (m_fold->Fold(text[i]) != m_pattern[i]) return false;
    return true;
}

namespace {

// Tests eight units against every form of one pattern unit. An ASCII letter
// and its capital differ only in bit 0x20: one OR and one compare.
class CFormTest {
public:
    CFormTest(const wchar_t* forms, size_t count)
    {
        // For the letter a, the forms 0x41 and 0x61 differ in 0x20, and setting that bit turns
        // both into 0x61. With a third form, as k has in the Kelvin sign, each form is compared by
        // itself.
        m_pair = count == 2 && (forms[0] ^ forms[1]) == 0x20 && forms[0] < 0x80;
        m_count = count;
        for (size_t i = 0; i < 4; ++i) m_forms[i] = _mm_set1_epi16(static_cast<short>(forms[i] | (m_pair ? 0x20 : 0)));
        m_bit = _mm_set1_epi16(0x20);
    }
    __m128i operator()(__m128i v) const
    {
        if (m_pair) return _mm_cmpeq_epi16(_mm_or_si128(v, m_bit), m_forms[0]);
        __m128i any = _mm_cmpeq_epi16(v, m_forms[0]);
        for (size_t i = 1; i < m_count; ++i) any = _mm_or_si128(any, _mm_cmpeq_epi16(v, m_forms[i]));
        return any;
    }

private:
    bool m_pair = false;
    size_t m_count = 1;
    __m128i m_forms[4];
    __m128i m_bit;
};

}  // namespace

// Eight places at a time are tested on every form of the first and last
// unit, so that no lowered copy of the text is needed.
size_t CSubstringSearcher::FindFolded(const wchar_t* text, size_t length, size_t from) const
{
    const size_t n = m_pattern.size();
    const size_t last = length - n;
    const CFormTest first(m_firstForms, m_firstCount);
    const CFormTest final(m_lastForms, m_lastCount);
    size_t s = from;
    // All eight starts must be at most last, which also keeps the second load inside the text.
    // With length 20, n 3 and from 0, last is 17: blocks start at 0 and 8, and places 16 and 17
    // are left to the loop below.
    for (; s + 8 <= last + 1; s += 8) {
        const __m128i a = first(_mm_loadu_si128(At(text + s)));
        const __m128i b = final(_mm_loadu_si128(At(text + s + n - 1)));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(a, b)));
        // Each unit gives two mask bits, hence the halving and the clearing of two: 0x0C00 has its
        // lowest bit at 10, which is unit 5.
        while (mask != 0) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
            if (FoldedEqual(text + s + bit / 2)) return s + bit / 2;
            mask &= ~(3u << bit);
        }
    }
    for (; s <= last; ++s)
        if (FoldedEqual(text + s)) return s;
    return npos;
}

size_t CSubstringSearcher::Find(const wchar_t* text, size_t length, size_t from) const
{
    const size_t n = m_pattern.size();
    // The length is checked before the subtraction, which would otherwise wrap round. An empty
    // pattern finds nothing.
    if (n == 0 || length < n || from > length - n) return npos;
    if (m_fold && m_foldable) return FindFolded(text, length, from);
    const wchar_t* pattern = m_pattern.data();
    // One unit is searched separately because n - 2 below would wrap.
    if (n == 1) return FindUnit(text, length, from, pattern[0]);
    const size_t last = length - n;  // the last place a match can start
    const __m128i first = _mm_set1_epi16(static_cast<short>(pattern[0]));
    const __m128i final = _mm_set1_epi16(static_cast<short>(pattern[n - 1]));
    size_t s = from;
    for (; s + 8 <= last + 1; s += 8) {
        const __m128i a = _mm_cmpeq_epi16(_mm_loadu_si128(At(text + s)), first);
        const __m128i b = _mm_cmpeq_epi16(_mm_loadu_si128(At(text + s + n - 1)), final);
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(a, b)));
        while (mask != 0) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
            const size_t at = s + bit / 2;
            // First and last unit already agree, so n - 2 units remain; for n of 2 that is none.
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
    // Lanes count down by one for each LF; summed before any could overflow.
    while (i + 8 <= n) {
        __m128i lanes = _mm_setzero_si128();
        // A match adds -1, so 16384 blocks take a lane to -16384 at the lowest, within 16 bits.
        const size_t end = i + 8 * std::min<size_t>((n - i) / 8, 16384);
        for (; i < end; i += 8) lanes = _mm_add_epi16(lanes, _mm_cmpeq_epi16(_mm_loadu_si128(At(text + i)), lf));
        alignas(16) int32_t sums[4];
        // Multiplying by -1 and adding neighbours makes four 32-bit sums: lanes of -2 and -1 give
        // 3.
        _mm_store_si128(reinterpret_cast<__m128i*>(sums), _mm_madd_epi16(lanes, _mm_set1_epi16(-1)));
        count += static_cast<size_t>(sums[0]) + sums[1] + sums[2] + sums[3];
    }
    for (; i < n; ++i)
        if (text[i] == L'\n') ++count;
    return count;
}
