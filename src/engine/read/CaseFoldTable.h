#pragma once
// Unicode simple case folding (the C and S foldings of the character
// database), the equivalence by which a search without case compares text:
// the same one the regular-expression engine matches by, so that the two
// kinds of search agree on every letter. Folding never changes a length: a
// character of the basic plane folds to one of the basic plane, a surrogate
// pair to a pair with the same high surrogate. No language's own rules
// (Turkish dotted and dotless i) take part.

#include <array>
#include <cstddef>
#include <memory>
#include <string>

class CCaseFoldTable {
public:
    // The one table of the process; built at the first call, thread-safe.
    static const CCaseFoldTable& Instance();

    // The folding of a unit of the basic plane; a surrogate is itself.
    wchar_t Fold(wchar_t c) const { return m_fold[c]; }
    // True when pairs with this high surrogate may fold (Deseret and others).
    bool FoldsPairsOf(wchar_t high) const { return LowsOf(high) != nullptr; }
    // Writes the folded n units of src to dst (which may equal src); a pair
    // whose two units both lie in src folds as one character.
    void Fold(const wchar_t* src, size_t n, wchar_t* dst) const;
    std::wstring Fold(const std::wstring& text) const;

private:
    CCaseFoldTable();
    const wchar_t* LowsOf(wchar_t high) const;

    struct PairFolds {
        wchar_t high = 0;
        std::array<wchar_t, 0x400> lows{};   // the folded low surrogate of each low surrogate
    };
    wchar_t m_fold[0x10000];
    std::unique_ptr<PairFolds[]> m_pairs;
    size_t m_pairCount = 0;
};
