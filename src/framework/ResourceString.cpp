#include "framework/ResourceString.h"

#include "framework/Application.h"

std::wstring LoadResourceString(UINT id)
{
    wchar_t buffer[200] = {};
    int length = ::LoadStringW(GetApp().GetInstance(), id, buffer, 200);
    return std::wstring(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

std::wstring FormatResourceString(UINT id, const std::wstring& argument)
{
    std::wstring text = LoadResourceString(id);
    size_t at = text.find(L"%s");
    if (at != std::wstring::npos)
        text.replace(at, 2, argument);
    return text;
}
