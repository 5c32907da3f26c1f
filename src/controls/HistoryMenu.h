#pragma once
// The pop-up menu of a history list (Path, FileName, Text, Replace) that the
// history buttons of the criteria panels open: one item per entry, and the
// chosen entry replaces the control's text. The control's owner then sees
// the control's usual change notification.

#include "framework/UniqueHandle.h"
#include "framework/Window.h"

#include <string>
#include <vector>

// Entries longer than this show their first kHistoryMenuTextLength
// characters followed by "...".
constexpr size_t kHistoryMenuTextLength = 70;

// Shows the entries of a history list (the caller reads it from the
// settings) just below the control, left edges aligned, owned by the
// control's parent; an empty list shows nothing.
void ShowHistoryMenu(const std::vector<std::wstring>& entries, CWindow& control);

std::wstring HistoryMenuText(const std::wstring& entry);
// Item i has the command i + 1.
CMenuHandle BuildHistoryMenu(const std::vector<std::wstring>& entries);
// command is what the menu returned: 0 for none.
void ApplyHistoryChoice(UINT command, const std::vector<std::wstring>& entries, CWindow& control);
