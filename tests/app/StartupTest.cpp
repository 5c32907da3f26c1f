// Real second starts: one hands its folder to a main window of this process
// and ends; two at once make one main window; a real first start removes its
// temporary folder at exit.
#include "MainWndTestSupport.h"
#include "StartedProgram.h"

#include "app/MainWnd.h"
#include "page/FindPage.h"

#include <windows.h>
#include <commctrl.h>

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

}  // namespace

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
    CFinder::FileFindParamsIn criteria;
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
