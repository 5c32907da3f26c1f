// The hardware-exception guard: the message text, which codes count, and
// the end of the process when a message handler faults.
#include "framework/Application.h"
#include "framework/ExceptionGuard.h"
#include "framework/Window.h"
#include "framework/WindowProcs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>

namespace {

class CFaultingWindow : public CWindow {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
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

void FaultInsideAHandler(UINT message)
{
    CExceptionGuard::SetReporter(ReportToStderr);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = CommonWindowProc;
    wc.hInstance = GetApp().GetInstance();
    wc.lpszClassName = L"OrvantaFaultTest";
    ::RegisterClassW(&wc);
    CFaultingWindow window;
    HWND hwnd = ::CreateWindowExW(0, L"OrvantaFaultTest", L"", WS_OVERLAPPED, 0, 0, 10, 10,
                                  nullptr, nullptr, GetApp().GetInstance(), &window);
    ::SendMessageW(hwnd, message, 0, 0);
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
    WNDCLASSW wc = {};
    wc.lpfnWndProc = CommonWindowProc;
    wc.hInstance = GetApp().GetInstance();
    wc.lpszClassName = L"OrvantaProbeTest";
    ::RegisterClassW(&wc);
    CProbingWindow window;
    HWND hwnd = ::CreateWindowExW(0, L"OrvantaProbeTest", L"", WS_OVERLAPPED, 0, 0, 10, 10,
                                  nullptr, nullptr, GetApp().GetInstance(), &window);
    ASSERT_NE(nullptr, hwnd);
    EXPECT_EQ(1, ::SendMessageW(hwnd, WM_USER + 9, 0, 0));
    ::DestroyWindow(hwnd);
}
