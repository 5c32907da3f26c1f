/*
 * Turns string ids, reason codes and system error numbers into wide strings. Reasons and formatted
 * texts both go through LoadText, so an id without a string yields an empty text. A record's
 * reason gets the system's message appended only when its error is nonzero.
 */
#include "cli/CliText.h"

#include "engine/records/FindRecords.h"

#include <windows.h>

std::wstring LoadText(unsigned id)
{
    wchar_t buffer[200] = {};
    // The count includes the terminating null, so a longer string is cut to 199 characters.
    const int length = ::LoadStringW(::GetModuleHandleW(nullptr), id, buffer, 200);
    return std::wstring(buffer, length > 0 ? length : 0);
}

std::wstring FormatText(unsigned id, const std::wstring& value)
{
    std::wstring text = LoadText(id);
    const size_t place = text.find(L"%s");
    // Only the first "%s" is replaced, and a "%s" inside value stays as it is.
    if (place != std::wstring::npos) text.replace(place, 2, value);
    return text;
}

std::wstring ReasonText(FindReason reason)
{
    return LoadText(StringIdForReason(reason));
}

std::wstring SystemErrorText(unsigned long error)
{
    wchar_t* message = nullptr;
    // No arguments are passed, so inserts such as %1 must be left unexpanded. The system allocates
    // the buffer, and LocalFree releases it.
    const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                              FORMAT_MESSAGE_IGNORE_INSERTS,
                                          nullptr, static_cast<DWORD>(error), 0,
                                          reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    // On failure message is still null and length 0, which leads to the "error N" text below.
    std::wstring system(message ? message : L"", length);
    if (message) ::LocalFree(message);
    while (!system.empty() && (system.back() == L'\n' || system.back() == L'\r' || system.back() == L' ' ||
                               system.back() == L'.'))
        system.pop_back();
    if (system.empty()) system = L"error " + std::to_wstring(error);
    return system;
}

std::wstring RecordReasonText(const FileFindResult& record)
{
    std::wstring text = ReasonText(record.reason);
    if (record.system_error == 0) return text;
    return text + L": " + SystemErrorText(static_cast<unsigned long>(record.system_error));
}
