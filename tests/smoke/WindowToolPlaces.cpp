/*
 * Reports where a tab, control or child window of another process's main window lies on the
 * screen, and waits there for focus, a menu or a tooltip. The place queries resolve a window
 * first, then print its rectangle, and return 1 when either step fails. The waits give
 * WaitForState a range of window events and a predicate: an event only prompts another look, and
 * the predicate decides.
 */
#include "WindowToolPlaces.h"

#include "WindowToolTargets.h"
#include "WindowToolWaits.h"

#include <commctrl.h>

#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

// A menu opened below a box may sit on the box's lower edge or a little under it.
constexpr LONG kMenuGap = 4;

DWORD ProcessOf(HWND hwnd)
{
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    return pid;
}

int PrintRect(const RECT& rect)
{
    // Edges become sizes here: left 10, top 20, right 110, bottom 50 prints "10 20 100 30".
    std::wprintf(L"%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    return 0;
}

int PrintWindowPlace(HWND hwnd)
{
    RECT rect = {};
    // Callers pass a lookup result straight in, so null counts as not found, as does a window
    // destroyed since the lookup.
    if (!hwnd || !::GetWindowRect(hwnd, &rect))
        return 1;
    return PrintRect(rect);
}

HWND MainTabStrip(HWND main)
{
    // Only direct children are searched, so a tab strip nested inside a page is not taken for this
    // one.
    return ::FindWindowExW(main, nullptr, WC_TABCONTROLW, nullptr);
}

// GetFocus sees only the calling thread's own queue, so the focus is read from the thread that
// owns the main window.
HWND FocusOf(HWND main)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(main, nullptr), &info))
        return nullptr;
    return info.hwndFocus;
}

HWND VisibleMenuOf(HWND main)
{
    HWND menu = nullptr;
    // Passing the last hit back in continues the search behind it, past hidden menus and those of
    // other processes.
    while ((menu = ::FindWindowExW(nullptr, menu, L"#32768", nullptr)) != nullptr) {
        if (::IsWindowVisible(menu) && ProcessOf(menu) == ProcessOf(main))
            return menu;
    }
    return nullptr;
}

}  // namespace

int PrintControlPlace(HWND main, int id)
{
    return PrintWindowPlace(FindPageControl(main, id));
}

int PrintTabPlace(HWND main, int index)
{
    HWND strip = MainTabStrip(main);
    RECT item = {};
    RECT client = {};
    // Both rectangles are in the strip's client coordinates, so they must be compared before the
    // mapping to the screen. With a client area from 0 to 300, a tab at 300 to 360 is refused,
    // while one at 280 to 340 passes although partly cut off.
    if (!strip || !RemoteTabItemRect(strip, index, item) || !::GetClientRect(strip, &client))
        return 1;
    // A tab scrolled away has a rectangle left of the strip or past its end.
    if (item.right <= client.left || item.left >= client.right)
        return 1;
    ::MapWindowPoints(strip, nullptr, reinterpret_cast<POINT*>(&item), 2);
    return PrintRect(item);
}

int PrintClassPlace(HWND main, const wchar_t* cls)
{
    // The callback cannot capture anything, so the class sought and the window found travel
    // through its LPARAM.
    struct Search { const wchar_t* cls; HWND found; } search = {cls, nullptr};
    ::EnumChildWindows(main, [](HWND hwnd, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        wchar_t name[64] = {};
        ::GetClassNameW(hwnd, name, 64);
        if (::IsWindowVisible(hwnd) && std::wcscmp(name, s->cls) == 0) {
            s->found = hwnd;
            return FALSE;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&search));
    return PrintWindowPlace(search.found);
}

int WaitForFocus(HWND main, int id, int seconds)
{
    const std::wstring state = L"the keyboard focus on control " + std::to_wstring(id);
    const StateWait wait = {state.c_str(), ProcessOf(main), EVENT_OBJECT_CREATE, EVENT_OBJECT_FOCUS, seconds};
    if (WaitForState(wait, [&] { HWND focus = FocusOf(main); return focus && ::GetDlgCtrlID(focus) == id; }))
        return 0;
    // The focus is read afresh after the timeout; 0 stands for no focused window.
    HWND focus = FocusOf(main);
    std::fwprintf(stderr, L"the focus is on control %d\n", focus ? ::GetDlgCtrlID(focus) : 0);
    return 1;
}

int WaitForMenuBelow(HWND main, int id, int seconds)
{
    HWND box = FindPageControl(main, id);
    RECT place = {};
    if (!box || !::GetWindowRect(box, &place))
        return 1;
    // From the menu's own start event to the windows' shown and hidden.
    const StateWait wait = {L"a pop-up menu of the program", ProcessOf(main), EVENT_SYSTEM_MENUPOPUPSTART,
                            EVENT_OBJECT_HIDE, seconds};
    // The predicate stores the handle here so that the menu it found can be measured after the
    // wait.
    HWND menu = nullptr;
    auto shown = [&] {
        menu = VisibleMenuOf(main);
        return menu != nullptr;
    };
    if (!WaitForState(wait, shown))
        return 1;
    RECT opened = {};
    ::GetWindowRect(menu, &opened);
    std::wprintf(L"box %ld %ld %ld %ld, menu %ld %ld %ld %ld\n", place.left, place.top, place.right,
                 place.bottom, opened.left, opened.top, opened.right, opened.bottom);
    // With the box's bottom at 200, a menu top from 199 to 204 passes.
    bool below = opened.top >= place.bottom - 1 && opened.top <= place.bottom + kMenuGap;
    bool aligned = std::labs(opened.left - place.left) <= kMenuGap;
    return below && aligned ? 0 : 1;
}

int WaitForToolTip(HWND main, const std::wstring& text, int seconds)
{
    const std::wstring state = L"a tooltip reading \"" + text + L"\"";
    // The range reaches name changes, so a tooltip already visible is looked at again when its
    // text changes.
    const StateWait wait = {state.c_str(), ProcessOf(main), EVENT_OBJECT_CREATE, EVENT_OBJECT_NAMECHANGE, seconds};
    auto shown = [&] {
        HWND tip = nullptr;
        while ((tip = ::FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) != nullptr) {
            if (!::IsWindowVisible(tip) || ProcessOf(tip) != ProcessOf(main))
                continue;
            wchar_t read[200] = {};
            DWORD_PTR ignored = 0;
            ::SendMessageTimeoutW(tip, WM_GETTEXT, 200, reinterpret_cast<LPARAM>(read), SMTO_NORMAL, 2000, &ignored);
            // Only the beginning must match: "Find" accepts "Find next", and an empty text accepts
            // any visible tooltip of the process.
            if (std::wstring(read).compare(0, text.size(), text) == 0)
                return true;
        }
        return false;
    };
    return WaitForState(wait, shown) ? 0 : 1;
}
