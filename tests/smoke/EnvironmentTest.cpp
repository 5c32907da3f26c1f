// The test environment every other test relies on.
#include <windows.h>

#include <gtest/gtest.h>

TEST(TestEnvironment, AnsiCodePageIsWindows1252) {
    // File decoding tests assume it; the launcher fixes the locale for this.
    EXPECT_EQ(1252u, ::GetACP());
}

TEST(TestEnvironment, WindowsCanBeCreatedWithoutADisplay) {
    HWND hwnd = ::CreateWindowExW(0, L"STATIC", L"probe", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hwnd);
    EXPECT_TRUE(::DestroyWindow(hwnd));
}
