/*
 * Collects lines in one wide-character buffer and writes them to a standard handle, choosing
 * between console and byte output once, at construction. WriteLine fills the buffer and Flush
 * empties it. WriteUtf8 flushes first, so its bytes follow the lines written earlier. The
 * destructor flushes what is left.
 */
#include "cli/ConsoleOutput.h"

namespace {

// Counted in wchar_t units and tested after a whole line is added, so the buffer can grow past it.
constexpr size_t kFlushAt = 32 * 1024;

}  // namespace

CConsoleOutput::CConsoleOutput(DWORD stdHandle) : m_handle(::GetStdHandle(stdHandle))
{
    DWORD mode = 0;
    // GetConsoleMode fails for a file or a pipe, which selects UTF-8 output.
    m_console = ::GetConsoleMode(m_handle, &mode) != FALSE;
}

CConsoleOutput::~CConsoleOutput()
{
    Flush();
}

void CConsoleOutput::WriteLine(const std::wstring& line)
{
    m_pending += line;
    m_pending += m_console ? L"\r\n" : L"\n";
    if (m_pending.size() >= kFlushAt) Flush();
}

void CConsoleOutput::Flush()
{
    // Without a usable handle the text is dropped, so the buffer does not keep growing.
    if (m_pending.empty() || m_handle == nullptr || m_handle == INVALID_HANDLE_VALUE) {
        m_pending.clear();
        return;
    }
    DWORD written = 0;
    if (m_console) {
        ::WriteConsoleW(m_handle, m_pending.data(), static_cast<DWORD>(m_pending.size()), &written, nullptr);
    } else {
        const int size = static_cast<int>(m_pending.size());
        // The first call only measures. The explicit size keeps a terminating null out of the
        // output.
        const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, m_pending.data(), size, nullptr, 0, nullptr, nullptr);
        std::string utf8(bytes > 0 ? bytes : 0, '\0');
        if (bytes > 0) ::WideCharToMultiByte(CP_UTF8, 0, m_pending.data(), size, utf8.data(), bytes, nullptr, nullptr);
        ::WriteFile(m_handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    }
    m_pending.clear();
}

void CConsoleOutput::WriteUtf8(const std::string& bytes)
{
    Flush();
    if (bytes.empty() || m_handle == nullptr || m_handle == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    if (!m_console) {
        ::WriteFile(m_handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        return;
    }
    const int size = static_cast<int>(bytes.size());
    const int chars = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(chars > 0 ? chars : 0, L'\0');
    if (chars > 0) ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, wide.data(), chars);
    ::WriteConsoleW(m_handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}
