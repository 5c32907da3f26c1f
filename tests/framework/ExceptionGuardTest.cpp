// The hardware-exception guard: the message text, which codes count, and
// the end of the process when a message handler faults.
#include "framework/Application.h"
#include "framework/ExceptionGuard.h"
#include "framework/Window.h"
#include "framework/WindowProcs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <new>
#include <stdexcept>

extern "C" int FaultAndHandleItsOwnFault(void);

namespace {

class CFaultingWindow : public CWindow {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_USER + 11) throw std::runtime_error("SetText failed");
        if (message == WM_USER + 12) throw std::bad_alloc();
        if (message == WM_USER + 13) throw 42;   // not a std::exception
        if (message == WM_USER + 9) {
            volatile int* nowhere = nullptr;
            *nowhere = 1;  // an access violation inside a message handler
        }
        if (message == WM_USER + 10) {
            // A bad argument that faults inside the C runtime's own code.
            size_t (*volatile length)(const wchar_t*) = std::wcslen;
            return static_cast<LRESULT>(length(nullptr));
        }
        return CWindow::WindowProc(message, wParam, lParam);
    }
};

void ReportToStderr(const std::wstring& text)
{
    std::fputws(text.c_str(), stderr);
    std::fflush(stderr);
}

// A window of a class of the test's own, served by window through the
// common procedure.
HWND CreateGuardedWindow(const wchar_t* className, CWindow& window)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = CommonWindowProc;
    wc.hInstance = GetApp().GetInstance();
    wc.lpszClassName = className;
    ::RegisterClassW(&wc);
    return ::CreateWindowExW(0, className, L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                             GetApp().GetInstance(), &window);
}

void FaultInsideAHandler(UINT message)
{
    CExceptionGuard::SetReporter(ReportToStderr);
    CFaultingWindow window;
    ::SendMessageW(CreateGuardedWindow(L"OrvantaFaultTest", window), message, 0, 0);
}

}  // namespace

TEST(ExceptionGuard, FormatsTheCodeInLowerCaseHex)
{
    EXPECT_EQ(L"Runtime error (code = 0xc0000005)!", CExceptionGuard::FormatRuntimeError(0xC0000005));
    EXPECT_EQ(L"Runtime error (code = 0xc0000094)!", CExceptionGuard::FormatRuntimeError(0xC0000094));
}

TEST(ExceptionGuard, OnlyHardwareExceptionsCount)
{
    EXPECT_TRUE(CExceptionGuard::IsHardwareException(EXCEPTION_ACCESS_VIOLATION));
    EXPECT_TRUE(CExceptionGuard::IsHardwareException(EXCEPTION_INT_DIVIDE_BY_ZERO));
    EXPECT_TRUE(CExceptionGuard::IsHardwareException(EXCEPTION_STACK_OVERFLOW));
    EXPECT_FALSE(CExceptionGuard::IsHardwareException(0x20474343));  // a C++ throw
    EXPECT_FALSE(CExceptionGuard::IsHardwareException(EXCEPTION_BREAKPOINT));
    EXPECT_FALSE(CExceptionGuard::IsHardwareException(0x40010006));  // debug output
}

TEST(ExceptionGuardDeathTest, FaultInAHandlerEndsTheProcessWithTheMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(FaultInsideAHandler(WM_USER + 9),
                testing::ExitedWithCode(CExceptionGuard::kAbortExitCode),
                "Runtime error \\(code = 0xc0000005\\)!");
}

TEST(ExceptionGuardDeathTest, FaultInTheCRuntimeCountsAsTheProgramsOwn)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(FaultInsideAHandler(WM_USER + 10),
                testing::ExitedWithCode(CExceptionGuard::kAbortExitCode),
                "Runtime error \\(code = 0xc0000005\\)!");
}

// A C++ exception that leaves a handler must not unwind through the
// platform's frames: it ends the process the same orderly way, with its text.
// One row a test: each starts a process of its own under Wine, which on a
// busy machine takes long.
struct ThrowCase { UINT message; const char* text; };

void PrintTo(const ThrowCase& c, std::ostream* out) { *out << c.text; }

class ExceptionGuardThrowDeathTest : public testing::TestWithParam<ThrowCase> {};

TEST_P(ExceptionGuardThrowDeathTest, CppExceptionFromAHandlerEndsTheProcessWithItsText)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(FaultInsideAHandler(GetParam().message), testing::ExitedWithCode(CExceptionGuard::kAbortExitCode),
                GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Rows, ExceptionGuardThrowDeathTest,
                         testing::Values(ThrowCase{WM_USER + 11, "Runtime error \\(SetText failed\\)!"},
                                         ThrowCase{WM_USER + 12, "Runtime error \\(std::bad_alloc\\)!"},
                                         ThrowCase{WM_USER + 13, "Runtime error \\(unknown exception\\)!"}));

namespace {

class CThrowingDialog : public CWindow {
public:
    INT_PTR DialogProc(UINT message, WPARAM, LPARAM) override
    {
        if (message == WM_USER + 11) throw std::runtime_error("no memory for the list");
        return message == WM_INITDIALOG ? TRUE : FALSE;
    }
};

void ThrowInsideADialog()
{
    CExceptionGuard::SetReporter(ReportToStderr);
    // A template with no controls, no menu, the default class and no title.
    struct alignas(4) Template {
        DLGTEMPLATE dialog;
        WORD menu, windowClass, title;
    } empty = {};
    empty.dialog.style = WS_POPUP;
    CThrowingDialog dialog;
    HWND hwnd = ::CreateDialogIndirectParamW(GetApp().GetInstance(), &empty.dialog, nullptr, CommonDialogProc,
                                             reinterpret_cast<LPARAM>(&dialog));
    if (hwnd) ::SendMessageW(hwnd, WM_USER + 11, 0, 0);
}

}  // namespace

TEST(ExceptionGuardDeathTest, CppExceptionFromADialogEndsTheProcessWithItsText)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ThrowInsideADialog(), testing::ExitedWithCode(CExceptionGuard::kAbortExitCode),
                "Runtime error \\(no memory for the list\\)!");
}

namespace {

// Probes memory the way system code does: the library raises an access
// violation and handles it itself.
class CProbingWindow : public CWindow {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_USER + 9)
            return ::IsBadReadPtr(nullptr, 4) ? 1 : 2;
        return CWindow::WindowProc(message, wParam, lParam);
    }
};

}  // namespace

TEST(ExceptionGuard, FaultHandledInsideASystemLibraryGoesOn)
{
    CProbingWindow window;
    HWND hwnd = CreateGuardedWindow(L"OrvantaProbeTest", window);
    ASSERT_NE(nullptr, hwnd);
    EXPECT_EQ(1, ::SendMessageW(hwnd, WM_USER + 9, 0, 0));
    ::DestroyWindow(hwnd);
}

namespace {

// Calls code the program does not own, which faults and handles the fault
// itself, as a shell extension behind the context menu may.
class CForeignCallWindow : public CWindow {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_USER + 9)
            return FaultAndHandleItsOwnFault() ? 1 : 2;
        return CWindow::WindowProc(message, wParam, lParam);
    }
};

}  // namespace

TEST(ExceptionGuard, FaultHandledByCodeWeDoNotOwnGoesOn)
{
    CExceptionGuard::SetReporter(ReportToStderr);   // a wrongly ended test ends at once, with the text
    CForeignCallWindow window;
    HWND hwnd = CreateGuardedWindow(L"OrvantaForeignTest", window);
    ASSERT_NE(nullptr, hwnd);
    EXPECT_EQ(1, ::SendMessageW(hwnd, WM_USER + 9, 0, 0));
    ::DestroyWindow(hwnd);
}
