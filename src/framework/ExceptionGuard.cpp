#include "framework/ExceptionGuard.h"

#include <cstdio>
#include <cwchar>
#include <cstring>
#include <mutex>

namespace {

thread_local int t_handlerDepth = 0;
CExceptionGuard::Reporter g_reporter = nullptr;

}  // namespace

CExceptionGuard::CScope::CScope()
{
    ++t_handlerDepth;
}

CExceptionGuard::CScope::~CScope()
{
    --t_handlerDepth;
}

void CExceptionGuard::Install()
{
    static std::once_flag once;
    std::call_once(once, [] { ::AddVectoredExceptionHandler(1, OnException); });
}

void CExceptionGuard::SetReporter(Reporter reporter)
{
    g_reporter = reporter;
}

std::wstring CExceptionGuard::FormatRuntimeError(DWORD code)
{
    wchar_t text[64];
    std::swprintf(text, 64, L"Runtime error (code = 0x%x)!", static_cast<unsigned>(code));
    return text;
}

bool CExceptionGuard::IsHardwareException(DWORD code)
{
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_DATATYPE_MISALIGNMENT:
    case EXCEPTION_FLT_DENORMAL_OPERAND:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_INEXACT_RESULT:
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_OVERFLOW:
    case EXCEPTION_FLT_STACK_CHECK:
    case EXCEPTION_FLT_UNDERFLOW:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_STACK_OVERFLOW:
        return true;
    default:
        return false;
    }
}

namespace {

// The C runtime lives in the system folder but raises nothing of its own
// on purpose: a fault there is a bad argument from the program.
bool IsCRuntime(const wchar_t* modulePath)
{
    const wchar_t* slash = std::wcsrchr(modulePath, L'\\');
    const wchar_t* name = slash ? slash + 1 : modulePath;
    return ::_wcsicmp(name, L"msvcrt.dll") == 0 || ::_wcsicmp(name, L"ucrtbase.dll") == 0 ||
           ::_wcsnicmp(name, L"api-ms-win-crt-", 15) == 0;
}

}  // namespace

bool CExceptionGuard::IsInSystemModule(const void* address)
{
    HMODULE module = nullptr;
    if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                  GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              static_cast<LPCWSTR>(address), &module))
        return false;
    wchar_t modulePath[MAX_PATH] = {};
    wchar_t systemPath[MAX_PATH] = {};
    UINT systemLength = ::GetSystemDirectoryW(systemPath, MAX_PATH);
    if (!::GetModuleFileNameW(module, modulePath, MAX_PATH) || systemLength == 0)
        return false;
    return ::_wcsnicmp(modulePath, systemPath, systemLength) == 0 && !IsCRuntime(modulePath);
}

void CExceptionGuard::ShowMessageBox(const std::wstring& text)
{
    ::MessageBoxW(nullptr, text.c_str(), nullptr, MB_ICONERROR);
}

LONG CALLBACK CExceptionGuard::OnException(EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    // System libraries raise and catch some of these themselves (probing
    // memory, for one); only faults of the program's own code end it.
    if (t_handlerDepth == 0 || !IsHardwareException(record->ExceptionCode) ||
        IsInSystemModule(record->ExceptionAddress))
        return EXCEPTION_CONTINUE_SEARCH;
    std::wstring text = FormatRuntimeError(record->ExceptionCode);
    if (g_reporter)
        g_reporter(text);
    else
        ShowMessageBox(text);
    // abort() would add the runtime's own message box; end the process the
    // same way, with abort's exit code, and nothing else.
    ::TerminateProcess(::GetCurrentProcess(), kAbortExitCode);
    return EXCEPTION_CONTINUE_SEARCH;
}
