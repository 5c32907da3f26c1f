#pragma once
// A program of this build, started by a test as a real process. Every wait is
// bounded; a process still running when the object goes is ended, so that a
// failed test leaves nothing behind to answer a later start.

#include <windows.h>

#include <string>

// The program of that file name in the folder of the running test program.
std::wstring ProgramBesideThisTest(const wchar_t* name);

class CStartedProgram {
public:
    static constexpr DWORD kWaitMs = 30000;

    CStartedProgram() = default;
    ~CStartedProgram();
    CStartedProgram(const CStartedProgram&) = delete;
    CStartedProgram& operator=(const CStartedProgram&) = delete;

    // Starts the program beside this test with a command-line tail (which
    // begins with a space when there is one); false when it cannot start.
    bool Start(const wchar_t* name, const std::wstring& arguments = std::wstring());
    // The moment the platform gives: the program has made its windows and
    // waits for input. Then its top-level window of that class, else null.
    HWND WaitForWindow(const wchar_t* windowClass);
    // The exit code; 99 when it had not ended within kWaitMs (it is ended then).
    DWORD WaitForExit();
    // The same, dispatching this thread's messages meanwhile: for a program
    // that sends to a window of this thread and waits for the answer.
    DWORD WaitForExitPumping();
    bool IsRunning() const;

    HANDLE Handle() const { return m_process; }
    DWORD Id() const { return m_id; }

private:
    DWORD Finish(DWORD waitMs);

    HANDLE m_process = nullptr;
    DWORD m_id = 0;
};

// Sets an environment variable for this process and the programs it starts,
// and puts the old value back at the end.
class CScopedVariable {
public:
    CScopedVariable(const wchar_t* name, const std::wstring& value);
    ~CScopedVariable();
    CScopedVariable(const CScopedVariable&) = delete;
    CScopedVariable& operator=(const CScopedVariable&) = delete;

private:
    const wchar_t* m_name;
    std::wstring m_old;
    bool m_had = false;
};
