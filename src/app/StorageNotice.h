#pragma once
// The one message at start-up about storage files that were there but could
// not be read (settings, histories, pages), and that are kept aside rather
// than written over.

#include <windows.h>

// One message box, owned by owner, naming every file found unreadable since
// the last call; nothing when there is none.
void TellOfUnreadableFiles(HWND owner);
