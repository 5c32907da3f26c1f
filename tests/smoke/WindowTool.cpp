// orvanta_wintool: drives a running orvanta.exe from outside, as a user's keys
// and clicks would, for scripts/run and scripts/screens. One command a call:
//   wait CLASS SECONDS        exit 0 once a visible window of CLASS exists
//   close CLASS SECONDS       posts WM_CLOSE to it and waits for its process to end
//   command ID                a menu or accelerator command to the main window
//   click ID                  clicks the visible control ID of the shown page
//   text ID TEXT              sets the text of the visible control ID of the shown page
//   panel-command ID COMMAND  posts WM_COMMAND COMMAND to the dialog that holds the
//                             visible control ID (an edit box's embedded button)
//   key VK                    a key press (decimal virtual-key code) in the focused window
//   results-tab INDEX         clicks a tab of the shown page's results tab strip
//   page-tab INDEX            clicks a tab of the main window's tab strip (its page is shown)
//   pages COUNT               new pages (the New Page command), or closes the last ones
//                             (the strip's close request), until there are COUNT
//   match-line LINE           double-clicks line LINE (from 0) of the shown page's matches view
//   status PART TEXT SECONDS  waits until status bar part PART begins with TEXT
//   answer TEXT SECONDS       waits for a message box of the program and clicks its button TEXT
//   dialog-click ID           clicks control ID of the program's topmost dialog box
//   dialog-text ID TEXT       sets the text of control ID of that dialog box
//   advanced-shown            shows the Advanced panel (View > Advanced) unless it is shown
//   dialog-tab ID INDEX       clicks tab INDEX of the tab strip ID in that dialog box
//   tray-menu                 opens the notification-area icon's menu over the main window
//   list-header INDEX         clicks header item INDEX of the shown results list
//   list-select ROW [ROW]...  clicks the first row, then Ctrl+clicks the others
//   list-menu                 the context-menu key in the shown results list
//   settle                    waits until the program has handled what it was sent
//   settle-class CLASS        the same for the program of a window of CLASS (the help viewer)
//   press CLASS ID SECONDS    waits for a visible window of CLASS with a visible button ID (the
//                             setup program's pages, its message boxes) and clicks the button
//   wait-button CLASS ID SECONDS  the same wait, without the click
//   rect                      prints the main window's frame as WxH+X+Y
//   place ID                  prints "X Y W H" of the visible control ID of the shown page
//   tab-place INDEX           prints "X Y W H" of a tab of the main tab strip (1: scrolled away)
//   class-place CLASS         prints "X Y W H" of the first visible window of CLASS in the main window
//   focus ID SECONDS          waits until the keyboard focus is on control ID
//   menu-below ID SECONDS     waits for a pop-up menu and checks it opened just below control ID
//   tip TEXT SECONDS          waits until a tooltip of the program shows TEXT (its beginning)
//   size WIDTH HEIGHT         sizes the main window's frame (restored first; it keeps
//                             its smallest size, as a drag of its border would)
// A command that posts returns once the program has taken what it posted;
// the waits wake on the program's window events, never on a clock.
// Exit codes: 0 done, 1 the window or state did not appear in time, 2 usage.
#include "WindowToolPlaces.h"
#include "WindowToolTargets.h"
#include "WindowToolWaits.h"

#include "base/UniqueHandle.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/MessageIds.h"

#include <windows.h>

#include <commctrl.h>

#include <cwchar>
#include <string>

namespace {

const wchar_t kMainClass[] = L"OrvantaWindowClass";

// Windows made, destroyed, shown and hidden (Wine reports the first only:
// see ShownOnceIdle).
constexpr DWORD kFirstWindowEvent = EVENT_OBJECT_CREATE;
constexpr DWORD kLastWindowEvent = EVENT_OBJECT_HIDE;
constexpr DWORD kRoundTripMs = 5000;

DWORD ProcessOf(HWND hwnd)
{
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    return pid;
}

int Wait(const wchar_t* cls, int seconds)
{
    // The program may not run yet: the events of every process wake it.
    const std::wstring state = std::wstring(L"a visible window of class ") + cls;
    const StateWait wait = {state.c_str(), 0, kFirstWindowEvent, kLastWindowEvent, seconds};
    auto shown = [cls] {
        if (HWND made = ::FindWindowW(cls, nullptr))
            ShownOnceIdle(made, kRoundTripMs);
        return FindVisibleTopLevel(cls) != nullptr;
    };
    return WaitForState(wait, shown) ? 0 : 1;
}

int PostOne(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

int Press(const wchar_t* cls, int id, int seconds, bool click)
{
    const std::wstring state = L"button " + std::to_wstring(id) + L" in a visible window of class " + cls;
    const StateWait wait = {state.c_str(), 0, kFirstWindowEvent, kLastWindowEvent, seconds};
    HWND button = nullptr;
    auto shown = [&] {
        // Top first: a message box before the window that owns it. Wine
        // reports a window's creation only: one made hidden is waited for.
        for (HWND window = nullptr; (window = ::FindWindowExW(nullptr, window, cls, nullptr)) != nullptr;) {
            if (!::IsWindowVisible(window) && ::GetDlgItem(window, id))
                ShownOnceIdle(window, kRoundTripMs);
            HWND item = ::IsWindowVisible(window) ? ::GetDlgItem(window, id) : nullptr;
            if (item && ::IsWindowVisible(item)) {
                button = item;
                return true;
            }
        }
        return false;
    };
    if (!WaitForState(wait, shown))
        return 1;
    return click ? PostOne(button, BM_CLICK, 0, 0) : 0;
}

int Close(const wchar_t* cls, int seconds)
{
    HWND hwnd = ::FindWindowW(cls, nullptr);
    if (!hwnd)
        return 1;
    CKernelHandle process(
        ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, ProcessOf(hwnd)));
    ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
    if (!process.IsValid())
        return 0;
    DWORD code = 1;
    bool ended = ::WaitForSingleObject(process.Get(), static_cast<DWORD>(seconds) * 1000) == WAIT_OBJECT_0;
    if (ended)
        ::GetExitCodeProcess(process.Get(), &code);
    else
        std::fwprintf(stderr, L"orvanta_wintool: the program did not end within %d seconds\n", seconds);
    return ended ? static_cast<int>(code) : 2;
}

// Returns once the window's thread has taken the messages just posted to it.
int Taken(HWND window, int posted)
{
    if (WaitUntilTaken(window, posted, kRoundTripMs))
        return 0;
    std::fwprintf(stderr, L"orvanta_wintool: the program did not take what was posted within %lu ms\n",
                  kRoundTripMs);
    return 1;
}

int PostOne(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return window && ::PostMessageW(window, message, wParam, lParam) ? Taken(window, 1) : 1;
}

// A press and a release at the point, in the window's client coordinates.
void PostClick(HWND window, LPARAM at, WPARAM keys = 0)
{
    ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
    ::PostMessageW(window, WM_LBUTTONUP, keys, at);
}

int Command(HWND main, int id)
{
    return PostOne(main, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

int MakePages(HWND main, int count)
{
    HWND strip = ::FindWindowExW(main, nullptr, WC_TABCONTROLW, nullptr);
    constexpr int kMostPages = 50;
    for (int made = 0; strip && made < kMostPages; ++made) {
        DWORD_PTR tabs = 0;
        if (!::SendMessageTimeoutW(strip, TCM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, kRoundTripMs, &tabs))
            return 1;
        if (static_cast<int>(tabs) == count)
            return 0;
        bool more = static_cast<int>(tabs) < count;
        int posted = more ? Command(main, ID_PAGES_NEW)
                          : PostOne(main, UM_CLOSE_PAGE, static_cast<WPARAM>(tabs - 1), 0);
        if (posted != 0)
            return 1;
    }
    return 1;
}

int Click(HWND main, int id)
{
    return PostOne(FindPageControl(main, id), BM_CLICK, 0, 0);
}

int SetControlText(HWND main, int id, const wchar_t* text)
{
    HWND control = FindPageControl(main, id);
    if (!control)
        return 1;
    DWORD_PTR ignored = 0;
    return ::SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text),
                                 SMTO_NORMAL, 5000, &ignored) ? 0 : 1;
}

int PanelCommand(HWND main, int id, int command)
{
    HWND control = FindPageControl(main, id);
    if (!control)
        return 1;
    return PostOne(::GetParent(control), WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

int Key(HWND main, UINT vk)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(main, nullptr), &info) || !info.hwndFocus)
        return 1;
    UINT scan = ::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    ::PostMessageW(info.hwndFocus, WM_KEYDOWN, vk, 1 | (scan << 16));
    ::PostMessageW(info.hwndFocus, WM_KEYUP, vk, 1 | (scan << 16) | 0xC0000000u);
    return Taken(info.hwndFocus, 2);
}

int ClickTab(HWND strip, int index);

int ClickResultsTab(HWND main, int index)
{
    return ClickTab(FindResultsTabStrip(main), index);
}

int ClickDialogControl(HWND main, int id)
{
    return PostOne(FindDialogControl(main, id), BM_CLICK, 0, 0);
}

int SetDialogText(HWND main, int id, const wchar_t* text)
{
    HWND control = FindDialogControl(main, id);
    DWORD_PTR ignored = 0;
    return control && ::SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                                            5000, &ignored)
               ? 0
               : 1;
}

// View > Advanced switches the panel on every page: only when the shown
// page's panel is hidden.
int ShowAdvanced(HWND main)
{
    if (FindPageControl(main, IDC_SIZE_CHECK))
        return 0;
    return Command(main, ID_VIEW_ADVANCED);
}

int ClickTab(HWND strip, int index)
{
    RECT item = {};
    if (!strip || !RemoteTabItemRect(strip, index, item))
        return 1;
    LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    PostClick(strip, at);
    return Taken(strip, 2);
}

int ClickListHeader(HWND main, int index)
{
    HWND list = FindShownList(main);
    DWORD_PTR header = 0;
    RECT item = {};
    if (!list || !::SendMessageTimeoutW(list, LVM_GETHEADER, 0, 0, SMTO_NORMAL, 2000, &header) || !header ||
        !RemoteHeaderItemRect(reinterpret_cast<HWND>(header), index, item))
        return 1;
    LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    PostClick(reinterpret_cast<HWND>(header), at);
    return Taken(reinterpret_cast<HWND>(header), 2);
}

int SelectListRows(HWND main, int count, wchar_t** rows)
{
    HWND list = FindShownList(main);
    if (!list)
        return 1;
    for (int i = 0; i < count; ++i) {
        RECT row = {};
        if (!RemoteListRowRect(list, _wtoi(rows[i]), row))
            return 1;
        const WPARAM keys = i == 0 ? 0 : MK_CONTROL;
        LPARAM at = MAKELPARAM(row.left + 4, (row.top + row.bottom) / 2);
        PostClick(list, at, keys);
    }
    return Taken(list, 2 * count);
}

// As the menu key gives it: no point, the menu opens by the selection.
int OpenListMenu(HWND main)
{
    HWND list = FindShownList(main);
    return PostOne(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), -1);
}

int DoubleClickMatchLine(HWND main, int line)
{
    HWND view = FindPageChildOfClass(main, L"RichEdit20W");
    if (!view)
        return 1;
    DWORD_PTR first = 0;
    DWORD_PTR place = 0;
    // Rich edit 2.0 answers EM_POSFROMCHAR with the point packed when
    // wParam is a character index.
    if (!::SendMessageTimeoutW(view, EM_LINEINDEX, static_cast<WPARAM>(line), 0, SMTO_NORMAL, 2000, &first) ||
        static_cast<LONG_PTR>(first) < 0 ||
        !::SendMessageTimeoutW(view, EM_POSFROMCHAR, first, 0, SMTO_NORMAL, 2000, &place))
        return 1;
    LPARAM at = MAKELPARAM(LOWORD(place) + 3, HIWORD(place) + 3);
    PostClick(view, at);
    ::PostMessageW(view, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    ::PostMessageW(view, WM_LBUTTONUP, 0, at);
    return Taken(view, 4);
}

// The icon's right press as the shell reports it; the menu opens at the
// cursor, put first in the main window so that the picture holds the menu.
int OpenTrayMenu(HWND main)
{
    RECT rect = {};
    ::GetWindowRect(main, &rect);
    ::SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    return PostOne(main, WM_USER + 10, 1, WM_RBUTTONDOWN);
}

// The program announces each new text of a part as a name change of the bar.
int WaitForStatus(HWND main, int part, const std::wstring& text, int seconds)
{
    HWND bar = ::GetDlgItem(main, IDC_STATUS_BAR);
    if (!bar)
        return 1;
    const std::wstring state =
        L"status part " + std::to_wstring(part) + L" beginning with \"" + text + L"\"";
    const StateWait wait = {state.c_str(), ProcessOf(main), EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE,
                            seconds};
    if (WaitForState(wait, [&] { return RemoteStatusText(bar, part).compare(0, text.size(), text) == 0; }))
        return 0;
    std::fwprintf(stderr, L"status part %d reads \"%ls\"\n", part, RemoteStatusText(bar, part).c_str());
    return 1;
}

int Answer(HWND main, const std::wstring& text, int seconds)
{
    const std::wstring state = L"a message box with a button \"" + text + L"\"";
    const StateWait wait = {state.c_str(), ProcessOf(main), kFirstWindowEvent, kLastWindowEvent, seconds};
    HWND button = nullptr;
    auto found = [&] {
        button = FindMessageBoxButton(main, text);
        if (!button) {
            if (HWND made = FindHiddenDialog(main)) {
                ShownOnceIdle(made, kRoundTripMs);
                button = FindMessageBoxButton(main, text);
            }
        }
        return button != nullptr;
    };
    if (!WaitForState(wait, found))
        return 1;
    return PostOne(button, BM_CLICK, 0, 0);
}

int Unsettled()
{
    std::fwprintf(stderr, L"orvanta_wintool: the program did not handle its messages within %lu ms\n",
                  kRoundTripMs);
    return 1;
}

void RedrawShownWindows(HWND main)
{
    ::RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // Dialogs and menus over the main window are windows of their own: a
    // picture taken before they paint again shows them black.
    ::EnumWindows(
        [](HWND window, LPARAM processId) -> BOOL {
            if (ProcessOf(window) == static_cast<DWORD>(processId) && ::IsWindowVisible(window))
                ::RedrawWindow(window, nullptr, nullptr,
                               RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            return TRUE;
        },
        static_cast<LPARAM>(ProcessOf(main)));
}

int Settle(HWND main)
{
    const DWORD pid = ProcessOf(main);
    CKernelHandle process(::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid));
    if (process.IsValid())
        ::WaitForInputIdle(process.Get(), kRoundTripMs);
    // What was posted before has been handled once the round trip returns;
    // the painting that follows is sent, so it is done when the redraw returns.
    if (!WaitUntilHandled(pid, kRoundTripMs))
        return Unsettled();
    RedrawShownWindows(main);
    return WaitUntilHandled(pid, kRoundTripMs) ? 0 : Unsettled();
}

int PrintRect(HWND main)
{
    RECT rect = {};
    if (!::GetWindowRect(main, &rect))
        return 1;
    std::wprintf(L"%ldx%ld+%ld+%ld\n", rect.right - rect.left, rect.bottom - rect.top,
                 rect.left, rect.top);
    return 0;
}

int SetMainSize(HWND main, int width, int height)
{
    ::ShowWindow(main, SW_RESTORE);
    if (!::SetWindowPos(main, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE))
        return 1;
    return Settle(main);
}

int Usage()
{
    std::fwprintf(stderr, L"usage: orvanta_wintool COMMAND [ARGS] (see WindowTool.cpp)\n");
    return 2;
}

int RunOnMain(const std::wstring& verb, int argc, wchar_t** argv)
{
    HWND main = FindVisibleTopLevel(kMainClass);
    if (!main) {
        std::fwprintf(stderr, L"orvanta_wintool: no main window\n");
        return 1;
    }
    if (verb == L"command" && argc == 3)
        return Command(main, _wtoi(argv[2]));
    if (verb == L"click" && argc == 3)
        return Click(main, _wtoi(argv[2]));
    if (verb == L"text" && argc == 4)
        return SetControlText(main, _wtoi(argv[2]), argv[3]);
    if (verb == L"panel-command" && argc == 4)
        return PanelCommand(main, _wtoi(argv[2]), _wtoi(argv[3]));
    if (verb == L"key" && argc == 3)
        return Key(main, static_cast<UINT>(_wtoi(argv[2])));
    if (verb == L"results-tab" && argc == 3)
        return ClickResultsTab(main, _wtoi(argv[2]));
    if (verb == L"pages" && argc == 3)
        return MakePages(main, _wtoi(argv[2]));
    if (verb == L"page-tab" && argc == 3)
        return ClickTab(::FindWindowExW(main, nullptr, WC_TABCONTROLW, nullptr), _wtoi(argv[2]));
    if (verb == L"match-line" && argc == 3)
        return DoubleClickMatchLine(main, _wtoi(argv[2]));
    if (verb == L"status" && argc == 5)
        return WaitForStatus(main, _wtoi(argv[2]), argv[3], _wtoi(argv[4]));
    if (verb == L"answer" && argc == 4)
        return Answer(main, argv[2], _wtoi(argv[3]));
    if (verb == L"dialog-click" && argc == 3)
        return ClickDialogControl(main, _wtoi(argv[2]));
    if (verb == L"dialog-text" && argc == 4)
        return SetDialogText(main, _wtoi(argv[2]), argv[3]);
    if (verb == L"advanced-shown" && argc == 2)
        return ShowAdvanced(main);
    if (verb == L"dialog-tab" && argc == 4)
        return ClickTab(FindDialogControl(main, _wtoi(argv[2])), _wtoi(argv[3]));
    if (verb == L"tray-menu" && argc == 2)
        return OpenTrayMenu(main);
    if (verb == L"list-header" && argc == 3)
        return ClickListHeader(main, _wtoi(argv[2]));
    if (verb == L"list-select" && argc >= 3)
        return SelectListRows(main, argc - 2, argv + 2);
    if (verb == L"list-menu" && argc == 2)
        return OpenListMenu(main);
    if (verb == L"settle" && argc == 2)
        return Settle(main);
    if (verb == L"rect" && argc == 2)
        return PrintRect(main);
    if (verb == L"place" && argc == 3)
        return PrintControlPlace(main, _wtoi(argv[2]));
    if (verb == L"tab-place" && argc == 3)
        return PrintTabPlace(main, _wtoi(argv[2]));
    if (verb == L"class-place" && argc == 3)
        return PrintClassPlace(main, argv[2]);
    if (verb == L"focus" && argc == 4)
        return WaitForFocus(main, _wtoi(argv[2]), _wtoi(argv[3]));
    if (verb == L"tip" && argc == 4)
        return WaitForToolTip(main, argv[2], _wtoi(argv[3]));
    if (verb == L"menu-below" && argc == 4)
        return WaitForMenuBelow(main, _wtoi(argv[2]), _wtoi(argv[3]));
    if (verb == L"size" && argc == 4)
        return SetMainSize(main, _wtoi(argv[2]), _wtoi(argv[3]));
    return Usage();
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return Usage();
    std::wstring verb = argv[1];
    if (verb == L"wait" && argc == 4)
        return Wait(argv[2], _wtoi(argv[3]));
    if (verb == L"close" && argc == 4)
        return Close(argv[2], _wtoi(argv[3]));
    if (verb == L"settle-class" && argc == 3) {
        HWND window = FindVisibleTopLevel(argv[2]);
        return window ? Settle(window) : 1;
    }
    if ((verb == L"press" || verb == L"wait-button") && argc == 5)
        return Press(argv[2], _wtoi(argv[3]), _wtoi(argv[4]), verb == L"press");
    return RunOnMain(verb, argc, argv);
}
