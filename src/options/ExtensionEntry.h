#pragma once
// What the user types as an extension for the skip list, made into an entry
// that can match. The skip list is compared, without case, with the text
// after the last dot of a file's name: ".TXT" or "*.txt" is meant as "txt",
// while "tar.gz", "a?c" or an extension longer than a file name can be
// would never match anything and are refused with a message.

#include <cstddef>
#include <string>

enum class ExtensionProblem {
    None,
    Empty,          // nothing left once blanks and a leading "*." or "." are gone
    BadCharacter,   // one of \ / : * ? " < > | or a control character
    InnerDot,       // a file's extension never holds a dot
    TooLong,        // longer than kMaxExtensionLength
};

// A file name holds at most 255 characters, a dot and the extension among them.
constexpr size_t kMaxExtensionLength = 254;

struct ExtensionEntry {
    std::wstring extension;   // lower case, as the list stores it; empty on a problem
    ExtensionProblem problem = ExtensionProblem::None;
    wchar_t badCharacter = 0;  // for BadCharacter
    size_t length = 0;         // of the extension, blanks and a leading "*." or "." gone
};

// Blanks at both ends and one leading "*." or "." go; the rest is lowered
// as the stored settings are.
ExtensionEntry ReadExtensionEntry(const std::wstring& typed);

// The message that refuses an entry with a problem.
std::wstring ExtensionProblemMessage(const ExtensionEntry& entry, const std::wstring& typed);
