#include "app/MainWnd.h"

#include "app/ReplaceNotice.h"
#include "app/StorageNotice.h"
#include "app/WindowPlacement.h"
#include "framework/Application.h"
#include "framework/Dpi.h"
#include "framework/ResourceString.h"
#include "framework/SelectObject.h"
#include "framework/WindowProcs.h"
#include "page/FindPage.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/MessageIds.h"
#include "resources/ResourceIds.h"
#include "resources/StringIds.h"

#include <commctrl.h>

#include <algorithm>

namespace {

CMainWnd* g_mainWnd = nullptr;

void ShowStartupError(UINT stringId)
{
    ::MessageBoxW(nullptr, LoadResourceString(stringId).c_str(), kProgramName, MB_OK);
}

}  // namespace

CMainWnd::CMainWnd()
{
    Settings::SetCurrent(&m_settings);
}

CMainWnd::~CMainWnd()
{
    m_pages.Clear();
    if (Settings::Current() == &m_settings)
        Settings::SetCurrent(nullptr);
    if (g_mainWnd == this)
        g_mainWnd = nullptr;
}

CMainWnd* CMainWnd::Current()
{
    return g_mainWnd;
}

void CMainWnd::SetCurrent(CMainWnd* mainWnd)
{
    g_mainWnd = mainWnd;
}

bool CMainWnd::RegisterWindowClass()
{
    WNDCLASSW wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = CommonWindowProc;
    wc.hInstance = GetApp().GetInstance();
    wc.hIcon = ::LoadIconW(GetApp().GetInstance(), MAKEINTRESOURCEW(IDI_APP));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszMenuName = MAKEINTRESOURCEW(IDR_MAIN_MENU);
    wc.lpszClassName = kWindowClass;
    // A main window made again in the same process finds its class there.
    return ::RegisterClassW(&wc) || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

RECT CMainWnd::InitialPlacement(SIZE screen)
{
    const RECT& stored = m_settings.window_rect;
    if (stored.left || stored.top || stored.right || stored.bottom) {
        m_advancedVisible = m_settings.advanced_visible != 0;
        // A rectangle of a larger or a removed screen comes back whole and
        // within reach, on the screen nearest to it.
        if (stored.right > stored.left && stored.bottom > stored.top)
            return ClampToWorkArea(stored, NearestWorkArea(stored));
    }
    if (!screen.cx || !screen.cy)
        screen = SIZE{::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    return FirstStartRect(screen);
}

RECT CMainWnd::FirstStartRect(SIZE screen)
{
    int height = 3 * screen.cy / 4;
    int width = static_cast<int>(height * 1.4);
    int x = screen.cx / 2 - width / 2;
    int y = screen.cy / 2 - height / 2;
    return RECT{x, y, x + width, y + height};
}

bool CMainWnd::Create(const MainWndOptions& options)
{
    m_startPath = options.startPath;
    if (!RegisterWindowClass()) {
        ShowStartupError(IDS_MSG_REGISTER_CLASS_FAILED);
        return false;
    }
    m_integration.Read();
    m_integration.RenewStaleAutostart();
    RECT place = InitialPlacement(options.screen);
    HWND hwnd = ::CreateWindowExW(0, kWindowClass, kProgramName,
                                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, place.left, place.top,
                                  place.right - place.left, place.bottom - place.top, nullptr,
                                  nullptr, GetApp().GetInstance(), this);
    if (!hwnd) {
        ShowStartupError(IDS_MSG_CREATE_WINDOW_FAILED);
        return false;
    }
    Attach(hwnd, true);
    int show = options.autorun ? SW_SHOWMINIMIZED
                               : (m_settings.maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    ::ShowWindow(hwnd, show);
    TellOfUnreadableFiles(hwnd);
    FinishInterruptedReplacements(hwnd, JournalFolderIn(m_settings.storage_folder));
    return true;
}

int CMainWnd::OnCreate()
{
    m_dpi = WindowDpi(m_hwnd);
    m_fonts = std::make_unique<CUiFonts>(m_dpi);
    CreateStatusBar();
    CreateTabStrip();
    if (!RestorePages())
        CreatePage(nullptr, nullptr, std::wstring());
    if (m_startPath) {
        PageData page;
        page.criteria.path = *m_startPath;
        page.criteria.include_subfolders = true;
        CreatePage(nullptr, &page, std::wstring());
    }
    CheckAdvancedItem();
    m_trayIcon.Add(m_hwnd);
    return 0;
}

void CMainWnd::CheckAdvancedItem()
{
    // Found by its command wherever the View menu stands in the menu bar.
    ::CheckMenuItem(::GetMenu(m_hwnd), ID_VIEW_ADVANCED,
                    MF_BYCOMMAND | (m_advancedVisible ? MF_CHECKED : MF_UNCHECKED));
}

void CMainWnd::SetStatusParts(int width)
{
    const int state = StatePartWidth();
    const int part = ScaleForDpi(kStatusPartWidth, m_dpi);
    int parts[3] = {width - state - part, width - state, -1};
    m_statusBar.SendMessage(SB_SETPARTS, 3, reinterpret_cast<LPARAM>(parts));
}

// The last part holds the run's state: as wide as its longest text, so that
// "Preview: nothing was written" is not cut to "Preview: nothing wa".
int CMainWnd::StatePartWidth() const
{
    const UINT texts[] = {IDS_STATUS_IN_PROGRESS, IDS_STATUS_FINISHED, IDS_STATUS_CANCELED, IDS_STATUS_STOPPING,
                          IDS_STATUS_PREVIEW_FINISHED};
    const int least = ScaleForDpi(kStatusPartWidth, m_dpi);
    HDC dc = ::GetDC(m_statusBar.GetHwnd());
    if (!dc)
        return least;
    int widest = 0;
    {
        HFONT font = reinterpret_cast<HFONT>(m_statusBar.SendMessage(WM_GETFONT));
        CSelectObject select(dc, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
        for (UINT id : texts) {
            const std::wstring text = LoadResourceString(id);
            SIZE extent = {};
            ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
            widest = std::max(widest, static_cast<int>(extent.cx));
        }
    }
    ::ReleaseDC(m_statusBar.GetHwnd(), dc);
    // The part's borders and the size grip.
    const int frame = 4 * SystemMetricForDpi(SM_CXEDGE, m_dpi) + SystemMetricForDpi(SM_CXVSCROLL, m_dpi);
    return std::max(least, widest + frame);
}

void CMainWnd::CreateStatusBar()
{
    // Clipping its siblings keeps the bar from painting over the Undo button.
    HWND status = ::CreateStatusWindowW(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, L"", m_hwnd, IDC_STATUS_BAR);
    m_statusBar.Attach(status, true);
    m_statusBar.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_fonts->Dialog()), FALSE);
    m_statusBar.SendMessage(WM_SIZE);
    RECT client = {};
    ::GetClientRect(m_hwnd, &client);
    SetStatusParts(client.right);
    CreateUndoButton();
}

void CMainWnd::CreateUndoButton()
{
    HWND button = ::CreateWindowExW(0, L"BUTTON", LoadResourceString(IDS_BUTTON_UNDO).c_str(),
                                    WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, m_hwnd,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_STATUS_UNDO)),
                                    GetApp().GetInstance(), nullptr);
    if (!button)
        return;
    m_undoButton.Attach(button, true);
    m_undoButton.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_fonts->Dialog()), FALSE);
    PlaceUndoButton();
}

// At the right end of the bar's first part, whose counts are short.
void CMainWnd::PlaceUndoButton()
{
    if (!m_undoButton.GetHwnd())
        return;
    RECT part = {};
    m_statusBar.SendMessage(SB_GETRECT, 0, reinterpret_cast<LPARAM>(&part));
    ::MapWindowPoints(m_statusBar.GetHwnd(), m_hwnd, reinterpret_cast<POINT*>(&part), 2);
    const int width = ScaleForDpi(kUndoButtonWidth, m_dpi);
    ::SetWindowPos(m_undoButton.GetHwnd(), HWND_TOP, part.right - width - 2, part.top + 1, width,
                   part.bottom - part.top - 2, SWP_NOACTIVATE);
}

void CMainWnd::ShowUndoButton(bool show)
{
    if (m_undoButton.GetHwnd())
        ::ShowWindow(m_undoButton.GetHwnd(), show ? SW_SHOWNA : SW_HIDE);
}

void CMainWnd::CreateTabStrip()
{
    RECT client = {};
    ::GetClientRect(m_hwnd, &client);
    HWND tabs = ::CreateWindowExW(0, WC_TABCONTROLW, L"tab1",
                                  WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 1, client.top,
                                  client.right, client.bottom, m_hwnd, nullptr,
                                  GetApp().GetInstance(), nullptr);
    m_tabs.Attach(tabs, true);
    SetTabImages();
    m_tabs.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_fonts->Dialog()), TRUE);
    m_tabs.SetDragCursor(static_cast<HCURSOR>(::LoadImageW(
        GetApp().GetInstance(), MAKEINTRESOURCEW(IDCUR_TAB_DRAG), IMAGE_CURSOR, 0, 0,
        LR_SHARED | LR_DEFAULTSIZE)));
}

LRESULT CMainWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate();
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_ENDSESSION:
        SaveState();
        // The process may end as soon as this returns: a replace run is
        // stopped here, at a file boundary, rather than cut off mid-file.
        m_pages.Clear();
        ::PostQuitMessage(0);
        return 0;
    case WM_SIZE:
        OnSize(wParam);
        return 0;
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = MinimumTrackSize();
        return 0;
    case WM_DPICHANGED:
        OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_COPYDATA:
        return OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case WM_COMMAND:
        OnCommand(wParam, lParam);
        return 0;
    case WM_INITMENU:
        OnInitMenu(reinterpret_cast<HMENU>(wParam));
        return 0;
    case WM_LBUTTONDBLCLK:
        OnDoubleClick(lParam);
        return 0;
    case UM_RESTORE_WINDOW:
        BringBack();
        return 0;
    case UM_TRAY_NOTIFY:
        OnTrayNotify(wParam, lParam);
        return 0;
    case UM_CLOSE_PAGE:
        // Posted: two quick middle clicks with two pages arrive when only
        // one is left, and the last page stays.
        if (m_pages.Count() >= 2)
            ClosePage(static_cast<int>(m_tabs.GetItemData(static_cast<int>(wParam))));
        return 0;
    default:
        return CWindow::WindowProc(message, wParam, lParam);
    }
}

void CMainWnd::OnDestroy()
{
    SaveState();
    // The pages go while their parent still exists, each through its own
    // destruction; the tab strip and the status bar follow as children of
    // this window and forget their handles at their last message.
    m_pages.Clear();
    ::PostQuitMessage(0);
}

void CMainWnd::BringBack()
{
    ::SetForegroundWindow(m_hwnd);
    ::ShowWindow(m_hwnd, SW_SHOW);
    ::ShowWindow(m_hwnd, SW_RESTORE);
}

void CMainWnd::OnSize(WPARAM sizeType)
{
    if (sizeType == SIZE_MINIMIZED) {
        // Minimized, the window leaves the taskbar; the notification-area
        // icon or a second start brings it back.
        ::ShowWindow(m_hwnd, SW_MINIMIZE);
        ::ShowWindow(m_hwnd, SW_HIDE);
        return;
    }
    Layout();
}

void CMainWnd::Layout()
{
    if (!m_tabs.GetHwnd())
        return;
    m_tabs.Resize(Width() - kTabStripMarginWidth, Height() - kTabStripMarginHeight);
    if (CFindPage* page = SelectedPage(); page && page->GetHwnd()) {
        RECT rect = PageRect();
        RECT client = {};
        ::GetClientRect(page->GetHwnd(), &client);
        int width = rect.right - rect.left;
        int height = rect.bottom - rect.top;
        page->Resize(width, height);
        // An unchanged size sends no WM_SIZE; the page lays itself out anyway.
        if (client.right == width && client.bottom == height)
            page->SendMessage(WM_SIZE, 0, 0);
    }
    m_statusBar.SendMessage(WM_SIZE);
    RECT status = {};
    ::GetWindowRect(m_statusBar.GetHwnd(), &status);
    int width = status.right - status.left;
    if (width > 0)
        SetStatusParts(width);
    PlaceUndoButton();
}

void CMainWnd::SetStatusBarText(int part, const std::wstring& text)
{
    m_statusBar.SendMessage(SB_SETTEXTW, static_cast<WPARAM>(part),
                            reinterpret_cast<LPARAM>(text.c_str()));
    // Screen readers, and the screenshot tour's driver, learn of a part's new
    // text by this event; not every status bar sends it by itself.
    ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, m_statusBar.GetHwnd(), OBJID_CLIENT, part + 1);
}

void CMainWnd::ShowTrayBalloon(const std::wstring& text)
{
    m_trayIcon.ShowBalloon(text);
}

void CMainWnd::OnTrayNotify(WPARAM iconId, LPARAM mouseMessage)
{
    TrayCommand command = m_trayIcon.OnCallback(iconId, mouseMessage);
    if (command == TrayCommand::Restore)
        BringBack();
    else if (command == TrayCommand::Exit)
        ::DestroyWindow(m_hwnd);
}

RECT CMainWnd::PageRect() const
{
    RECT rect = {};
    ::GetClientRect(m_hwnd, &rect);
    m_tabs.SendMessage(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
    RECT status = {};
    ::GetClientRect(m_statusBar.GetHwnd(), &status);
    rect.bottom -= status.bottom;
    return rect;
}
