// CFindPage: the page window, its children, showing and the message table.
#include "page/FindPage.h"

#include "framework/Application.h"
#include "framework/Dpi.h"
#include "framework/ResourceString.h"
#include "framework/WindowProcs.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/MessageIds.h"
#include "resources/ResourceIds.h"
#include "resources/StringIds.h"
#include "storage/ResultsFile.h"
#include "storage/Settings.h"

#include <commctrl.h>
#include <windowsx.h>

#include <ctime>

namespace {

const wchar_t kPageClass[] = L"FindPage";

void ShowPageError(UINT stringId)
{
    ::MessageBoxW(nullptr, LoadResourceString(stringId).c_str(), kProgramName, MB_OK);
}

int64_t SecondsNow()
{
    return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace

CFindPage::CFindPage(IPageHost& host, HWND parent, int pageId)
    : m_host(host), m_parent(parent), m_actionPanel(*this), m_pageId(pageId),
      m_clock(SecondsNow), m_asker(MakeReadOnlyQuestionBox()),
      m_preview({m_matchesView, m_fileView, m_lowerTabs, m_previewFinder, m_criteria, m_runMode}), m_listener(*this),
      m_previewFinder(&m_listener), m_mainFinder(&m_listener)
{
}

CFindPage::~CFindPage()
{
    // An open question box closes, and the stop settles the worker's wait
    // as a skip: waiting for the workers here never waits for the user.
    m_asker->Dismiss();
    m_mainFinder.Stop();
    m_previewFinder.Stop();
    NoteJournalOwner(false);
    // What the workers posted and nobody handled goes with the window.
    if (m_hwnd)
        ::DestroyWindow(m_hwnd);
}

bool CFindPage::RegisterPageClass()
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = CommonWindowProc;
    wc.hInstance = GetApp().GetInstance();
    wc.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kPageClass;
    return ::RegisterClassW(&wc) || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool CFindPage::CreatePageWindow(const RECT& rect, const PageData* page, std::unique_ptr<FileFindResults> results)
{
    if (!RegisterPageClass()) {
        ShowPageError(IDS_MSG_REGISTER_CLASS_FAILED);
        return false;
    }
    HWND hwnd = ::CreateWindowExW(0, kPageClass, L"FindPageWindow",
                                  WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                  rect.left, rect.top, rect.right - rect.left,
                                  rect.bottom - rect.top, m_parent, nullptr,
                                  GetApp().GetInstance(), this);
    if (!hwnd) {
        ShowPageError(IDS_MSG_CREATE_WINDOW_FAILED);
        return false;
    }
    Attach(hwnd, true);
    m_fonts = std::make_unique<CUiFonts>(WindowDpi(m_hwnd));
    m_listener.SetWindow(m_hwnd);
    m_accelerators = ::LoadAcceleratorsW(GetApp().GetInstance(), MAKEINTRESOURCEW(IDR_PAGE_ACCEL));
    ::UpdateWindow(m_hwnd);
    if (!CreateChildren(page ? &page->criteria : nullptr))
        return false;
    ApplyFonts();
    // The host's window may be on another monitor than the panels were
    // made for.
    SetDpi(m_host.Dpi() ? m_host.Dpi() : m_fonts->Dpi());
    for (int part = 0; part < 3; ++part)
        SetStatusText(part, std::wstring());
    if (page) {
        m_criteria = page->criteria;
        m_resultsPending = page->tab_id >= 1;
    }
    if (results && !results->empty())
        ShowAddedResults(std::move(results));
    else if (m_resultsPending)
        NoteStoredResults();
    Layout();
    return true;
}

bool CFindPage::CreateChildren(const SearchCriteria* criteria)
{
    if (!m_actionPanel.Create(m_hwnd) || !m_panels.Create(m_hwnd, criteria))
        return false;
    UpdateActionButtons();
    ApplyOptionRules();
    RefreshAdvancedIndicator();
    CreateResultsArea();
    CreateLowerArea();
    return true;
}

void CFindPage::CreateResultsArea()
{
    RECT client = {};
    ::GetClientRect(m_hwnd, &client);
    // One pixel below the General panel.
    CFindGeneralDialog& general = m_panels.General();
    int top = general.Top() + general.Height() + 1;
    // The lists first: above the strip in the order of siblings, so that the
    // strip never paints over them. Their place is the first layout's.
    RECT list = {4, top + 30, client.right - 6, client.bottom};
    for (FindResultKind kind : {FindResultKind::Found, FindResultKind::Skipped, FindResultKind::Error})
        GetList(kind).Create(m_hwnd, list);
    ::ShowWindow(m_foundList.GetHwnd(), SW_SHOWNA);
    RECT rect = {client.left, top, client.right, client.bottom};
    m_resultsTabs.Create(m_hwnd, IDC_RESULTS_TABS, rect);
    for (UINT label : {IDS_RESULTS_TAB_FOUND, IDS_RESULTS_TAB_SKIPPED, IDS_RESULTS_TAB_ERRORS})
        m_resultsTabs.AppendTab(LoadResourceString(label));
    m_resultsTabs.SetOnSelChange([this] { OnResultsTabChange(); });
}

void CFindPage::CreateLowerArea()
{
    // The class "RichEdit20W" lives there; once loaded it stays to the end.
    ::LoadLibraryW(L"RICHED20.DLL");
    RECT client = {};
    ::GetClientRect(m_hwnd, &client);
    RECT tabs = {};
    ::GetWindowRect(m_resultsTabs.GetHwnd(), &tabs);
    int top = m_resultsTabs.Top() + (tabs.bottom - tabs.top) + 6;
    RECT view = {4, top, client.right, client.bottom};
    m_matchesView.Create(m_hwnd, view);
    m_fileView.Create(m_hwnd, view);
    m_lowerTabs.Create(m_hwnd, IDC_LOWER_TABS, RECT{});
    m_lowerTabs.AppendTab(LoadResourceString(IDS_TAB_MATCHES));
    m_lowerTabs.AppendTab(LoadResourceString(IDS_TAB_FILE));
    m_preview.Connect();
    m_foundList.SetOnRowSelected([this](int row) {
        if (GetSelectedResultsTab() <= 0 && !m_selectAllRunning)
            m_preview.OnRowSelected(m_foundList.GetRecordAt(row));
    });
    m_foundList.SetOwnMenuItems([this] {
        return std::vector<ContextMenuItem>{{ID_EDIT_REPLACE_SELECTED, LoadResourceString(IDS_MENU_REPLACE_SELECTED),
                                             GetReplaceCommandStates().selected}};
    });
}

void CFindPage::Show(bool show)
{
    if (!show) {
        ::ShowWindow(m_hwnd, SW_HIDE);
        // The page shown next offers its own undo, or none.
        m_host.ShowUndoButton(false);
        return;
    }
    if (m_resultsPending)
        LoadStoredResults();
    ::ShowWindow(m_hwnd, SW_SHOWNORMAL);
    OnResultsTabChange();
    PushStatusTexts();
    RefreshUndoButton();
    RefreshAdvancedIndicator();
}

void CFindPage::SetAdvancedVisible(bool show)
{
    ::ShowWindow(m_panels.Advanced().GetHwnd(), show ? SW_SHOWNA : SW_HIDE);
    RefreshAdvancedIndicator();
    Layout();
}

void CFindPage::LoadStoredResults()
{
    m_resultsPending = false;
    Settings* settings = Settings::Current();
    if (!settings)
        return;
    auto stored = std::make_unique<FileFindResults>();
    if (LoadResults(settings->storage_folder, m_pageId, *stored) && !stored->empty())
        ShowAddedResults(std::move(stored));
}

// A restored page reads its results when it is first shown; until then its
// tab's picture says whether they hold found files.
void CFindPage::NoteStoredResults()
{
    Settings* settings = Settings::Current();
    m_storedFound = settings && StoredResultsHaveFound(settings->storage_folder, m_pageId);
    if (m_storedFound)
        m_host.UpdateTabImages();
}

// Results that come at once rather than from a run: a restored page's, or
// those handed to a new page. Their counts go to the status bar as a run's
// would: a blank bar would say nothing was found.
void CFindPage::ShowAddedResults(std::unique_ptr<FileFindResults> results)
{
    AddResults(std::move(results));
    UpdateResultTabs();
    UpdateStatus(false, true, false, false);
    m_host.UpdateTabImages();
}

LRESULT CFindPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT handled = 0;
    if (m_listener.HandleMessage(message, wParam, lParam, handled))
        return handled;   // the page may be gone now: nothing of it is touched
    switch (message) {
    case WM_SIZE:
        Layout();
        return 0;
    case WM_COMMAND:
        ForwardCommand(wParam, lParam);
        return 0;
    case WM_TIMER:
        OnTimer();
        return 0;
    case WM_INITMENU:
        OnInitMenu(reinterpret_cast<HMENU>(wParam));
        return 0;
    case UM_JUMP_TO_MATCH:
        m_preview.JumpToMatch();
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(GET_Y_LPARAM(lParam));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(wParam, GET_Y_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp();
        return 0;
    default:
        return IPage::WindowProc(message, wParam, lParam);
    }
}

bool CFindPage::IsCurrentPage() const
{
    return m_host.IsCurrentPage(m_pageId);
}

void CFindPage::SetStatusText(int part, const std::wstring& text)
{
    m_statusTexts.at(static_cast<size_t>(part)) = text;
    if (IsCurrentPage())
        m_host.SetStatusBarText(part, text);
}

void CFindPage::PushStatusTexts()
{
    for (int part = 0; part < 3; ++part)
        SetStatusText(part, m_statusTexts[static_cast<size_t>(part)]);
}
