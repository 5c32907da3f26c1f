/*
 * Builds paths, cuts extensions and turns reason codes into string-table ids. The functions keep
 * no state and touch no file; FullPath goes through JoinPath, so a folder may come with or without
 * its final backslash.
 */
#include "engine/records/FindRecords.h"

#include "resources/StringIds.h"

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name)
{
    if (!folder.empty() && folder.back() == L'\\') return folder + name;
    return folder + L'\\' + name;
}

std::wstring ExtensionOf(const std::wstring& name)
{
    // The last dot decides: "a.tar.gz" gives "gz", ".profile" gives "profile", and "name." gives
    // an empty string. Case is kept.
    const size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos) return std::wstring();
    return name.substr(dot + 1);
}

std::wstring FileFindResult::FullPath() const
{
    return JoinPath(folder, name);
}

unsigned StringIdForReason(FindReason reason)
{
    const int code = static_cast<int>(reason);
    const int skipped = static_cast<int>(FindReason::SkippedExtension);
    const int failed = static_cast<int>(FindReason::ErrorOpen);
    // Codes 100 to 102 and 200 to 207 map by offset: 202 gives IDS_REASON_OPEN_ERROR + 2. The
    // string ids of each run must therefore stay consecutive and in the enum's order.
    if (code >= skipped && code <= static_cast<int>(FindReason::SkippedReplaceUnsupported))
        return IDS_REASON_SKIPPED_EXTENSION + static_cast<unsigned>(code - skipped);
    if (code >= failed && code <= static_cast<int>(FindReason::ErrorConvert))
        return IDS_REASON_OPEN_ERROR + static_cast<unsigned>(code - failed);
    // Reasons outside the two runs need a case of their own here; without one they get the unknown
    // text.
    switch (reason) {
    case FindReason::ErrorRegexTooComplex: return IDS_REASON_REGEX_TOO_COMPLEX;
    case FindReason::SkippedReadOnly: return IDS_REASON_READ_ONLY_SKIPPED;
    case FindReason::ErrorUnencodable: return IDS_REASON_UNENCODABLE;
    case FindReason::ErrorChanged: return IDS_REASON_CHANGED;
    case FindReason::ErrorSwap: return IDS_REASON_SWAP_FAILED;
    case FindReason::SkippedChangedSinceReplace: return IDS_REASON_CHANGED_SINCE_REPLACE;
    case FindReason::ErrorUndo: return IDS_REASON_UNDO_FAILED;
    case FindReason::ErrorListFolder: return IDS_REASON_LIST_FOLDER_FAILED;
    case FindReason::ErrorJournal: return IDS_REASON_JOURNAL_FAILED;
    case FindReason::ErrorUndoRecord: return IDS_REASON_UNDO_RECORD_FAILED;
    default: break;
    }
    return IDS_REASON_UNKNOWN;
}
