// Real second starts: one hands its folder to a main window of this process
// and ends; two at once make one main window; a real first start removes its
// temporary folder at exit.
#include "MainWndTestSupport.h"
#include "StartedProgram.h"

#include "app/CommandLine.h"
#include "app/MainWnd.h"
#include "framework/MessageBox.h"
#include "page/FindPage.h"

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>

namespace {

int TabCount(HWND mainWindow)
{
    HWND tabs = ::FindWindowExW(mainWindow, nullptr, WC_TABCONTROLW, nullptr);
    return tabs ? static_cast<int>(::SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0)) : -1;
}

BOOL CALLBACK CountMainWindows(HWND hwnd, LPARAM param)
{
    wchar_t cls[64] = {};
    if (::GetClassNameW(hwnd, cls, 64) && std::wstring(cls) == CMainWnd::kWindowClass)
        ++*reinterpret_cast<int*>(param);
    return TRUE;
}

struct StartBox {
    std::wstring text;
    UINT type = 0;
};

// The box of a start that waits for the user in another process: its text and
// whether it stays above other windows; then OK, as a click gives it.
StartBox AnswerBoxOf(CStartedProgram& program)
{
    StartBox box;
    HWND window = program.WaitForWindow(L"#32770");
    if (!window)
        return box;
    wchar_t text[2000] = {};
    ::GetDlgItemTextW(window, 0xFFFF, text, 2000);
    box.text = text;
    if (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST)
        box.type |= MB_TOPMOST;
    ::PostMessageW(window, WM_COMMAND, IDOK, 0);
    return box;
}

}  // namespace

// What the command line asks before any window: the usage, a refused
// option, a folder that cannot be opened, each said in a box in front of
// every window; a folder that can be opened goes on to the main window.
TEST(StartAnswer, UsageRefusalsAndWarningsComeBeforeAnyWindow)
{
    CTestTree folder(L"orvanta-test-start-answer-");
    const std::wstring missing = folder.Path(L"not there");
    const std::wstring usage = UsageText();
    struct Case {
        std::wstring line;
        std::optional<int> exitCode;
        std::wstring text;          // of the one box; empty: no box
        UINT icon;
    };
    const Case cases[] = {
        {L"orvanta.exe --help", 0, usage, MB_ICONINFORMATION},
        {L"orvanta.exe /?", 0, usage, MB_ICONINFORMATION},
        {L"orvanta.exe --verbose", 2, L"Orvanta does not know the option \"--verbose\".\n\n" + usage, MB_ICONWARNING},
        {L"orvanta.exe \"" + missing + L"\"", 1, L"Path \"" + missing + L"\" does not exist", MB_ICONWARNING},
        {L"orvanta.exe \"" + folder.Root() + L";" + missing + L"\"", 1, L"Path \"" + missing + L"\" does not exist",
         MB_ICONWARNING},
        {L"orvanta.exe ::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", 1,
         L"The folder \"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}\" is not a folder of the file system, so it cannot be "
         L"searched.",
         MB_ICONWARNING},
        {L"orvanta.exe \"" + folder.Root() + L"\"", std::nullopt, L"", 0},
        {L"orvanta.exe", std::nullopt, L"", 0},
        {L"orvanta.exe -autorun", std::nullopt, L"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(c.line));
        std::vector<StartBox> boxes;
        SetMessageBoxSeam([&](HWND owner, const std::wstring& text, UINT type) {
            EXPECT_EQ(nullptr, owner);
            boxes.push_back({text, type});
            return IDOK;
        });
        StartArguments arguments = ParseCommandLine(c.line.c_str());
        EXPECT_EQ(c.exitCode, AnswerBeforeStart(arguments));
        SetMessageBoxSeam(nullptr);
        if (c.text.empty()) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(c.text, boxes[0].text);
        EXPECT_EQ(c.icon, boxes[0].type & MB_ICONMASK);
        // In front: also of a running main window that has the foreground.
        EXPECT_EQ(UINT(MB_SYSTEMMODAL | MB_SETFOREGROUND), boxes[0].type & (MB_SYSTEMMODAL | MB_SETFOREGROUND));
    }
}

TEST(StartAnswer, AShellNameGoesOnAsItsFolder)
{
    wchar_t documents[MAX_PATH] = {};
    ASSERT_EQ(S_OK, ::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents));
    ::CreateDirectoryW(documents, nullptr);
    StartArguments arguments = ParseCommandLine(L"orvanta.exe ::{450D8FBA-AD25-11D0-98A8-0800361B1103}");
    EXPECT_EQ(std::nullopt, AnswerBeforeStart(arguments));
    EXPECT_EQ(std::optional<std::wstring>(documents), arguments.path);
}

// The real program: the usage in a box that stays in front, and no main
// window; an unknown option the same with its own exit code.
TEST(FirstStart, HelpAndAnUnknownOptionAnswerInABoxAndEnd)
{
    CTestTree storage(L"orvanta-test-startup-usage-");
    CScopedVariable storageVariable(L"ORVANTA_STORAGE", storage.Root());
    struct Case { const wchar_t* arguments; const wchar_t* begins; DWORD exitCode; };
    const Case cases[] = {
        {L" --help", L"Usage: orvanta.exe [folder | -autorun | /? | --help]", 0},
        {L" -x", L"Orvanta does not know the option \"-x\".", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(std::wstring(c.arguments)));
        CStartedProgram program;
        ASSERT_TRUE(program.Start(L"orvanta.exe", c.arguments));
        StartBox box = AnswerBoxOf(program);
        EXPECT_EQ(0u, box.text.find(c.begins)) << testing::PrintToString(box.text);
        EXPECT_EQ(UINT(MB_TOPMOST), box.type);
        EXPECT_EQ(c.exitCode, program.WaitForExit());
        EXPECT_FALSE(TestFileExists(storage.Root() + L"\\Orvanta\\tabs.xml")) << "a main window ran";
    }
}

// The running instance is a main window of this process: what the second
// start sends is handled here, and what it posts is in this queue by the
// time it has ended.
TEST_F(MainWindowTest, SecondStartHandsOverItsFolderAndBringsTheWindowBack)
{
    CScopedVariable storageVariable(L"ORVANTA_STORAGE", m_storage.Root());
    auto mainWnd = Open();
    ASSERT_EQ(1u, mainWnd->PageCount());

    CStartedProgram withFolder;
    ASSERT_TRUE(withFolder.Start(L"orvanta.exe", L" \"" + m_storage.Root() + L"\""));
    EXPECT_EQ(0u, withFolder.WaitForExitPumping());
    PumpMessages();
    ASSERT_EQ(2u, mainWnd->PageCount());
    SearchCriteria criteria;
    mainWnd->SelectedPage()->CollectCriteria(criteria);
    EXPECT_EQ(m_storage.Root(), criteria.path);

    ::ShowWindow(mainWnd->GetHwnd(), SW_MINIMIZE);
    PumpMessages();
    EXPECT_FALSE(::IsWindowVisible(mainWnd->GetHwnd()));
    CStartedProgram withoutFolder;
    ASSERT_TRUE(withoutFolder.Start(L"orvanta.exe"));
    EXPECT_EQ(0u, withoutFolder.WaitForExitPumping());
    PumpMessages();
    EXPECT_EQ(2u, mainWnd->PageCount());  // only brought back
    EXPECT_TRUE(::IsWindowVisible(mainWnd->GetHwnd()));
    EXPECT_FALSE(::IsIconic(mainWnd->GetHwnd()));
    Close(*mainWnd);
}

// A second start for a virtual folder warns in front of the running main
// window and opens no page in it.
TEST_F(MainWindowTest, SecondStartForAVirtualFolderWarnsInFrontAndOpensNothing)
{
    CScopedVariable storageVariable(L"ORVANTA_STORAGE", m_storage.Root());
    auto mainWnd = Open();
    ::SetForegroundWindow(mainWnd->GetHwnd());
    CStartedProgram second;
    ASSERT_TRUE(second.Start(L"orvanta.exe", L" ::{21EC2020-3AEA-1069-A2DD-08002B30309D}"));
    StartBox box = AnswerBoxOf(second);
    EXPECT_NE(std::wstring::npos, box.text.find(L"is not a folder of the file system")) << testing::PrintToString(box.text);
    EXPECT_EQ(UINT(MB_TOPMOST), box.type);
    EXPECT_EQ(1u, second.WaitForExitPumping());
    PumpMessages();
    EXPECT_EQ(1u, mainWnd->PageCount());
    Close(*mainWnd);
}

TEST(FirstStart, TheTemporaryFolderIsThereWhileItRunsAndGoesAtExit)
{
    CTestTree storage(L"orvanta-test-startup-storage-");
    CTestTree temp(L"orvanta-test-startup-temp-");
    // The started program inherits these; this process gets its own back.
    CScopedVariable storageVariable(L"ORVANTA_STORAGE", storage.Root());
    CScopedVariable tmpVariable(L"TMP", temp.Root() + L"\\");
    CScopedVariable tempVariable(L"TEMP", temp.Root() + L"\\");

    CStartedProgram first;
    ASSERT_TRUE(first.Start(L"orvanta.exe")) << "cannot start orvanta.exe";
    HWND mainWindow = first.WaitForWindow(CMainWnd::kWindowClass);
    ASSERT_NE(nullptr, mainWindow) << "no main window once the program waited for input";
    EXPECT_EQ(1, TabCount(mainWindow));
    const std::wstring tempFolder = temp.Root() + L"\\Orvanta";
    EXPECT_TRUE(TestFileExists(tempFolder));
    HANDLE leftover = ::CreateFileW((tempFolder + L"\\leftover.txt").c_str(), GENERIC_WRITE, 0,
                                    nullptr, CREATE_ALWAYS, 0, nullptr);
    ::CloseHandle(leftover);

    ::PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, first.WaitForExit());
    EXPECT_FALSE(TestFileExists(tempFolder));
    EXPECT_TRUE(TestFileExists(storage.Root() + L"\\Orvanta\\tabs.xml"));
}

TEST(SecondStart, TwoStartsAtOnceMakeOneMainWindow)
{
    CTestTree storage(L"orvanta-test-startup-race-");
    CScopedVariable storageVariable(L"ORVANTA_STORAGE", storage.Root());
    CStartedProgram starts[2];
    ASSERT_TRUE(starts[0].Start(L"orvanta.exe"));
    ASSERT_TRUE(starts[1].Start(L"orvanta.exe"));
    HANDLE handles[2] = {starts[0].Handle(), starts[1].Handle()};
    DWORD ended = ::WaitForMultipleObjects(2, handles, FALSE, CStartedProgram::kWaitMs) - WAIT_OBJECT_0;
    ASSERT_LT(ended, 2u) << "neither start handed over";
    CStartedProgram& survivor = starts[1 - ended];
    EXPECT_EQ(0u, starts[ended].WaitForExit());
    HWND mainWindow = survivor.WaitForWindow(CMainWnd::kWindowClass);
    ASSERT_NE(nullptr, mainWindow);
    int count = 0;
    ::EnumWindows(CountMainWindows, reinterpret_cast<LPARAM>(&count));
    EXPECT_EQ(1, count);
    ::PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, survivor.WaitForExit());
}
