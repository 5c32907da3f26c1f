#include "framework/ExceptionGuard.h"

#include "framework/GuardFrame.h"

#include <cstdio>

namespace {

CExceptionGuard::Reporter g_reporter = nullptr;

}  // namespace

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

std::wstring CExceptionGuard::FormatCppError(const char* what)
{
    std::wstring text = L"unknown exception";
    if (what != nullptr && *what != '\0') {
        const int length = ::MultiByteToWideChar(CP_ACP, 0, what, -1, nullptr, 0);
        if (length > 1) {
            text.assign(static_cast<size_t>(length), L'\0');
            ::MultiByteToWideChar(CP_ACP, 0, what, -1, text.data(), length);
            text.resize(static_cast<size_t>(length) - 1);
        }
    }
    return L"Runtime error (" + text + L")!";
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

void CExceptionGuard::End(const std::wstring& text)
{
    if (g_reporter)
        g_reporter(text);
    else
        ::MessageBoxW(nullptr, text.c_str(), nullptr, MB_ICONERROR);
    // abort() would add the runtime's own message box; end the process the
    // same way, with abort's exit code, and nothing else.
    ::TerminateProcess(::GetCurrentProcess(), kAbortExitCode);
    for (;;) {}   // TerminateProcess on the own process does not return
}

intptr_t CExceptionGuard::RunInFrame(intptr_t (*body)(void*), void* context)
{
    return OrvantaCallInGuardFrame(body, context);
}

LONG OrvantaFaultReachedGuard(EXCEPTION_POINTERS* info)
{
    // Other exceptions (a C++ throw on its way to its catch, a debugger's
    // breakpoint) belong to whoever raised them.
    const DWORD code = info->ExceptionRecord->ExceptionCode;
    if (!CExceptionGuard::IsHardwareException(code))
        return EXCEPTION_CONTINUE_SEARCH;
    CExceptionGuard::End(CExceptionGuard::FormatRuntimeError(code));
}
