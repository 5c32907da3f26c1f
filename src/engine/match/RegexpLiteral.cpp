#include "engine/match/RegexpLiteral.h"

#include <cwchar>

namespace {

bool IsAsciiAlnum(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

// Escapes that stand for characters none of which is a line feed, or for
// an assertion of no width.
bool IsSafeEscape(wchar_t e)
{
    return std::wcschr(L"wdShbB", e) != nullptr;
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The end of a quantifier that starts at i (i itself when there is none);
// false for a brace that is not a well-formed counted quantifier.
bool SkipQuantifier(const std::wstring& p, size_t i, size_t& end)
{
    end = i;
    if (i >= p.size()) return true;
    if (p[i] == L'*' || p[i] == L'+' || p[i] == L'?') {
        end = i + 1;
    } else if (p[i] == L'{') {
        size_t j = i + 1;
        const size_t digits = j;
        while (j < p.size() && IsDigit(p[j])) ++j;
        if (j == digits) return false;
        if (j < p.size() && p[j] == L',') {
            ++j;
            while (j < p.size() && IsDigit(p[j])) ++j;
        }
        if (j >= p.size() || p[j] != L'}') return false;
        end = j + 1;
    } else {
        return true;
    }
    if (end < p.size() && (p[end] == L'+' || p[end] == L'?')) ++end;  // possessive or lazy
    return true;
}

// A class from '[' at i: false when it is negated or may hold a line feed.
bool SkipClass(const std::wstring& p, size_t i, size_t& end)
{
    size_t j = i + 1;
    if (j < p.size() && p[j] == L'^') return false;
    bool first = true;
    while (j < p.size() && (p[j] != L']' || first)) {
        first = false;
        const wchar_t c = p[j];
        if (c == L'[' || c < 0x0E) return false;  // POSIX classes; every unit up to CR
        if (c == L'\\') {
            if (j + 1 >= p.size()) return false;
            const wchar_t e = p[j + 1];
            if (IsAsciiAlnum(e) ? std::wcschr(L"wdS", e) == nullptr : e >= 0x80) return false;
            j += 2;
            continue;
        }
        ++j;
    }
    if (j >= p.size()) return false;
    end = j + 1;
    return true;
}

struct Atom {
    size_t end = 0;
    bool literal = false;
    wchar_t unit = 0;
};

// One atom from i that is neither a group mark nor '|'; false when it is
// outside what is known to stay within a line.
bool ReadAtom(const std::wstring& p, size_t i, Atom& atom)
{
    const wchar_t c = p[i];
    atom = Atom{i + 1, false, 0};
    if (c == L'\\') {
        if (i + 1 >= p.size()) return false;
        const wchar_t e = p[i + 1];
        atom.end = i + 2;
        if (!IsAsciiAlnum(e) && e < 0x80 && e >= 0x20) {
            atom.literal = true;
            atom.unit = e;
            return true;
        }
        return IsSafeEscape(e);
    }
    if (c == L'[') return SkipClass(p, i, atom.end);
    if (c == L'*' || c == L'+' || c == L'?' || c == L'{' || c == L'\n' || c == L'\r') return false;
    if (c == L'.' || c == L'^' || c == L'$') return true;
    // A unit beyond ASCII may be half of a pair that a quantifier follows.
    atom.literal = c >= 0x20 && c < 0x80;
    atom.unit = c;
    return c >= 0x20 || c == L'\t';
}

bool TakesPart(wchar_t unit, bool caseSensitive)
{
    if (caseSensitive) return true;
    return std::wcschr(L"kKsS", unit) == nullptr;
}

// The runs of plain characters met so far, and the longest.
struct Runs {
    std::wstring run;
    std::wstring best;
    void Add(wchar_t unit) { run += unit; }
    void End()
    {
        if (run.size() > best.size()) best = run;
        run.clear();
    }
};

// An opening of a group or an alternation at i, which i moves past; false
// when the pattern does not qualify (alternation at the top, a group kind
// other than a plain or non-capturing one).
bool SkipGroupMark(const std::wstring& p, size_t& i, int& depth)
{
    if (p[i] == L'|') {
        ++i;
        return depth > 0;
    }
    if (i + 1 < p.size() && p[i + 1] == L'?') {
        if (i + 2 >= p.size() || p[i + 2] != L':') return false;
        i += 2;
    }
    ++depth;
    ++i;
    return true;
}

}  // namespace

std::wstring CRegexpLiteral::Required(const std::wstring& pattern, bool caseSensitive)
{
    Runs runs;
    int depth = 0;
    size_t i = 0;
    while (i < pattern.size()) {
        const wchar_t c = pattern[i];
        if (c == L'|' || c == L'(') {
            if (!SkipGroupMark(pattern, i, depth)) return std::wstring();
            runs.End();
            continue;
        }
        Atom atom;
        if (c == L')') {
            if (depth == 0) return std::wstring();
            --depth;
            atom.end = i + 1;
        } else if (!ReadAtom(pattern, i, atom)) {
            return std::wstring();
        }
        size_t end = 0;
        if (!SkipQuantifier(pattern, atom.end, end)) return std::wstring();
        if (atom.literal && end == atom.end && depth == 0 && TakesPart(atom.unit, caseSensitive))
            runs.Add(atom.unit);
        else
            runs.End();
        i = end;
    }
    if (depth != 0) return std::wstring();
    runs.End();
    return runs.best;
}
