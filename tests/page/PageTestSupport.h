#pragma once
// A main window with one search page on criteria of the test's, and the
// page's messages pumped until the page has reached a state.

#include "MainWndTestSupport.h"
#include "PageTestWindow.h"
#include "TestTree.h"
#include "framework/Application.h"
#include "page/FindPage.h"
#include "page/ReadOnlyQuestionBox.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// How long a run of the tests' small trees may take, on a busy machine.
const DWORD kRunBound = 30000;

// Answers the read-only question as the test says, and counts.
class CScriptedAsker : public IReadOnlyAsker {
public:
    int Ask(HWND owner, const std::wstring& path) override;
    void Dismiss() override { ++dismissals; }

    std::function<int(const std::wstring& path)> answer;
    std::vector<std::wstring> asked;
    int dismissals = 0;
};

// A shell for a page's lists: every operation succeeds and changes nothing.
class CInertShell : public IResultShell {
public:
    bool Open(HWND, const std::wstring&) override { return true; }
    DeleteResult Delete(HWND, const std::vector<std::wstring>& paths, DeleteMode) override
    {
        DeleteResult result;
        result.removed.assign(paths.size(), false);
        return result;
    }
    bool CutToClipboard(HWND, const std::vector<std::wstring>&) override { return true; }
    bool CopyToClipboard(HWND, const std::vector<std::wstring>&) override { return true; }
    bool DragOut(HWND, const std::vector<std::wstring>&) override { return true; }
    ContextMenuResult ShowContextMenu(HWND, const std::vector<std::wstring>&, POINT) override { return {}; }
    void Beep() override {}
};

class PageTest : public MainWindowTest {
protected:
    // The main window, and a new page on criteria (selected, shown).
    CFindPage& OpenPage(const SearchCriteria& criteria);
    // Criteria for the tree: its root, every subfolder, the masks, a text.
    SearchCriteria TreeCriteria(const std::wstring& masks, const std::wstring& text) const;
    // Runs the default action (the Enter key) and waits for the run's end.
    bool RunToEnd(CFindPage& page);
    bool WaitForEnd(CFindPage& page);
    std::wstring TabCaption(CFindPage& page, int index);
    // Selects a results tab as a click does: the strip's selection change.
    void ClickResultsTab(CFindPage& page, int index);
    // The button 1005 or 1007 shown and its text, as "Find", "Cancel"...
    std::wstring ActionButtonText(CFindPage& page);
    bool IsActionEnabled(CFindPage& page, int id);

    CTestTree m_tree;
    std::unique_ptr<CMainWnd> m_main;
    std::shared_ptr<CScriptedAsker> m_asker = std::make_shared<CScriptedAsker>();
};
