// Two real processes: the second start hands its folder to the first one's
// main window and ends; the first one removes its temporary folder at exit.
#include "TestFolder.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring ProgramBesideThisTest()
{
    wchar_t path[MAX_PATH] = {};
    DWORD n = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path, n);
    return dir.substr(0, dir.find_last_of(L'\\') + 1) + L"orvanta.exe";
}

// A started program; one still running when a test ends (a failed
// assertion) is ended, so that it cannot answer later starts.
struct Process {
    HANDLE handle = nullptr;
    DWORD id = 0;

    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process()
    {
        if (!handle)
            return;
        if (::WaitForSingleObject(handle, 0) != WAIT_OBJECT_0) {
            ::TerminateProcess(handle, 99);
            ::WaitForSingleObject(handle, 10000);
        }
        ::CloseHandle(handle);
    }
};

void Start(Process& process, const std::wstring& arguments)
{
    std::wstring command = L"\"" + ProgramBesideThisTest() + L"\"" + arguments;
    STARTUPINFOW startup = {sizeof(startup)};
    PROCESS_INFORMATION info = {};
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &info))
        return;
    ::CloseHandle(info.hThread);
    process.handle = info.hProcess;
    process.id = info.dwProcessId;
}

// The exit code, or 99 when the process did not end within 30 seconds.
DWORD WaitForExit(Process& process)
{
    DWORD code = 99;
    if (::WaitForSingleObject(process.handle, 30000) == WAIT_OBJECT_0)
        ::GetExitCodeProcess(process.handle, &code);
    else
        ::TerminateProcess(process.handle, 99);
    ::CloseHandle(process.handle);
    process.handle = nullptr;
    return code;
}

struct Search {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK MatchMainWindow(HWND hwnd, LPARAM param)
{
    auto* search = reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    wchar_t cls[64] = {};
    ::GetWindowThreadProcessId(hwnd, &pid);
    if (pid == search->pid && ::GetClassNameW(hwnd, cls, 64) &&
        std::wstring(cls) == L"OrvantaWindowClass") {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForMainWindow(const Process& process)
{
    Search search = {process.id, nullptr};
    for (int i = 0; i < 300 && !search.found; ++i) {
        if (::WaitForSingleObject(process.handle, 100) == WAIT_OBJECT_0)
            break;
        ::EnumWindows(MatchMainWindow, reinterpret_cast<LPARAM>(&search));
    }
    return search.found;
}

int TabCount(HWND mainWindow)
{
    HWND tabs = ::FindWindowExW(mainWindow, nullptr, WC_TABCONTROLW, nullptr);
    return tabs ? static_cast<int>(::SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0)) : -1;
}

// Lets the first process handle what the second one posted.
void WaitUntilIdle(const Process& process)
{
    DWORD_PTR ignored = 0;
    HWND hwnd = WaitForMainWindow(process);
    ::SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_BLOCK, 10000, &ignored);
}

class CScopedVariable {
public:
    CScopedVariable(const wchar_t* name, const std::wstring& value) : m_name(name)
    {
        wchar_t old[32768];
        DWORD length = ::GetEnvironmentVariableW(name, old, 32768);
        m_had = length > 0 && length < 32768;
        if (m_had)
            m_old.assign(old, length);
        ::SetEnvironmentVariableW(name, value.c_str());
    }
    ~CScopedVariable() { ::SetEnvironmentVariableW(m_name, m_had ? m_old.c_str() : nullptr); }
    CScopedVariable(const CScopedVariable&) = delete;
    CScopedVariable& operator=(const CScopedVariable&) = delete;

private:
    const wchar_t* m_name;
    std::wstring m_old;
    bool m_had = false;
};

}  // namespace

TEST(SecondStart, HandsOverAndTheTemporaryFolderGoesAtExit)
{
    CTestFolder storage(L"startup-storage");
    CTestFolder temp(L"startup-temp");
    // The started programs inherit these; this process gets its own back.
    CScopedVariable storageVariable(L"ORVANTA_STORAGE", storage.Path());
    CScopedVariable tmpVariable(L"TMP", temp.Path() + L"\\");
    CScopedVariable tempVariable(L"TEMP", temp.Path() + L"\\");

    Process first;
    Start(first, L"");
    ASSERT_NE(nullptr, first.handle) << "cannot start orvanta.exe";
    HWND mainWindow = WaitForMainWindow(first);
    ASSERT_NE(nullptr, mainWindow);
    EXPECT_EQ(1, TabCount(mainWindow));
    const std::wstring tempFolder = temp.Path() + L"\\Orvanta";
    EXPECT_TRUE(PathExists(tempFolder));
    HANDLE leftover = ::CreateFileW((tempFolder + L"\\leftover.txt").c_str(), GENERIC_WRITE, 0,
                                    nullptr, CREATE_ALWAYS, 0, nullptr);
    ::CloseHandle(leftover);

    Process withFolder;
    Start(withFolder, L" \"" + storage.Path() + L"\"");
    EXPECT_EQ(0u, WaitForExit(withFolder));
    WaitUntilIdle(first);
    EXPECT_EQ(2, TabCount(mainWindow));

    ::ShowWindow(mainWindow, SW_MINIMIZE);
    WaitUntilIdle(first);
    EXPECT_FALSE(::IsWindowVisible(mainWindow));
    Process withoutFolder;
    Start(withoutFolder, L"");
    EXPECT_EQ(0u, WaitForExit(withoutFolder));
    WaitUntilIdle(first);
    EXPECT_EQ(2, TabCount(mainWindow));  // only brought back
    EXPECT_TRUE(::IsWindowVisible(mainWindow));
    EXPECT_FALSE(::IsIconic(mainWindow));

    ::PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, WaitForExit(first));
    EXPECT_FALSE(PathExists(tempFolder));
    EXPECT_TRUE(PathExists(storage.Path() + L"\\Orvanta\\tabs.xml"));
}

namespace {

BOOL CALLBACK CountMainWindows(HWND hwnd, LPARAM param)
{
    wchar_t cls[64] = {};
    if (::GetClassNameW(hwnd, cls, 64) && std::wstring(cls) == L"OrvantaWindowClass")
        ++*reinterpret_cast<int*>(param);
    return TRUE;
}

}  // namespace

TEST(SecondStart, TwoStartsAtOnceMakeOneMainWindow)
{
    CTestFolder storage(L"startup-race");
    CScopedVariable storageVariable(L"ORVANTA_STORAGE", storage.Path());
    Process starts[2];
    Start(starts[0], L"");
    Start(starts[1], L"");
    ASSERT_NE(nullptr, starts[0].handle);
    ASSERT_NE(nullptr, starts[1].handle);
    HANDLE handles[2] = {starts[0].handle, starts[1].handle};
    DWORD ended = ::WaitForMultipleObjects(2, handles, FALSE, 30000) - WAIT_OBJECT_0;
    ASSERT_LT(ended, 2u) << "neither start handed over";
    Process& survivor = starts[1 - ended];
    EXPECT_EQ(0u, WaitForExit(starts[ended]));
    HWND mainWindow = WaitForMainWindow(survivor);
    ASSERT_NE(nullptr, mainWindow);
    int count = 0;
    ::EnumWindows(CountMainWindows, reinterpret_cast<LPARAM>(&count));
    EXPECT_EQ(1, count);
    ::PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, WaitForExit(survivor));
}
