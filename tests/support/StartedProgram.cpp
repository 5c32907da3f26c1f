/*
 * Runs a program as a child process and owns its handle until a wait for its exit or the
 * destructor closes it. Both exit waits end in Finish, which clears m_process, so a later wait
 * returns 99 and IsRunning false. CScopedVariable stands apart: made before Start, it gives the
 * child its value, since a process gets its environment at creation.
 */
#include "StartedProgram.h"

#include <vector>

namespace {

struct WindowSearch {
    DWORD process;
    const wchar_t* windowClass;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM param)
{
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD process = 0;
    wchar_t name[64] = {};
    ::GetWindowThreadProcessId(hwnd, &process);
    if (process == search->process && ::GetClassNameW(hwnd, name, 64) &&
        std::wstring(name) == search->windowClass) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

std::wstring ProgramBesideThisTest(const wchar_t* name)
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring self(path, length);
    // For C:\b\t.exe the folder part is C:\b\; with no backslash, npos + 1 wraps to 0 and the name
    // stands alone.
    return self.substr(0, self.find_last_of(L'\\') + 1) + name;
}

CStartedProgram::~CStartedProgram()
{
    if (!m_process)
        return;
    if (IsRunning()) {
        ::TerminateProcess(m_process, 99);
        ::WaitForSingleObject(m_process, kWaitMs);
    }
    ::CloseHandle(m_process);
}

bool CStartedProgram::Start(const wchar_t* name, const std::wstring& arguments)
{
    // CreateProcessW finds the program in this line, so the quotes hold a path with spaces
    // together; it may also write to the buffer, which must therefore be modifiable.
    std::wstring command = L"\"" + ProgramBesideThisTest(name) + L"\"" + arguments;
    STARTUPINFOW startup = {sizeof(startup)};
    PROCESS_INFORMATION info = {};
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &info))
        return false;
    ::CloseHandle(info.hThread);
    m_process = info.hProcess;
    m_id = info.dwProcessId;
    return true;
}

HWND CStartedProgram::WaitForWindow(const wchar_t* windowClass)
{
    if (!m_process || ::WaitForInputIdle(m_process, kWaitMs) != 0)
        return nullptr;
    WindowSearch search = {m_id, windowClass, nullptr};
    ::EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

DWORD CStartedProgram::WaitForExit()
{
    return Finish(kWaitMs);
}

DWORD CStartedProgram::Finish(DWORD waitMs)
{
    if (!m_process)
        return 99;
    DWORD code = 99;
    // TerminateProcess returns before the process has gone, hence the second wait; code then stays
    // 99.
    if (::WaitForSingleObject(m_process, waitMs) == WAIT_OBJECT_0) {
        ::GetExitCodeProcess(m_process, &code);
    } else {
        ::TerminateProcess(m_process, 99);
        ::WaitForSingleObject(m_process, kWaitMs);
    }
    ::CloseHandle(m_process);
    m_process = nullptr;
    return code;
}

DWORD CStartedProgram::WaitForExitPumping()
{
    const ULONGLONG deadline = ::GetTickCount64() + kWaitMs;
    while (IsRunning()) {
        MSG msg;
        // PeekMessageW also delivers messages sent by other threads, so the child gets its answer
        // even when nothing is queued.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        const ULONGLONG now = ::GetTickCount64();
        // Checked before the unsigned subtraction below, which would wrap past the deadline.
        if (now >= deadline)
            break;
        // Wakes for the end of the process or for a message that came after the last look.
        ::MsgWaitForMultipleObjects(1, &m_process, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
    }
    return Finish(0);
}

bool CStartedProgram::IsRunning() const
{
    return m_process && ::WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT;
}

// Only the pointer to the name is kept, so that string must outlive the object.
CScopedVariable::CScopedVariable(const wchar_t* name, const std::wstring& value) : m_name(name)
{
    std::vector<wchar_t> old(32768);
    const DWORD length = ::GetEnvironmentVariableW(name, old.data(), static_cast<DWORD>(old.size()));
    // Zero means absent or empty; the destructor then removes the variable.
    m_had = length > 0 && length < old.size();
    if (m_had)
        m_old.assign(old.data(), length);
    ::SetEnvironmentVariableW(name, value.c_str());
}

CScopedVariable::~CScopedVariable()
{
    ::SetEnvironmentVariableW(m_name, m_had ? m_old.c_str() : nullptr);
}
