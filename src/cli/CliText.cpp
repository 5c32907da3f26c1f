#include "cli/CliText.h"

#include "engine/FindRecords.h"
#include "resources/StringIds.h"

#include <windows.h>

std::wstring LoadText(unsigned id)
{
    wchar_t buffer[200] = {};
    const int length = ::LoadStringW(::GetModuleHandleW(nullptr), id, buffer, 200);
    return std::wstring(buffer, length > 0 ? length : 0);
}

std::wstring FormatText(unsigned id, const std::wstring& value)
{
    std::wstring text = LoadText(id);
    const size_t place = text.find(L"%s");
    if (place != std::wstring::npos) text.replace(place, 2, value);
    return text;
}

std::wstring ReasonText(int reason)
{
    unsigned id = IDS_REASON_UNKNOWN;
    if (reason >= REASON_SKIPPED_EXTENSION && reason <= REASON_SKIPPED_REPLACE_UNSUPPORTED)
        id = IDS_REASON_SKIPPED_EXTENSION + (reason - REASON_SKIPPED_EXTENSION);
    else if (reason >= REASON_ERROR_OPEN && reason <= REASON_ERROR_CONVERT)
        id = IDS_REASON_OPEN_ERROR + (reason - REASON_ERROR_OPEN);
    else if (reason == REASON_ERROR_REGEX_TOO_COMPLEX)
        id = IDS_REASON_REGEX_TOO_COMPLEX;
    return LoadText(id);
}
