#pragma once
// A hidden window of the tests' own class, and message waits with a limit.

#include "framework/Window.h"

#include <functional>

// Binds the object to a new hidden top-level window; null on failure.
HWND CreateHiddenWindow(CWindow& window);

// Dispatches this thread's messages as they come until done() holds or the
// time is up; answers done(). Blocks in the message wait, never spins.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000);

// Dispatches this thread's messages as they come until the event is
// signalled or the time is up; answers whether it was signalled.
bool PumpUntilSignalled(HANDLE event, DWORD timeoutMs = 10000);

// Waits until a message of this kind is queued for the window, without
// taking it out. False when none came in time.
bool WaitUntilQueued(HWND window, UINT message, DWORD timeoutMs = 10000);

// Dispatches what is queued now.
void PumpQueued();
