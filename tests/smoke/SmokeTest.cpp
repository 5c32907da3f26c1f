// Starts the real program, finds its main window and closes it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring ProgramBesideThisTest() {
    wchar_t path[MAX_PATH];
    DWORD n = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path, n);
    return dir.substr(0, dir.find_last_of(L'\\') + 1) + L"orvanta.exe";
}

struct WindowSearch {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK MatchProcessWindow(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    wchar_t cls[64];
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    if (pid == search->pid && ::GetClassNameW(hwnd, cls, 64) && std::wstring(cls) == L"OrvantaWindowClass") {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForMainWindow(DWORD pid, HANDLE process) {
    WindowSearch search = {pid, nullptr};
    for (int i = 0; i < 300 && !search.found; ++i) {
        if (::WaitForSingleObject(process, 100) == WAIT_OBJECT_0)
            break;
        ::EnumWindows(MatchProcessWindow, reinterpret_cast<LPARAM>(&search));
    }
    return search.found;
}

}  // namespace

TEST(Smoke, MainWindowOpensAndClosesCleanly) {
    wchar_t storage[MAX_PATH];
    ::GetTempPathW(MAX_PATH, storage);
    std::wstring storageDir = std::wstring(storage) + L"orvanta-smoke-storage";
    ::CreateDirectoryW(storageDir.c_str(), nullptr);
    ::SetEnvironmentVariableW(L"ORVANTA_STORAGE", storageDir.c_str());

    std::wstring cmd = L"\"" + ProgramBesideThisTest() + L"\"";
    STARTUPINFOW si = {sizeof(si)};
    PROCESS_INFORMATION pi = {};
    ASSERT_TRUE(::CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        << "cannot start orvanta.exe, error " << ::GetLastError();
    HWND main = WaitForMainWindow(pi.dwProcessId, pi.hProcess);
    EXPECT_NE(nullptr, main) << "no window of class OrvantaWindowClass";
    if (main)
        ::PostMessageW(main, WM_CLOSE, 0, 0);
    bool ended = ::WaitForSingleObject(pi.hProcess, 30000) == WAIT_OBJECT_0;
    if (!ended)
        ::TerminateProcess(pi.hProcess, 99);
    DWORD code = 99;
    ::GetExitCodeProcess(pi.hProcess, &code);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    EXPECT_TRUE(ended) << "the program did not end after WM_CLOSE";
    EXPECT_EQ(0u, code);
}
