#pragma once
// Records that a search hands to whoever listens: one per reported file or
// folder, and one per match shown in the preview. Plain data, no platform calls.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The values are those of the results file and the console output.
enum class FindResultKind : int {
    None = 0,  // no verdict (yet); never the kind of a reported record
    Found = 2,
    Skipped = 3,
    Error = 4,
};

// Reason codes of skipped (1xx) and failed (2xx) records. Each has a text in
// the string table; StringIdForReason maps one to the other.
enum class FindReason : int {
    None = 0,
    SkippedExtension = 100,
    SkippedNullCharacter = 101,
    SkippedReplaceUnsupported = 102,
    // A replace run's policy (or the user's answer) leaves a read-only file alone.
    SkippedReadOnly = 103,
    // An undo leaves a file alone that changed after the replacement.
    SkippedChangedSinceReplace = 104,
    ErrorOpen = 200,
    ErrorRead = 201,
    ErrorCreateTemp = 202,
    ErrorWriteTemp = 203,
    ErrorLoadIFilter = 204,
    ErrorIFilter = 205,
    ErrorInternal = 206,
    ErrorConvert = 207,
    // A regular expression hit the engine's match, depth or stack limits on
    // this file: the file is neither found nor "not found".
    ErrorRegexTooComplex = 208,
    // Failed replacements; each leaves the file as it was (or, for a change
    // made by someone else meanwhile, as it is now).
    ErrorUnencodable = 209,   // the file's encoding cannot hold the replacement
    ErrorChanged = 210,       // the file changed while its replacement was written
    ErrorSwap = 211,          // the new file could not take the old one's place
    ErrorUndo = 212,          // an undo could not put the old content back
    // A folder that could not be listed (access denied, too deep for the
    // host): nothing in it or below it was searched.
    ErrorListFolder = 213,
    // A replace run that cannot keep its records does not replace: the crash
    // journal that makes an interrupted replacement whole again, or the undo
    // record that takes a finished one back, could not be written. The run
    // ends at that file (or, for a folder that cannot be written, before the
    // first one) with one such record.
    ErrorJournal = 220,
    ErrorUndoRecord = 221,
};

// Characters of a match's old text that its record keeps: a match may run
// over a whole file, a record must stay small.
constexpr size_t kOldTextKept = 1024;

struct FileFindMatch {
    int line = 0;          // 1-based
    std::wstring text;     // context: at most 140 characters, then "..."
    // (offset, length) of the match in text; the length is the match's own
    // (without a final CR LF) even where text holds only its beginning.
    std::vector<std::pair<int, int>> ranges;
    int position = 0;      // character offset in the file's text (after the byte-order mark)
    // A replace run or its preview: the text that replaces (or would replace)
    // the match.
    std::wstring new_text;
    // The text the match covers in the file, line ends included, and its
    // length; a match longer than kOldTextKept keeps only that many of its
    // first characters (OldTextCut).
    std::wstring old_text;
    int old_length = 0;
    bool OldTextCut() const { return old_text.size() < static_cast<size_t>(old_length); }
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
    FindResultKind kind = FindResultKind::Found;
    FindReason reason = FindReason::None;
    int system_error = 0;

    // Folder, a '\' unless the folder already ends with one, and the name.
    std::wstring FullPath() const;
};

using FileFindResults = std::vector<std::unique_ptr<FileFindResult>>;

// The string-table id of a reason's text; the "unknown" text for any other value.
unsigned StringIdForReason(FindReason reason);

// The text after the last '.' of a name; empty when there is none.
std::wstring ExtensionOf(const std::wstring& name);
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);
