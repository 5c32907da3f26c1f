#pragma once
// Lines for standard output or standard error: UTF-8 when the stream is a
// file or a pipe, the console's own wide characters when it is a console.
// Buffered, so that a large result costs few writes; Flush writes out.

#include <windows.h>

#include <string>

class CConsoleOutput {
public:
    explicit CConsoleOutput(DWORD stdHandle);
    ~CConsoleOutput();
    CConsoleOutput(const CConsoleOutput&) = delete;
    CConsoleOutput& operator=(const CConsoleOutput&) = delete;

    void WriteLine(const std::wstring& line);
    // Text already in UTF-8 (an export), after what is pending; to a
    // console as its wide characters.
    void WriteUtf8(const std::string& bytes);
    void Flush();

private:
    HANDLE m_handle;
    bool m_console = false;
    std::wstring m_pending;
};
