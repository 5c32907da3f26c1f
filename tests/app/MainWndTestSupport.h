#pragma once
// Opens the main window in this process on a storage folder of the test's
// own, and pumps its messages.

#include "TestTree.h"
#include "app/MainWnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

void PumpMessages();

class MainWindowTest : public testing::Test {
protected:
    MainWindowTest() : m_storage(L"orvanta-test-mainwnd-") {}

    std::unique_ptr<CMainWnd> Open(std::optional<std::wstring> startPath = std::nullopt);
    // Opens it on settings changed as a stored settings file would change
    // them, after they are read and before the window is made.
    std::unique_ptr<CMainWnd> OpenWith(const std::function<void(Settings&)>& change);
    // Destroys the window as Exit does: the state is saved.
    void Close(CMainWnd& mainWnd);
    std::vector<std::wstring> TabTexts(CMainWnd& mainWnd);
    void Command(CMainWnd& mainWnd, UINT command);
    std::wstring SelectedText(CMainWnd& mainWnd);
    // Selects a tab as a click does: the strip's selection notifications
    // around the change.
    void ClickTab(CMainWnd& mainWnd, int index);
    std::wstring StorageFolder() const { return m_storage.Root() + L"\\Orvanta\\"; }

    CTestTree m_storage;
};
