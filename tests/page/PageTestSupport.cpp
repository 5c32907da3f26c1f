/*
 * Drives one search page in a main window from the test's own thread, with window messages
 * standing in for the user. OpenPage comes first, because it fills m_main and hands out the page
 * that the other helpers take. RunToEnd and ClickResultsTab pump the queue before they return, so
 * a test reads the page after it has handled what was queued.
 */
#include "PageTestSupport.h"

#include "resources/ControlIds.h"

#include <commctrl.h>

int CScriptedAsker::Ask(HWND, const std::wstring& path)
{
    asked.push_back(path);
    // Without a scripted answer the file is skipped, so a run gets its reply at once.
    return answer ? answer(path) : CFinder::READ_ONLY_SKIP_THIS;
}

CFindPage& PageTest::OpenPage(const SearchCriteria& criteria)
{
    m_main = Open();
    PageData stored;
    stored.criteria = criteria;
    m_main->CreatePage(nullptr, &stored, L"Test page");
    CFindPage* page = m_main->SelectedPage();
    // Set before the pumping below, so queued page work already finds the scripted asker.
    page->SetReadOnlyAsker(m_asker);
    PumpMessages();
    return *page;
}

SearchCriteria PageTest::TreeCriteria(const std::wstring& masks,
                                                 const std::wstring& text) const
{
    SearchCriteria criteria;
    criteria.path = m_tree.Root();
    criteria.file_name = masks;
    criteria.text = text;
    criteria.include_subfolders = true;
    return criteria;
}

bool PageTest::WaitForEnd(CFindPage& page)
{
    // The run's end message writes "Finished" or "Canceled" over the
    // "In progress..." of its start.
    return PumpUntil([&] {
        return !page.IsSearchRunning() && page.GetStatusText(2) != L"In progress...";
    }, kRunBound);
}

// False when the run has not ended within kRunBound, 30 seconds.
bool PageTest::RunToEnd(CFindPage& page)
{
    page.RunDefaultAction();
    return WaitForEnd(page);
}

std::wstring PageTest::TabCaption(CFindPage& page, int index)
{
    wchar_t text[100] = {};
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 100;
    ::SendMessageW(page.GetResultsTabs(), TCM_GETITEMW, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(&item));
    return text;
}

void PageTest::ClickResultsTab(CFindPage& page, int index)
{
    HWND strip = page.GetResultsTabs();
    ::SendMessageW(strip, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    // TCM_SETCURSEL moves the selection without notifying the parent, so the TCN_SELCHANGE of a
    // real click is sent by hand.
    NMHDR header = {strip, IDC_RESULTS_TABS, static_cast<UINT>(TCN_SELCHANGE)};
    page.SendMessage(WM_NOTIFY, IDC_RESULTS_TABS, reinterpret_cast<LPARAM>(&header));
    PumpMessages();
}

std::wstring PageTest::ActionButtonText(CFindPage& page)
{
    // IDC_FIND is tried first and wins if both buttons are visible.
    for (int id : {IDC_FIND, IDC_REPLACE}) {
        HWND button = page.GetActionPanel().GetDlgItem(id);
        if (::IsWindowVisible(button)) {
            wchar_t text[50] = {};
            ::GetWindowTextW(button, text, 50);
            return text;
        }
    }
    return L"(none shown)";
}

bool PageTest::IsActionEnabled(CFindPage& page, int id)
{
    return ::IsWindowEnabled(page.GetActionPanel().GetDlgItem(id)) != FALSE;
}
