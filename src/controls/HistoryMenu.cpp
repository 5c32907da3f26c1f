/*
 * Turns a list of strings into a pop-up menu, waits for a choice and copies the chosen string into
 * a control. Commands start at 1 so that the 0 of a dismissed menu cannot be taken for the first
 * entry.
 */
#include "controls/HistoryMenu.h"

std::wstring HistoryMenuText(const std::wstring& entry)
{
    if (entry.size() <= kHistoryMenuTextLength)
        return entry;
    // An entry of 70 characters stays whole; one of 71 becomes 70 and the dots, 73 in all.
    return entry.substr(0, kHistoryMenuTextLength) + L"...";
}

CMenuHandle BuildHistoryMenu(const std::vector<std::wstring>& entries)
{
    CMenuHandle menu(::CreatePopupMenu());
    if (!menu.IsValid())
        return menu;
    for (size_t i = 0; i < entries.size(); ++i) {
        std::wstring text = HistoryMenuText(entries[i]);
        ::InsertMenuW(menu.Get(), static_cast<UINT>(i), MF_BYPOSITION | MF_STRING,
                      static_cast<UINT_PTR>(i + 1), text.c_str());
    }
    return menu;
}

void ApplyHistoryChoice(UINT command, const std::vector<std::wstring>& entries, CWindow& control)
{
    // With three entries, commands 1 to 3 pick indexes 0 to 2.
    if (command == 0 || command > entries.size())
        return;
    // The full entry goes in, not its shortened menu text.
    control.SetText(entries[command - 1]);
}

void ShowHistoryMenu(const std::vector<std::wstring>& entries, CWindow& control)
{
    if (entries.empty())
        return;
    CMenuHandle menu = BuildHistoryMenu(entries);
    if (!menu.IsValid())
        return;
    // Just below the box, whether a key or the mouse opened it, and never
    // over it: with no room below, the platform puts it above instead.
    TPMPARAMS place = {};
    place.cbSize = sizeof(place);
    ::GetWindowRect(control.GetHwnd(), &place.rcExclude);
    UINT command = static_cast<UINT>(::TrackPopupMenuEx(
        menu.Get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_VERTICAL | TPM_RIGHTBUTTON,
        place.rcExclude.left, place.rcExclude.bottom, control.GetParent(), &place));
    ApplyHistoryChoice(command, entries, control);
}
