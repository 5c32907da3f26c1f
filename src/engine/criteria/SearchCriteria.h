#pragma once
// What the user asked a search for, as the pages file keeps it and the two
// front ends fill it: nothing derived, nothing about the run itself (see
// RunRequest.h) and nothing of the page that shows it. A plain value: the
// engine reads it and never changes it (CompileSearch makes its own values).
//
// Adding a criterion: a field here, its filter in CompileSearch's list, its
// attribute in the pages file, and its controls in the page and the console.

#include <windows.h>

#include <cstdint>
#include <string>

// The values of these kinds are those of the pages file.
// Which entries an attribute lets through: hidden, read-only, folder.
enum class AttributeFilter : int {
    Any = 0,      // with the attribute or without it
    Only = 1,     // only with it (for folder: only folders)
    Without = 2,  // only without it (for folder: no folders)
};
// The time that time_min and time_max bound.
enum class TimeKind : int { None = 0, Created = 1, Modified = 2, Accessed = 3 };
// What a replace run does with a read-only file.
enum class ReadOnlyPolicy : int { Ask = 0, Replace = 1, Skip = 2 };

struct SearchCriteria {
    std::wstring path;                // folders separated by ';', "-folder" excludes
    std::wstring file_name;           // masks separated by ';', leading '-' excludes
    std::wstring text;                // plain text, regular expression or hex digits, as typed
    std::wstring replace_text;        // as typed; with binary, hex digits
    bool case_sensitive = false;
    bool include_subfolders = false;
    bool unicode = false;             // files without a byte-order mark are UTF-16LE
    bool reg_exp = false;
    bool whole_words = false;         // whole words only (the pages file's key is "word_wrap")
    bool binary = false;              // text and replace_text are hexadecimal bytes
    bool backup = false;
    int64_t size_min = 0;             // 0: no lower bound
    int64_t size_max = 0;             // 0: no upper bound
    FILETIME time_min = {};           // inclusive; 0: no lower bound
    FILETIME time_max = {};           // inclusive; 0: no upper bound
    TimeKind time_type = TimeKind::None;
    AttributeFilter hidden = AttributeFilter::Any;
    AttributeFilter read_only = AttributeFilter::Any;
    AttributeFilter folder = AttributeFilter::Any;
    ReadOnlyPolicy replace_read_only = ReadOnlyPolicy::Ask;
    bool replace = false;             // replacing is switched on
    // A regular-expression replacement expands $1-$99, ${name} and $$.
    bool use_captures = false;
};
