/*
 * Builds main windows on the fixture's storage folder and drives them from the test's own thread.
 * An opening prepares the storage, creates the window and then empties the message queue, so a
 * test sees the state after posted work has run. Closing, commands and tab clicks end with the
 * same pumping.
 */
#include "MainWndTestSupport.h"

#include "app/Startup.h"

#include <commctrl.h>

void PumpMessages()
{
    MSG msg;
    // Returns once the queue is empty instead of waiting, so a message posted later needs another
    // call.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

std::unique_ptr<CMainWnd> MainWindowTest::Open(std::optional<std::wstring> startPath)
{
    auto mainWnd = std::make_unique<CMainWnd>();
    MainWndOptions options;
    options.screen = SIZE{1280, 1024};
    options.startPath = std::move(startPath);
    // A fatal ASSERT needs a void function, so a failure here is recorded and the window object
    // still returned.
    EXPECT_TRUE(PrepareStorage(mainWnd->GetSettings(), m_storage.Root()));
    EXPECT_TRUE(mainWnd->Create(options));
    PumpMessages();
    return mainWnd;
}

std::unique_ptr<CMainWnd> MainWindowTest::OpenWith(const std::function<void(Settings&)>& change)
{
    auto mainWnd = std::make_unique<CMainWnd>();
    MainWndOptions options;
    options.screen = SIZE{1280, 1024};
    EXPECT_TRUE(PrepareStorage(mainWnd->GetSettings(), m_storage.Root()));
    change(mainWnd->GetSettings());
    EXPECT_TRUE(mainWnd->Create(options));
    PumpMessages();
    return mainWnd;
}

void MainWindowTest::Close(CMainWnd& mainWnd)
{
    ::DestroyWindow(mainWnd.GetHwnd());
    PumpMessages();
}

std::vector<std::wstring> MainWindowTest::TabTexts(CMainWnd& mainWnd)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < mainWnd.GetTabs().GetItemCount(); ++i)
        texts.push_back(mainWnd.GetTabs().GetItemText(i));
    return texts;
}

void MainWindowTest::Command(CMainWnd& mainWnd, UINT command)
{
    mainWnd.SendMessage(WM_COMMAND, command, 0);
    PumpMessages();
}

std::wstring MainWindowTest::SelectedText(CMainWnd& mainWnd)
{
    return mainWnd.GetTabs().GetItemText(mainWnd.GetTabs().GetCurSel());
}

void MainWindowTest::ClickTab(CMainWnd& mainWnd, int index)
{
    CTabControl& tabs = mainWnd.GetTabs();
    NMHDR header = {tabs.GetHwnd(), 0, static_cast<UINT>(TCN_SELCHANGING)};
    // SetCurSel sends no selection notifications itself, hence the two sent by hand; the answer to
    // this first one is ignored, so it cannot stop the change.
    mainWnd.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
    tabs.SetCurSel(index);
    header.code = static_cast<UINT>(TCN_SELCHANGE);
    mainWnd.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
    PumpMessages();
}
