/*
 * Turns typed text into a skip-list entry or the reason for refusing it, and words that reason for
 * the user. ReadExtensionEntry trims, drops one prefix and then tests in a fixed order, where the
 * first problem found is the one reported. Text is lowered and stored only when it passes every
 * test. ExtensionProblemMessage needs that result together with the same typed text, which it
 * trims again but shows with its prefix.
 */
#include "options/ExtensionEntry.h"

#include "framework/ResourceString.h"
#include "resources/StringIds.h"
#include "storage/LowerCase.h"

#include <cstdio>
#include <cwchar>

namespace {

std::wstring TrimmedBlanks(const std::wstring& text)
{
    const wchar_t* const blanks = L" \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::wstring::npos)
        return {};
    size_t last = text.find_last_not_of(blanks);
    // Both ends are inclusive, hence the + 1: "  txt " gives first 2, last 4 and a length of 3.
    return text.substr(first, last - first + 1);
}

bool IsBadInName(wchar_t c)
{
    return c < 0x20 || std::wcschr(L"\\/:*?\"<>|", c) != nullptr;
}

}  // namespace

ExtensionEntry ReadExtensionEntry(const std::wstring& typed)
{
    std::wstring text = TrimmedBlanks(typed);
    // Only one prefix goes. "*.tar.gz" becomes "tar.gz" and "..txt" becomes ".txt", and both are
    // then refused for the dot that remains; a lone "*" stays and is a bad character.
    if (text.compare(0, 2, L"*.") == 0)
        text.erase(0, 2);
    else if (!text.empty() && text[0] == L'.')
        text.erase(0, 1);
    ExtensionEntry entry;
    entry.length = text.size();
    if (text.empty()) {
        entry.problem = ExtensionProblem::Empty;
        return entry;
    }
    for (wchar_t c : text) {
        if (IsBadInName(c)) {
            entry.problem = ExtensionProblem::BadCharacter;
            entry.badCharacter = c;
            return entry;
        }
    }
    // Reached only without bad characters, so "a?.b" is reported for its "?" and not for the dot.
    // A length of 254 still passes; 255 is too long.
    if (text.find(L'.') != std::wstring::npos)
        entry.problem = ExtensionProblem::InnerDot;
    else if (text.size() > kMaxExtensionLength)
        entry.problem = ExtensionProblem::TooLong;
    else
        entry.extension = LowerCase(text);
    return entry;
}

std::wstring ExtensionProblemMessage(const ExtensionEntry& entry, const std::wstring& typed)
{
    const std::wstring shown = TrimmedBlanks(typed);
    switch (entry.problem) {
    case ExtensionProblem::None:
        return {};
    case ExtensionProblem::Empty:
        return LoadResourceString(IDS_MSG_EXTENSION_EMPTY);
    case ExtensionProblem::BadCharacter: {
        // A control character would show as nothing at all.
        wchar_t code[8] = {};
        // A tab becomes "U+0009": six characters and the terminator, which fit the eight.
        std::swprintf(code, 8, L"U+%04X", static_cast<unsigned>(entry.badCharacter));
        std::wstring character = entry.badCharacter < 0x20 ? std::wstring(code) : std::wstring(1, entry.badCharacter);
        return FormatResourceString(IDS_MSG_EXTENSION_BAD_CHARACTER, {shown, character});
    }
    case ExtensionProblem::InnerDot:
        return FormatResourceString(IDS_MSG_EXTENSION_INNER_DOT, shown);
    case ExtensionProblem::TooLong:
        return FormatResourceString(IDS_MSG_EXTENSION_TOO_LONG,
                                    {std::to_wstring(entry.length), std::to_wstring(kMaxExtensionLength)});
    }
    return {};
}
