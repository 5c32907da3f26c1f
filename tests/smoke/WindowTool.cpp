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
//   match-line LINE           double-clicks line LINE (from 0) of the shown page's matches view
//   status PART TEXT SECONDS  waits until status bar part PART begins with TEXT
//   answer TEXT SECONDS       waits for a message box of the program and clicks its button TEXT
//   dialog-click ID           clicks control ID of the program's topmost dialog box
//   dialog-tab ID INDEX       clicks tab INDEX of the tab strip ID in that dialog box
//   tray-menu                 opens the notification-area icon's menu over the main window
//   list-header INDEX         clicks header item INDEX of the shown results list
//   list-select ROW [ROW]...  clicks the first row, then Ctrl+clicks the others
//   list-menu                 the context-menu key in the shown results list
//   settle                    waits until the program has handled what it was sent
//   rect                      prints the main window's frame as WxH+X+Y
// Exit codes: 0 done, 1 the window or state did not appear in time, 2 usage.
#include "WindowToolTargets.h"

#include <windows.h>

#include <commctrl.h>

#include <cwchar>
#include <string>

namespace {

const wchar_t kMainClass[] = L"OrvantaWindowClass";

int Wait(const wchar_t* cls, int seconds)
{
    for (int i = 0; i < seconds * 10; ++i) {
        if (FindVisibleTopLevel(cls))
            return 0;
        ::Sleep(100);
    }
    return 1;
}

int Close(const wchar_t* cls, int seconds)
{
    HWND hwnd = ::FindWindowW(cls, nullptr);
    if (!hwnd)
        return 1;
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    HANDLE process = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
    if (!process)
        return 0;
    DWORD code = 1;
    bool ended = ::WaitForSingleObject(process, static_cast<DWORD>(seconds) * 1000) == WAIT_OBJECT_0;
    if (ended)
        ::GetExitCodeProcess(process, &code);
    ::CloseHandle(process);
    return ended ? static_cast<int>(code) : 2;
}

int Command(HWND main, int id)
{
    return ::PostMessageW(main, WM_COMMAND, MAKEWPARAM(id, 0), 0) ? 0 : 1;
}

int Click(HWND main, int id)
{
    HWND control = FindPageControl(main, id);
    if (!control)
        return 1;
    return ::PostMessageW(control, BM_CLICK, 0, 0) ? 0 : 1;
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
    return ::PostMessageW(::GetParent(control), WM_COMMAND, MAKEWPARAM(command, 0), 0) ? 0 : 1;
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
    return 0;
}

int ClickTab(HWND strip, int index);

int ClickResultsTab(HWND main, int index)
{
    return ClickTab(FindResultsTabStrip(main), index);
}

int ClickDialogControl(HWND main, int id)
{
    HWND control = FindDialogControl(main, id);
    return control && ::PostMessageW(control, BM_CLICK, 0, 0) ? 0 : 1;
}

int ClickTab(HWND strip, int index)
{
    RECT item = {};
    if (!strip || !RemoteTabItemRect(strip, index, item))
        return 1;
    LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    ::PostMessageW(strip, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageW(strip, WM_LBUTTONUP, 0, at);
    return 0;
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
    ::PostMessageW(reinterpret_cast<HWND>(header), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageW(reinterpret_cast<HWND>(header), WM_LBUTTONUP, 0, at);
    return 0;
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
        ::PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
        ::PostMessageW(list, WM_LBUTTONUP, keys, at);
    }
    return 0;
}

// As the menu key gives it: no point, the menu opens by the selection.
int OpenListMenu(HWND main)
{
    HWND list = FindShownList(main);
    return list && ::PostMessageW(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), -1) ? 0 : 1;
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
    ::PostMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageW(view, WM_LBUTTONUP, 0, at);
    ::PostMessageW(view, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    ::PostMessageW(view, WM_LBUTTONUP, 0, at);
    return 0;
}

// The icon's right press as the shell reports it; the menu opens at the
// cursor, put first in the main window so that the picture holds the menu.
int OpenTrayMenu(HWND main)
{
    RECT rect = {};
    ::GetWindowRect(main, &rect);
    ::SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    return ::PostMessageW(main, WM_USER + 10, 1, WM_RBUTTONDOWN) ? 0 : 1;
}

int WaitForStatus(HWND main, int part, const std::wstring& text, int seconds)
{
    HWND bar = ::GetDlgItem(main, 1015);
    for (int i = 0; bar && i < seconds * 20; ++i) {
        if (RemoteStatusText(bar, part).compare(0, text.size(), text) == 0)
            return 0;
        ::Sleep(50);
    }
    std::fwprintf(stderr, L"status part %d reads \"%ls\"\n", part,
                  bar ? RemoteStatusText(bar, part).c_str() : L"");
    return 1;
}

int Answer(HWND main, const std::wstring& text, int seconds)
{
    for (int i = 0; i < seconds * 10; ++i) {
        if (HWND button = FindMessageBoxButton(main, text))
            return ::PostMessageW(button, BM_CLICK, 0, 0) ? 0 : 1;
        ::Sleep(100);
    }
    return 1;
}

int Settle(HWND main)
{
    DWORD pid = 0;
    ::GetWindowThreadProcessId(main, &pid);
    HANDLE process = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid);
    if (process) {
        ::WaitForInputIdle(process, 5000);
        ::CloseHandle(process);
    }
    // A round trip through the window's thread: what was posted before it
    // has been handled once it returns; then the painting that follows.
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
    ::RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // Dialogs and menus over the main window are windows of their own: a
    // picture taken before they paint again shows them black.
    EnumWindows(
        [](HWND window, LPARAM processId) {
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            if (owner == static_cast<DWORD>(processId) && ::IsWindowVisible(window))
                ::RedrawWindow(window, nullptr, nullptr,
                               RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            return TRUE;
        },
        static_cast<LPARAM>(pid));
    ::Sleep(400);
    return 0;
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
    if (verb == L"match-line" && argc == 3)
        return DoubleClickMatchLine(main, _wtoi(argv[2]));
    if (verb == L"status" && argc == 5)
        return WaitForStatus(main, _wtoi(argv[2]), argv[3], _wtoi(argv[4]));
    if (verb == L"answer" && argc == 4)
        return Answer(main, argv[2], _wtoi(argv[3]));
    if (verb == L"dialog-click" && argc == 3)
        return ClickDialogControl(main, _wtoi(argv[2]));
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
    return RunOnMain(verb, argc, argv);
}
