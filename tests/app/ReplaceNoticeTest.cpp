// A replacement that orvanta-cli left unfinished when it was ended (its test
// seam ends it as a kill would) is finished, and named, when the main window
// starts on the same journal.

#include "MainWndTestSupport.h"

#include "base/UniqueHandle.h"
#include "framework/MessageBox.h"
#include "storage/StorageFile.h"

#include <windows.h>

namespace {

std::wstring CliPath()
{
    wchar_t self[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring path(self, length);
    return path.substr(0, path.rfind(L'\\') + 1) + L"orvanta-cli.exe";
}

// Runs orvanta-cli ending at the given step of its replacements; its exit code.
DWORD RunCliEndingAtStep(const std::wstring& arguments, int step)
{
    ::SetEnvironmentVariableW(L"ORVANTA_CLI_TEST_EXIT_AT_STEP", std::to_wstring(step).c_str());
    std::wstring command = L"\"" + CliPath() + L"\" " + arguments;
    STARTUPINFOW startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    const BOOL started = ::CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                                          nullptr, &startup, &process);
    ::SetEnvironmentVariableW(L"ORVANTA_CLI_TEST_EXIT_AT_STEP", nullptr);
    if (!started) return static_cast<DWORD>(-1);
    CKernelHandle thread(process.hThread);
    CKernelHandle child(process.hProcess);
    DWORD code = static_cast<DWORD>(-1);
    if (::WaitForSingleObject(child.Get(), 30000) == WAIT_OBJECT_0) ::GetExitCodeProcess(child.Get(), &code);
    return code;
}

}  // namespace

TEST_F(MainWindowTest, ReplacementLeftUnfinishedIsFinishedAndNamedAtStart)
{
    CTestTree files(L"orvanta-test-replacenotice-");
    const std::wstring path = files.Path(L"a.txt");
    ASSERT_TRUE(WriteFileAtomically(path, "needle"));
    const std::wstring journal = StorageFolder() + L"Replace journal";
    // Step 2: the temporary file is written, the swap not begun.
    ASSERT_EQ(99u, RunCliEndingAtStep(L"--text needle --replace pin --journal \"" + journal + L"\" \"" +
                                          files.Root() + L"\"",
                                      2));
    ASSERT_TRUE(TestFileExists(path + L".tmp"));
    std::vector<std::wstring> boxes;
    SetMessageBoxSeam([&](HWND, const std::wstring& text, UINT) {
        boxes.push_back(text);
        return IDOK;
    });
    auto mainWnd = Open();
    SetMessageBoxSeam(nullptr);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_NE(std::wstring::npos, boxes[0].find(path)) << "the box names the file";
    EXPECT_FALSE(TestFileExists(path + L".tmp"));
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ("needle", bytes);
    Close(*mainWnd);
}
