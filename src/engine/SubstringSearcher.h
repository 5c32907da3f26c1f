#pragma once
// Finds a fixed string of UTF-16 code units in text, comparing units
// exactly. Eight candidate places are tested at once on the pattern's first
// and last units before a full comparison, which keeps a literal search
// near memory speed.

#include <cstddef>
#include <string>

class CSubstringSearcher {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    void SetPattern(const std::wstring& pattern) { m_pattern = pattern; }
    const std::wstring& Pattern() const { return m_pattern; }

    // The first place at or after from where the pattern lies wholly within
    // text[0..length); npos when there is none or the pattern is empty.
    size_t Find(const wchar_t* text, size_t length, size_t from) const;

    // Number of LF units in text[0..n).
    static size_t CountLineFeeds(const wchar_t* text, size_t n);
    // The first place of unit c at or after from, or npos.
    static size_t FindUnit(const wchar_t* text, size_t length, size_t from, wchar_t c);

private:
    std::wstring m_pattern;
};
