#include "cli/CliText.h"

#include "engine/FindRecords.h"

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

std::wstring ReasonText(FindReason reason)
{
    return LoadText(StringIdForReason(reason));
}
