// The context menu of one result whose path is longer than the shell takes.
// The shell's own menu cannot be had for it (or only through a short form,
// whose verbs would copy or name the file by its 8.3 name), so the program
// offers what it can carry out itself: open the folder, copy the path,
// delete through the long form.
#include "shell/ShellContextMenu.h"

#include "framework/ResourceString.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "shell/LongPathDelete.h"
#include "shell/ShellOperations.h"
#include "shell/ShellPath.h"
#include "shell/ShellPlatform.h"

namespace {

void AppendItem(HMENU menu, UINT id, UINT text)
{
    std::wstring label = LoadResourceString(text);
    ::AppendMenuW(menu, MF_STRING, id, label.c_str());
}

}  // namespace

bool CShellContextMenu::NeedsOwnMenu(const std::wstring& path)
{
    return IsLongerThanShellTakes(path);
}

ContextMenuResult CShellContextMenu::ShowLongPathMenu(POINT at)
{
    CMenuHandle popup(::CreatePopupMenu());
    if (!popup.IsValid())
        return {HRESULT_FROM_WIN32(::GetLastError()), 0, {}};
    AppendItem(popup.Get(), ID_SHELL_OPEN_FILE_LOCATION, IDS_MENU_OPEN_FILE_LOCATION);
    AppendItem(popup.Get(), ID_SHELL_COPY_FILE_NAME, IDS_MENU_COPY_FILE_NAME);
    ::AppendMenuW(popup.Get(), MF_SEPARATOR, 0, nullptr);
    AppendItem(popup.Get(), ID_FILES_DELETE, IDS_MENU_DELETE);
    InsertOwnItems(popup.Get());
    UINT id = GetShellPlatform().trackMenu(popup.Get(), at, m_owner);
    const std::wstring& path = m_paths.front();
    ContextMenuResult result{S_OK, id, {}};
    if (IsOwnItem(id))
        return result;
    switch (id) {
    case ID_SHELL_OPEN_FILE_LOCATION:
        OpenFileLocation(m_owner, path);
        result.command = 0;
        break;
    case ID_SHELL_COPY_FILE_NAME:
        if (!CopyTextToClipboard(m_owner, StripLongPathPrefix(path)))
            result.result = E_FAIL;
        result.command = 0;
        break;
    case ID_FILES_DELETE:
        DeleteLongPath(m_owner, path);
        result.removed = MissingPaths(m_paths);
        break;
    default:
        result = {S_FALSE, 0, {}};
        break;
    }
    return result;
}
