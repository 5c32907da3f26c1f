/*
 * Appends wide text to a byte string as UTF-8, and puts an apostrophe before cells that start like
 * a formula.
 */
#include "storage/export/ExportText.h"

#include <windows.h>

void AppendUtf8(std::string& out, const std::wstring& text)
{
    if (text.empty())
        return;
    // The first call only measures, so that the second can write straight into the grown string.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    const size_t at = out.size();
    out.resize(at + size_t(size));
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data() + at, size, nullptr, nullptr);
}

std::wstring DefusedCell(const std::wstring& text)
{
    if (text.empty())
        return text;
    switch (text.front()) {
    case L'=': case L'+': case L'-': case L'@': case L'\t': case L'\r':
        return L"'" + text;
    default:
        return text;
    }
}
