// orvanta_wintool wait CLASS SECONDS   exit 0 once a visible window of CLASS exists
// orvanta_wintool close CLASS SECONDS  posts WM_CLOSE to it and waits for its process to end
// Used by scripts/run to take a screenshot and end the program cleanly.
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

HWND FindVisible(const wchar_t* cls) {
    HWND hwnd = nullptr;
    while ((hwnd = ::FindWindowExW(nullptr, hwnd, cls, nullptr)) != nullptr) {
        if (::IsWindowVisible(hwnd))
            return hwnd;
    }
    return nullptr;
}

int Wait(const wchar_t* cls, int seconds) {
    for (int i = 0; i < seconds * 10; ++i) {
        if (FindVisible(cls))
            return 0;
        ::Sleep(100);
    }
    return 1;
}

int Close(const wchar_t* cls, int seconds) {
    HWND hwnd = ::FindWindowW(cls, nullptr);
    if (!hwnd)
        return 1;
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    HANDLE process = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
    if (!process)
        return 0;
    DWORD code = 1;
    bool ended = ::WaitForSingleObject(process, static_cast<DWORD>(seconds) * 1000) == WAIT_OBJECT_0;
    if (ended)
        ::GetExitCodeProcess(process, &code);
    ::CloseHandle(process);
    return ended ? static_cast<int>(code) : 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fwprintf(stderr, L"usage: orvanta_wintool wait|close CLASS SECONDS\n");
        return 2;
    }
    int seconds = _wtoi(argv[3]);
    if (std::wstring(argv[1]) == L"wait")
        return Wait(argv[2], seconds);
    if (std::wstring(argv[1]) == L"close")
        return Close(argv[2], seconds);
    return 2;
}
