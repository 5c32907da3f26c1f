#pragma once
// A literal that every match of a regular expression contains, so that the
// match loop can skip, with the fast substring search, the lines that cannot
// hold a match.
//
// Only a pattern whose matches provably never contain a line feed gets one:
// its matches lie within one line, and a line without the literal has none.
// The proof is a conservative reading of the syntax: plain characters,
// escaped punctuation, \w \d \S \h \b \B, '.', ^ and $, classes that are not
// negated, groups (capturing or (?:), alternation inside groups and the
// usual quantifiers. Anything else (inline options, look-arounds, other
// escapes, negated classes, \G and the like) gives no literal, and the
// pattern is matched everywhere as before.

#include <string>

class CRegexpLiteral {
public:
    // The longest run of plain characters outside any group and quantifier;
    // empty when the pattern does not qualify. Without case only ASCII
    // letters other than k and s take part: the regex engine folds those two
    // with non-ASCII letters (the Kelvin sign, the long s) that a lowered
    // search would not meet.
    static std::wstring Required(const std::wstring& pattern, bool caseSensitive);
};
