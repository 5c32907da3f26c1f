/*
 * Lowers a copy of the text in place; empty text skips the platform call.
 */
#include "storage/LowerCase.h"

#include <windows.h>

#include <limits>

std::wstring LowerCase(const std::wstring& text)
{
    std::wstring lowered = text;
    if (!lowered.empty() && lowered.size() <= std::numeric_limits<DWORD>::max())
        ::CharLowerBuffW(&lowered[0], static_cast<DWORD>(lowered.size()));
    return lowered;
}
