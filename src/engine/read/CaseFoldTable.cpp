/*
 * Turns the folding rows of CaseFoldData.inc into two lookups: a flat array for basic-plane units
 * and, for surrogate pairs, a row of 1024 low units per high unit that has foldings. The
 * constructor fills both once, and later calls just read them. Fold takes ASCII blocks
 * arithmetically and sends other text through the lookups, joining a pair first. Each unit yields
 * one unit, so a position in folded text is the same position in the source.
 */
#include "engine/read/CaseFoldTable.h"

#include "engine/read/TextEncoding.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

struct FoldRow { uint32_t from; uint32_t to; };
const FoldRow kFoldRows[] = {
#include "CaseFoldData.inc"
};

// Split a character beyond the basic plane into its surrogates; c must be at least 0x10000.
// U+10400 leaves 0x400, which gives 0xD801 and 0xDC00.
wchar_t HighOf(uint32_t c) { return static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)); }
wchar_t LowOf(uint32_t c) { return static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)); }

}  // namespace

const CCaseFoldTable& CCaseFoldTable::Instance()
{
    static const CCaseFoldTable table;
    return table;
}

CCaseFoldTable::CCaseFoldTable()
{
    for (unsigned u = 0; u < 0x10000; ++u) m_fold[u] = static_cast<wchar_t>(u);
    std::vector<PairFolds> pairs;
    for (const FoldRow& row : kFoldRows) {
        if (row.from < 0x10000) {
            // Every basic-plane character folds within the plane; a row that
            // did not would change lengths and is left out.
            if (row.to < 0x10000) m_fold[row.from] = static_cast<wchar_t>(row.to);
            continue;
        }
        // Fold copies the high unit unchanged, so a row that would alter it, or lead back into the
        // basic plane, cannot be represented and is skipped.
        if (row.to < 0x10000 || HighOf(row.from) != HighOf(row.to)) continue;
        const wchar_t high = HighOf(row.from);
        auto it = std::find_if(pairs.begin(), pairs.end(), [high](const PairFolds& p) { return p.high == high; });
        if (it == pairs.end()) {
            PairFolds fresh;
            fresh.high = high;
            // Low units without a row of their own fold to themselves.
            for (unsigned i = 0; i < 0x400; ++i) fresh.lows[i] = static_cast<wchar_t>(0xDC00 + i);
            pairs.push_back(fresh);
            it = pairs.end() - 1;
        }
        it->lows[LowOf(row.from) - 0xDC00] = LowOf(row.to);
    }
    m_pairCount = pairs.size();
    m_pairs = std::make_unique<PairFolds[]>(m_pairCount);
    std::copy(pairs.begin(), pairs.end(), m_pairs.get());
}

const wchar_t* CCaseFoldTable::LowsOf(wchar_t high) const
{
    for (size_t i = 0; i < m_pairCount; ++i)
        if (m_pairs[i].high == high) return m_pairs[i].lows.data();
    return nullptr;
}

void CCaseFoldTable::Fold(const wchar_t* src, size_t n, wchar_t* dst) const
{
    size_t i = 0;
    // Eight units at a time while they are ASCII, which folds A to Z alone;
    // others go through the table.
    const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    const __m128i beforeA = _mm_set1_epi16(L'A' - 1);
    const __m128i afterZ = _mm_set1_epi16(L'Z' + 1);
    const __m128i delta = _mm_set1_epi16(32);
    while (i < n) {
        if (i + 8 <= n) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, nonAscii), zero)) == 0xFFFF) {
                const __m128i upper = _mm_and_si128(_mm_cmpgt_epi16(v, beforeA), _mm_cmplt_epi16(v, afterZ));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi16(v, _mm_and_si128(upper, delta)));
                i += 8;
                continue;
            }
        }
        // Up to eight units, then the vector test is tried again. A pair that starts on the last
        // of them is taken whole, so i may end one past end, though not past n. Units are read
        // before their places are written, which lets dst equal src.
        for (const size_t end = std::min(n, i + 8); i < end;) {
            const wchar_t c = src[i];
            if (IsHighSurrogate(c) && i + 1 < n && IsLowSurrogate(src[i + 1])) {
                const wchar_t* lows = LowsOf(c);
                const wchar_t low = src[i + 1];
                dst[i] = c;
                dst[i + 1] = lows ? lows[low - 0xDC00] : low;
                i += 2;
                continue;
            }
            dst[i] = m_fold[c];
            ++i;
        }
    }
}

std::wstring CCaseFoldTable::Fold(const std::wstring& text) const
{
    std::wstring folded(text.size(), L'\0');
    Fold(text.data(), text.size(), folded.data());
    return folded;
}
