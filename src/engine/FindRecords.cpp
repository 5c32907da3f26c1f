/*
 * Builds paths and extensions for find results and maps reason codes to string ids.
 */
#include "engine/FindRecords.h"

#include "resources/StringIds.h"

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name)
{
    if (!folder.empty() && folder.back() == L'\\') return folder + name;
    return folder + L'\\' + name;
}

std::wstring ExtensionOf(const std::wstring& name)
{
    const size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos) return std::wstring();
    // "a.tar.gz" gives "gz"; a name ending in a dot gives an empty string, as does one without a
    // dot.
    return name.substr(dot + 1);
}

std::wstring FileFindResult::FullPath() const
{
    return JoinPath(folder, name);
}

unsigned StringIdForReason(int reason)
{
    // Works by offset, so the string ids must run in the same order as the reasons: the third skip
    // reason gets the third string.
    if (reason >= REASON_SKIPPED_EXTENSION && reason <= REASON_SKIPPED_REPLACE_UNSUPPORTED)
        return IDS_REASON_SKIPPED_EXTENSION + static_cast<unsigned>(reason - REASON_SKIPPED_EXTENSION);
    if (reason >= REASON_ERROR_OPEN && reason <= REASON_ERROR_CONVERT)
        return IDS_REASON_OPEN_ERROR + static_cast<unsigned>(reason - REASON_ERROR_OPEN);
    if (reason == REASON_ERROR_REGEX_TOO_COMPLEX) return IDS_REASON_REGEX_TOO_COMPLEX;
    return IDS_REASON_UNKNOWN;
}
