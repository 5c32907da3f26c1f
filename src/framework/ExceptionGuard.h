#pragma once
// Ends the process in order when handling a message goes wrong in the
// program's own code: a hardware exception (access violation, division by
// zero and the like) that no code below handles, or a C++ exception that
// leaves the handler. The message "Runtime error (code = 0x...)!" or
// "Runtime error (the exception's text)!", then the end of the process with
// abort's exit code, without saving anything. A fault that the code raising
// it also handles (a system library probing memory, a shell extension
// loaded into the process) never reaches the guard and is left alone.

#include <windows.h>

#include <cstdint>
#include <exception>
#include <string>

class CExceptionGuard {
public:
    // The exit code of the ended process, as abort() gives.
    static constexpr UINT kAbortExitCode = 3;

    // Runs body() (which returns an integer, such as an LRESULT) under the
    // guard; the common procedures run every message this way.
    template <typename Body> static intptr_t Run(Body& body)
    {
        return RunInFrame(&CallCaught<Body>, &body);
    }

    using Reporter = void (*)(const std::wstring& text);

    // Replaces the message box that shows the text before the abort.
    static void SetReporter(Reporter reporter);
    static std::wstring FormatRuntimeError(DWORD code);
    // what: the exception's text; null for an exception that carries none.
    static std::wstring FormatCppError(const char* what);
    static bool IsHardwareException(DWORD code);

    // Shows the text and ends the process.
    [[noreturn]] static void End(const std::wstring& text);

private:
    template <typename Body> static intptr_t CallCaught(void* context)
    {
        try {
            return static_cast<intptr_t>((*static_cast<Body*>(context))());
        } catch (const std::exception& e) {
            End(FormatCppError(e.what()));
        } catch (...) {
            End(FormatCppError(nullptr));
        }
    }
    static intptr_t RunInFrame(intptr_t (*body)(void*), void* context);
};
