/*
 * Runs the console program found beside the test executable and brings back its exit code and
 * output. Start quotes the arguments, gives the child temporary files as its output handles and
 * creates it; Finish waits for the end, reads the files and deletes them. A plain run is the one
 * straight after the other, while the interrupted run waits between them for an event from the
 * probe and then sends Ctrl+C through a shared console. Output goes to files rather than pipes, so
 * a child that writes a lot never stalls on a full pipe. Environment variables and the console
 * belong to the whole process, so interrupted runs must not overlap.
 */
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>

namespace {

// Any wait for a started program.
constexpr DWORD kWaitMs = 30000;

// A program beside this test program.
std::wstring ProgramPath(const wchar_t* name = L"orvanta-cli.exe")
{
    wchar_t self[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, length);
    // Keeps everything up to and including the last backslash, so the program is found whatever
    // the current folder is.
    return path.substr(0, path.rfind(L'\\') + 1) + name;
}

// Quotes one argument so that the usual Windows argument splitting gives it back unchanged.
// Backslashes are literal there unless they run up to a quote, so they are counted and written
// only once the next character is known. An empty argument becomes a pair of quotes and is not
// lost.
std::wstring Quote(const std::wstring& arg)
{
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote the run is doubled and one more escapes the quote itself: one backslash
        // and a quote become three backslashes and a quote. Before anything else the run stays as
        // it was.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

std::wstring TempName(const wchar_t* what)
{
    // The process id keeps test programs running side by side apart; the counter separates the
    // names made within one process.
    static std::atomic<int> counter{0};
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + L"orvanta_cli_" + std::to_wstring(::GetCurrentProcessId()) + L"_" +
           std::to_wstring(counter++) + what;
}

HANDLE Inheritable(const std::wstring& path, DWORD access, DWORD disposition)
{
    // TRUE marks the handle as inheritable, without which the child could not use it as a standard
    // handle.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    return ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                         disposition, FILE_ATTRIBUTE_TEMPORARY, nullptr);
}

// A file that cannot be opened reads as empty, the same as a program that wrote nothing.
std::string ReadAll(const std::wstring& path)
{
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    std::string bytes;
    if (file == INVALID_HANDLE_VALUE) return bytes;
    char buffer[8192];
    DWORD got = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    ::CloseHandle(file);
    return bytes;
}

// A started program with its output going to two files.
struct Started {
    // When ok is true these handles are open and belong to the caller until Finish closes them, so
    // each successful Start needs exactly one Finish.
    PROCESS_INFORMATION process = {};
    std::wstring out_path, err_path;
    bool ok = false;
};

// The programs of one test process keep their storage (settings, undo
// journal) in a folder of that process: the test programs run side by side,
// and two replace runs of one storage folder refuse to share its undo journal.
void UsePrivateStorage()
{
    // The static initialiser runs once per process, so every later child gets the same storage
    // folder.
    static const bool set = [] {
        const std::wstring folder = TempName(L"_storage");
        ::CreateDirectoryW(folder.c_str(), nullptr);
        return ::SetEnvironmentVariableW(L"ORVANTA_STORAGE", folder.c_str()) != FALSE;
    }();
    (void)set;
}

Started Start(const std::wstring& program, const std::vector<std::wstring>& args, DWORD flags,
              const std::wstring& folder = std::wstring())
{
    UsePrivateStorage();
    Started started;
    started.out_path = TempName(L".out");
    started.err_path = TempName(L".err");
    // A child that reads its input meets the end at once instead of waiting for a keyboard.
    HANDLE in = Inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
    HANDLE out = Inheritable(started.out_path, GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE err = Inheritable(started.err_path, GENERIC_WRITE, CREATE_ALWAYS);
    std::wstring command = Quote(program);
    for (const std::wstring& arg : args) command += L" " + Quote(arg);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    // The command line goes in a writable buffer because CreateProcessW may change it. The null
    // environment passes on this process's variables as they are at this moment, the storage
    // folder among them. The child holds its own copies of the inherited handles, so those here
    // can be closed straight away.
    started.ok = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, flags, nullptr,
                                  folder.empty() ? nullptr : folder.c_str(), &startup,
                                  &started.process) != FALSE;
    ::CloseHandle(in);
    ::CloseHandle(out);
    ::CloseHandle(err);
    return started;
}

void Finish(Started& started, CliRun& run)
{
    const bool ended = ::WaitForSingleObject(started.process.hProcess, kWaitMs) == WAIT_OBJECT_0;
    EXPECT_TRUE(ended) << "orvanta-cli did not end within " << kWaitMs / 1000 << " s";
    // Ending a process is asynchronous, hence the second wait: the exit code and the output files
    // are settled only once it has really gone.
    if (!ended) {
        ::TerminateProcess(started.process.hProcess, 99);
        ::WaitForSingleObject(started.process.hProcess, kWaitMs);
    }
    DWORD code = 0;
    ::GetExitCodeProcess(started.process.hProcess, &code);
    run.exit_code = static_cast<int>(code);
    ::CloseHandle(started.process.hThread);
    ::CloseHandle(started.process.hProcess);
    run.out = ReadAll(started.out_path);
    run.err = ReadAll(started.err_path);
    ::DeleteFileW(started.out_path.c_str());
    ::DeleteFileW(started.err_path.c_str());
}

}  // namespace

// Splits at line feeds and keeps empty lines between others. A final line feed adds no empty line:
// "a\nb\n" moves start from 0 to 2 to 4, the size, and gives two lines. A last line without one is
// still returned.
std::vector<std::string> CliRun::OutLines() const
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < out.size()) {
        size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        lines.push_back(out.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string Utf8(const std::wstring& text)
{
    const int size = static_cast<int>(text.size());
    // The first call only measures and the second writes. The length is passed explicitly, so no
    // terminator is counted; empty text gives 0 bytes and an empty string.
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(bytes > 0 ? bytes : 0, '\0');
    if (bytes > 0) ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

CliRun RunCliProgram(const std::vector<std::wstring>& args, const std::wstring& folder)
{
    CliRun run;
    Started started = Start(ProgramPath(), args, 0, folder);
    EXPECT_TRUE(started.ok) << "cannot start orvanta-cli.exe";
    // If the start failed, the exit code stays -1 and both outputs stay empty.
    if (started.ok) Finish(started, run);
    return run;
}

namespace {

// A console of this process for the moment of one signal, shared with the
// program it starts: a console signal reaches the processes of the sender's
// console. Wine sends Ctrl+C to a whole console, not Ctrl+Break to another
// console's group. This process ignores the Ctrl+C; its own standard handles
// are put back afterwards.
class CSharedConsole {
public:
    CSharedConsole()
    {
        // The handles are saved first because a new console can replace them, and the old console
        // is left because a process can be attached to only one.
        for (int i = 0; i < 3; ++i) m_std[i] = ::GetStdHandle(kStd[i]);
        ::FreeConsole();
        m_ok = ::AllocConsole() != FALSE;
    }
    ~CSharedConsole()
    {
        ::SetConsoleCtrlHandler(nullptr, FALSE);
        ::FreeConsole();
        for (int i = 0; i < 3; ++i) ::SetStdHandle(kStd[i], m_std[i]);
    }
    CSharedConsole(const CSharedConsole&) = delete;
    CSharedConsole& operator=(const CSharedConsole&) = delete;

    bool IsOk() const { return m_ok; }
    // After the program has started: it must not inherit the ignoring.
    bool SendCtrlC()
    {
        // The ignoring has to come first, since group 0 reaches every process on the console, this
        // one included.
        return ::SetConsoleCtrlHandler(nullptr, TRUE) && ::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    }

private:
    static constexpr DWORD kStd[3] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    HANDLE m_std[3] = {};
    bool m_ok = false;
};

}  // namespace

bool RunCliInterruptedInBigTxt(const std::vector<std::wstring>& args, CliRun& run)
{
    // The probe sets this event when it holds the replacement of big.txt.
    const std::wstring name = L"Local\\OrvantaTest.Replacing." + std::to_wstring(::GetCurrentProcessId());
    // Made before the program starts, so that the child attaches to it, and destroyed only on
    // return, after Finish has seen the child end.
    CSharedConsole console;
    // Created before the child, which only opens it by name. Manual reset keeps it signalled once
    // set.
    HANDLE replacing = ::CreateEventW(nullptr, TRUE, FALSE, name.c_str());
    if (!console.IsOk() || !replacing) {
        if (replacing) ::CloseHandle(replacing);
        return false;
    }
    ::SetEnvironmentVariableW(L"ORVANTA_TEST_REPLACING", name.c_str());
    Started started = Start(ProgramPath(L"orvanta-cli-probe.exe"), args, 0);
    ::SetEnvironmentVariableW(L"ORVANTA_TEST_REPLACING", nullptr);
    if (!started.ok) {
        ::CloseHandle(replacing);
        return false;
    }
    // The process handle is there so that a program that ends early wakes the wait at once instead
    // of using up the whole timeout.
    HANDLE either[2] = {replacing, started.process.hProcess};
    const DWORD woken = ::WaitForMultipleObjects(2, either, FALSE, kWaitMs);
    ::CloseHandle(replacing);
    EXPECT_EQ(WAIT_OBJECT_0, woken) << "the program never reached the second block of big.txt";
    const bool sent = woken == WAIT_OBJECT_0 && console.SendCtrlC();
    // Without a signal the child may still be held or running, so it is ended here and Finish does
    // not have to wait it out.
    if (!sent) ::TerminateProcess(started.process.hProcess, 99);
    Finish(started, run);
    // False only when the program was held but the signal could not be sent. If it never got that
    // far the expectation above has already failed, and true keeps that from passing as a platform
    // limit.
    return sent || woken != WAIT_OBJECT_0;
}
