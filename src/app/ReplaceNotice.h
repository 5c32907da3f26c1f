#pragma once
// The message at start-up about replacements that an earlier run of the
// program left unfinished (it was killed, or the system went down): they
// are finished first, then named.

#include <windows.h>

#include <string>

// Recovers the journals in journalFolder (ReplaceJournal.h) and shows one
// message box, owned by owner, naming each file it finished; nothing when
// there was none.
void FinishInterruptedReplacements(HWND owner, const std::wstring& journalFolder);
