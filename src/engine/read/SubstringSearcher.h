#pragma once
// Finds a fixed string of UTF-16 code units in text, comparing units
// exactly. Eight candidate places are tested at once on the pattern's first
// and last units before a full comparison, which keeps a literal search
// near memory speed.

#include <cstddef>
#include <string>

class CCaseFoldTable;

class CSubstringSearcher {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    // fold: search without case, comparing the text through this table
    // with the pattern folded by it; null for an exact search.
    void SetPattern(const std::wstring& pattern, const CCaseFoldTable* fold = nullptr);
    const std::wstring& Pattern() const { return m_pattern; }
    // False when the case-insensitive search needs the text folded first (a
    // character with too many forms, or a pair that folds): search folded
    // text then.
    bool FoldsItself() const { return m_fold == nullptr || m_foldable || m_pattern.empty(); }

    // The first place at or after from where the pattern lies wholly within
    // text[0..length); npos when there is none or the pattern is empty.
    size_t Find(const wchar_t* text, size_t length, size_t from) const;

    // Number of LF units in text[0..n).
    static size_t CountLineFeeds(const wchar_t* text, size_t n);
    // The first place of unit c at or after from, or npos.
    static size_t FindUnit(const wchar_t* text, size_t length, size_t from, wchar_t c);

private:
    static constexpr size_t kForms = 4;
    size_t FindFolded(const wchar_t* text, size_t length, size_t from) const;
    bool FoldedEqual(const wchar_t* text) const;
    bool FormsOf(wchar_t folded, wchar_t (&forms)[kForms], size_t& count) const;

    std::wstring m_pattern;
    const CCaseFoldTable* m_fold = nullptr;
    bool m_foldable = false;
    // Every unit that folds to the pattern's first and last unit, repeated to
    // fill, and how many differ.
    wchar_t m_firstForms[kForms] = {};
    wchar_t m_lastForms[kForms] = {};
    size_t m_firstCount = 0;
    size_t m_lastCount = 0;
};
