#pragma once
// A regular-expression replacement with group references: "$1" to "$99"
// (the longest number of at most two digits that names a group), "${name}"
// or "${12}", and "$$" for one dollar sign; every other character, a lone
// "$" included, stands for itself. Parsed and checked once per run against
// the compiled pattern, so that a reference to a group the pattern does not
// have is refused before any file is touched.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class CReplacementTemplate {
public:
    // Tells the number of a named group; 0 when there is none of that name.
    using NameLookup = std::function<int(const std::wstring& name)>;

    // False with the reference as written ("$7", "${word}") in missing when
    // it names no group of a pattern with groupCount groups.
    bool Parse(const std::wstring& text, int groupCount, const NameLookup& lookup, std::wstring& missing);
    // True when the text holds a group reference at all.
    bool HasGroups() const { return m_hasGroups; }

    // Appends the replacement for one match: subject is the text matched in,
    // offsets the engine's pairs (start, end) per group, unset ones at
    // unset (such a group gives no text).
    void Expand(const wchar_t* subject, const size_t* offsets, size_t pairs, size_t unset, std::wstring& out) const;

private:
    struct Piece {
        std::wstring literal;   // used when group is -1
        int group = -1;
    };
    void AddLiteral(wchar_t c);

    std::vector<Piece> m_pieces;
    bool m_hasGroups = false;
};
