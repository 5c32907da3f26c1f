#pragma once
// Ends the process in order when a hardware exception (access violation,
// division by zero and the like) is raised while a window or dialog of the
// program handles a message: the message "Runtime error (code = 0x...)!",
// then the end of the process with abort's exit code, without saving anything. Exceptions raised and handled inside
// system libraries, and those of other threads, are left alone.

#include <windows.h>

#include <string>

class CExceptionGuard {
public:
    // The exit code of the ended process, as abort() gives.
    static constexpr UINT kAbortExitCode = 3;

    // Marks the calling thread as handling a message for its lifetime; the
    // common procedures open one per message.
    class CScope {
    public:
        CScope();
        ~CScope();
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;
    };

    using Reporter = void (*)(const std::wstring& text);

    // Installs the process's handler once; later calls do nothing.
    static void Install();
    // Replaces the message box that shows the text before the abort.
    static void SetReporter(Reporter reporter);
    static std::wstring FormatRuntimeError(DWORD code);
    static bool IsHardwareException(DWORD code);

private:
    static LONG CALLBACK OnException(EXCEPTION_POINTERS* info);
    static bool IsInSystemModule(const void* address);
    static void ShowMessageBox(const std::wstring& text);
};
