// Starts the real program, finds its main window and closes it.
#include "StartedProgram.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

TEST(Smoke, MainWindowOpensAndClosesCleanly) {
    wchar_t storage[MAX_PATH];
    ::GetTempPathW(MAX_PATH, storage);
    // GetTempPathW ends its result with a backslash, so the folder name can follow directly.
    std::wstring storageDir = std::wstring(storage) + L"orvanta-smoke-storage";
    ::CreateDirectoryW(storageDir.c_str(), nullptr);
    // Set before Start, because a new process gets its environment when it is created.
    CScopedVariable storageVariable(L"ORVANTA_STORAGE", storageDir);

    CStartedProgram program;
    ASSERT_TRUE(program.Start(L"orvanta.exe")) << "cannot start orvanta.exe, error " << ::GetLastError();
    HWND main = program.WaitForWindow(L"OrvantaWindowClass");
    // A missing window does not end the test here, so the wait for the program's exit below still
    // takes place.
    EXPECT_NE(nullptr, main) << "no window of class OrvantaWindowClass once the program waited for input";
    if (main)
        ::PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, program.WaitForExit()) << "the program did not end cleanly after WM_CLOSE (99: not within "
                                         << CStartedProgram::kWaitMs / 1000 << " s)";
}
