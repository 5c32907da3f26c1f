/*
 * Turns a replacement text into a list of pieces, each either literal characters or a group
 * number, and writes them out for one match at a time. Parse checks every reference against the
 * group count and stops at the first that names no group, leaving no pieces. Expand relies on a
 * list that parsed, and changes nothing but the string it appends to.
 */
#include "engine/match/ReplacementTemplate.h"

namespace {

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

}  // namespace

void CReplacementTemplate::AddLiteral(wchar_t c)
{
    // A new piece starts only at the beginning or after a group, so "a$$b" becomes the single
    // literal "a$b".
    if (m_pieces.empty() || m_pieces.back().group != -1) m_pieces.push_back(Piece{});
    m_pieces.back().literal += c;
}

bool CReplacementTemplate::Parse(const std::wstring& text, int groupCount, const NameLookup& lookup,
                                 std::wstring& missing)
{
    m_pieces.clear();
    m_hasGroups = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        const wchar_t next = i + 1 < text.size() ? text[i + 1] : L'\0';
        if (c != L'$' || (next != L'$' && next != L'{' && !IsDigit(next))) {
            AddLiteral(c);
            continue;
        }
        if (next == L'$') {
            AddLiteral(L'$');
            ++i;
            continue;
        }
        int group = -1;
        size_t end = i + 1;
        if (next == L'{') {
            const size_t close = text.find(L'}', i + 2);
            if (close == std::wstring::npos || close == i + 2) {
                AddLiteral(c);   // "${" without a name: as written
                continue;
            }
            const std::wstring name = text.substr(i + 2, close - i - 2);
            bool numeric = true;
            for (wchar_t d : name) numeric = numeric && IsDigit(d);
            // More than two digits are refused before std::stoi, which keeps the number small. A
            // name made of other characters goes to the lookup, and without a lookup counts as
            // unknown.
            group = numeric ? (name.size() <= 2 ? std::stoi(name) : -1) : (lookup ? lookup(name) : 0);
            // Zero is a valid group only when written as a number: "${0}" is the whole match,
            // while a 0 from the lookup means that the name is unknown.
            if (group <= 0 && !(numeric && group == 0)) group = -1;
            if (numeric && group > groupCount) group = -1;
            end = close + 1;
        } else {
            // Two digits when they name a group, else one: "$10" in a pattern
            // of one group is group 1 followed by "0". When neither names a
            // group, both digits are the reference as written ("$99").
            group = text[i + 1] - L'0';
            end = i + 2;
            if (end < text.size() && IsDigit(text[end])) {
                const int two = group * 10 + (text[end] - L'0');
                if (two <= groupCount || group > groupCount) {
                    group = two;
                    ++end;
                }
            }
            if (group > groupCount) group = -1;
        }
        if (group < 0) {
            missing = text.substr(i, end - i);
            m_pieces.clear();
            return false;
        }
        m_pieces.push_back(Piece{std::wstring(), group});
        m_hasGroups = true;
        // The loop's own increment then lands on end, the first character after the reference.
        i = end - 1;
    }
    return true;
}

void CReplacementTemplate::Expand(const wchar_t* subject, const size_t* offsets, size_t pairs, size_t unset,
                                  std::wstring& out) const
{
    for (const Piece& piece : m_pieces) {
        if (piece.group < 0) {
            out += piece.literal;
            continue;
        }
        const size_t g = static_cast<size_t>(piece.group);
        // Keeps the two reads of offsets in bounds: with 3 pairs, group 2 reads entries 4 and 5,
        // and group 3 gives no text.
        if (g >= pairs) continue;
        const size_t start = offsets[2 * g];
        const size_t end = offsets[2 * g + 1];
        if (start == unset || end == unset || end < start) continue;
        out.append(subject + start, end - start);
    }
}
