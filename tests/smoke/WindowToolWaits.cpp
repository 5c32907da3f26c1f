#include "WindowToolWaits.h"

#include "base/UniqueHandle.h"

#include <cwchar>
#include <vector>

namespace {

struct WinEventHookTraits {
    using Type = HWINEVENTHOOK;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::UnhookWinEvent(h); }
};

// One wait at a time: the hook's procedure has no context of its own.
DWORD g_processId = 0;
bool g_heard = false;

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD, HWND window, LONG, LONG, DWORD, DWORD)
{
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (g_processId == 0 || owner == g_processId)
        g_heard = true;
}

DWORD Remaining(ULONGLONG deadline)
{
    ULONGLONG now = ::GetTickCount64();
    return now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
}

// Out-of-context events reach the hook while this thread takes its messages.
void DispatchQueued()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageW(&msg);
}

// True once an event of the process was heard, false when the time ran out.
bool HearOrTimeOut(ULONGLONG deadline)
{
    for (DWORD left = Remaining(deadline); !g_heard && left > 0; left = Remaining(deadline)) {
        ::MsgWaitForMultipleObjectsEx(0, nullptr, left, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        DispatchQueued();
    }
    return g_heard;
}

std::vector<HWND> VisibleTopLevelWindowsOf(DWORD processId)
{
    struct Search {
        DWORD processId;
        std::vector<HWND> found;
    } search = {processId, {}};
    ::EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            if (owner == s->processId && ::IsWindowVisible(window))
                s->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

bool WaitForState(const StateWait& wait, const std::function<bool()>& ready)
{
    // Wine delivers nothing to a hook limited to one process: the procedure
    // picks the process's events out of everyone's.
    g_processId = wait.processId;
    CUniqueHandle<WinEventHookTraits> hook(::SetWinEventHook(
        wait.firstEvent, wait.lastEvent, nullptr, OnEvent, 0, 0, WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS));
    if (!hook.IsValid()) {
        std::fwprintf(stderr, L"orvanta_wintool: cannot listen for %ls (error %lu)\n", wait.state,
                      ::GetLastError());
        return false;
    }
    const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(wait.seconds) * 1000;
    for (;;) {
        g_heard = false;
        if (ready())
            return true;
        if (!HearOrTimeOut(deadline))
            break;
    }
    if (ready())  // a change that came with no event of its own
        return true;
    std::fwprintf(stderr, L"orvanta_wintool: %ls did not come within %d seconds\n", wait.state, wait.seconds);
    return false;
}

bool ShownOnceIdle(HWND window, DWORD timeoutMs)
{
    // A dialog box is shown when its loop first finds the queue empty, after
    // the window and its controls were created: the first round trip ends in
    // that look at the queue, the second in the one after it.
    for (int trip = 0; trip < 2 && ::IsWindow(window) && !::IsWindowVisible(window); ++trip) {
        DWORD_PTR ignored = 0;
        if (!::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, timeoutMs, &ignored))
            return false;
    }
    return ::IsWindowVisible(window) != FALSE;
}

bool WaitUntilTaken(HWND window, int posted, DWORD timeoutMs)
{
    // A sent message goes before the posted ones, and a thread takes one
    // posted message a look at its queue: each round trip after the first
    // comes back after one more of them was taken and handled (or, when it
    // opened a dialog box or a menu, is being handled in that box's loop).
    // A window gone meanwhile (the button that ended its box) took them all.
    for (int trip = 0; trip <= posted; ++trip) {
        DWORD_PTR ignored = 0;
        if (!::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, timeoutMs, &ignored))
            return !::IsWindow(window);
    }
    return true;
}

bool WaitUntilHandled(DWORD processId, DWORD timeoutMs)
{
    // A message sent to a window of another thread is handled in that
    // thread's next look at its queue, after the sent messages before it
    // (the paints of RDW_UPDATENOW among them): its answer is the moment.
    bool answered = true;
    for (HWND window : VisibleTopLevelWindowsOf(processId)) {
        DWORD_PTR ignored = 0;
        // A window destroyed meanwhile (a dialog that its OK just closed)
        // fails the send without being unanswered.
        if (::IsWindow(window) &&
            !::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, timeoutMs, &ignored) &&
            ::IsWindow(window))
            answered = false;
    }
    return answered;
}
