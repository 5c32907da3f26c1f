#pragma once
// The whole text of a rich edit, as the control holds it (CR for its line ends).

#include <windows.h>
#include <richedit.h>

#include <string>

inline std::wstring ViewText(HWND view)
{
    GETTEXTLENGTHEX length = {GTL_DEFAULT, 1200};
    LRESULT size = ::SendMessageW(view, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
    std::wstring text(static_cast<size_t>(size) + 1, L'\0');
    GETTEXTEX how = {static_cast<DWORD>(text.size() * sizeof(wchar_t)), GT_DEFAULT, 1200, nullptr, nullptr};
    LRESULT got = ::SendMessageW(view, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&how),
                                 reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(got));
    return text;
}
