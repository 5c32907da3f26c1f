/*
 * Reads texts from the string table and fills their "%s" marks by plain search and replace.
 */
#include "framework/ResourceString.h"

#include "framework/Application.h"

std::wstring LoadResourceString(UINT id)
{
    wchar_t buffer[200] = {};
    int length = ::LoadStringW(GetApp().GetInstance(), id, buffer, 200);
    // An id that is not found gives length 0 and so an empty string.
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

std::wstring FormatResourceString(UINT id, std::initializer_list<std::wstring> arguments)
{
    std::wstring text = LoadResourceString(id);
    size_t from = 0;
    for (const std::wstring& argument : arguments) {
        size_t at = text.find(L"%s", from);
        if (at == std::wstring::npos)
            break;
        text.replace(at, 2, argument);
        // Resume after the inserted text: "%s-%s" with "a%s" and "b" continues at 3 and gives
        // "a%s-b".
        from = at + argument.size();
    }
    return text;
}
