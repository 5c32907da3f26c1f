#pragma once
// How orvanta_wintool waits for a state of the running program: it listens to
// the window events the system reports out of context (no DLL goes into the
// program) and looks at the state again after each one, until it holds or
// the time is up. Nothing is looked at on a clock.

#include <windows.h>

#include <functional>

struct StateWait {
    const wchar_t* state;  // named in the message when the time runs out
    DWORD processId;       // whose events wake the wait; 0: any process but this one
    DWORD firstEvent;      // the range of events that may change the state
    DWORD lastEvent;
    int seconds;
};

// True as soon as ready() holds: it is asked once the hook is in place (so
// nothing that happens in between is missed), then after every event of the
// range from the process, and once more when the time is up. False, with a line on stderr naming the state, when the time ran out.
bool WaitForState(const StateWait& wait, const std::function<bool()>& ready);

// Whether the window is visible once its thread has handled what was sent to
// it before and looked at its queue again; Wine reports no event when a
// window is shown, only when it is made.
bool ShownOnceIdle(HWND window, DWORD timeoutMs);

// Until the window's thread has taken the messages posted to it just before,
// as many as posted: false when it did not answer in time.
bool WaitUntilTaken(HWND window, int posted, DWORD timeoutMs);

// Until every thread of the process that owns a visible top-level window has
// handled the messages sent to it before, painting included. False when one of
// them did not answer in time.
bool WaitUntilHandled(DWORD processId, DWORD timeoutMs);
