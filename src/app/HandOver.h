#pragma once
// The single-instance hand-over: a second start sends the running main
// window a WM_COPYDATA block asking for a page for its folder, then message
// UM_RESTORE_WINDOW to bring the window back.
//
// Block layout: byte 0 is the command 1 (open a page for this folder); from
// byte 1 on (not aligned) the folder's n UTF-16 code units and a zero code
// unit; cbData is 2n + 4, one byte more than the content.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

constexpr BYTE kHandOverOpenFolder = 1;

std::vector<BYTE> BuildHandOverBlock(const std::wstring& folder);
// The folder of a valid block, read no further than cbData; none for a
// missing, empty or foreign block.
std::optional<std::wstring> ReadHandOverBlock(const COPYDATASTRUCT* data);

// Sends the folder (when there is one) and the restore message to the
// running window. The send waits at most timeoutMs; false when the window
// did not take it in that time.
bool HandOverTo(HWND running, const std::optional<std::wstring>& folder, UINT timeoutMs);
