#pragma once
// Records that a search hands to whoever listens: one per reported file or
// folder, and one per match shown in the preview. Plain data, no platform calls.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

enum FindResultKind : int {
    FIND_KIND_FOUND = 2,
    FIND_KIND_SKIPPED = 3,
    FIND_KIND_ERROR = 4,
};

// Reason codes of skipped (1xx) and failed (2xx) records. Each has a text in
// the string table; StringIdForReason maps one to the other.
enum FindReason : int {
    REASON_NONE = 0,
    REASON_SKIPPED_EXTENSION = 100,
    REASON_SKIPPED_NULL_CHARACTER = 101,
    REASON_SKIPPED_REPLACE_UNSUPPORTED = 102,
    REASON_ERROR_OPEN = 200,
    REASON_ERROR_READ = 201,
    REASON_ERROR_CREATE_TEMP = 202,
    REASON_ERROR_WRITE_TEMP = 203,
    REASON_ERROR_LOAD_IFILTER = 204,
    REASON_ERROR_IFILTER = 205,
    REASON_ERROR_INTERNAL = 206,
    REASON_ERROR_CONVERT = 207,
    // A regular expression hit the engine's match, depth or stack limits on
    // this file: the file is neither found nor "not found".
    REASON_ERROR_REGEX_TOO_COMPLEX = 208,
};

struct FileFindMatch {
    int line = 0;          // 1-based
    std::wstring text;     // context: at most 140 characters, then "..."
    std::vector<std::pair<int, int>> ranges;  // (offset, length) of the match in text
    int position = 0;      // character offset in the file's text (after the byte-order mark)
};

using FileFindMatches = std::vector<FileFindMatch>;

struct FileFindResult {
    std::wstring name;
    std::wstring folder;   // as the walk holds it; may or may not end with '\'
    int64_t size = 0;      // -1 for a folder: it has no size
    std::wstring type;     // text after the last '.' of the name
    bool is_folder = false;
    int replace_count = 0; // -1: the file matched but replacing in it failed
    FileFindMatches matches;
    FILETIME modified = {};
    int kind = FIND_KIND_FOUND;
    int reason = REASON_NONE;
    int system_error = 0;

    // Folder, a '\' unless the folder already ends with one, and the name.
    std::wstring FullPath() const;
};

using FileFindResults = std::vector<std::unique_ptr<FileFindResult>>;

// The string-table id of a reason's text; the "unknown" text for any other value.
unsigned StringIdForReason(int reason);

// The text after the last '.' of a name; empty when there is none.
std::wstring ExtensionOf(const std::wstring& name);
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);
