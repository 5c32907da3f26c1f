/*
 * Shows a context menu for the paths set beforehand and carries out the choice. ShowContextMenu
 * branches on their number: one path gets the shell's menu, or the long-path menu when it is too
 * long, and several get a menu from the resources. The list's own items go to the top in each
 * case, and choosing one is only reported back. For a shell menu the order is query, insert, track
 * under the message hook, then CarryOut, which sorts the chosen id into own, added and shell
 * items.
 */
#include "shell/ShellContextMenu.h"

#include "framework/Application.h"
#include "framework/ResourceString.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "resources/StringIds.h"
#include "shell/Clipboard.h"
#include "shell/MenuMessageHook.h"
#include "shell/ShellOperations.h"
#include "shell/ShellPath.h"
#include "shell/ShellPlatform.h"

#include <optional>

namespace {

// The range handed to QueryContextMenu. It starts at 1 because 0 from trackMenu means that nothing
// was chosen; the shell itself counts from 0, so id 1 is its command 0.
constexpr UINT kFirstShellId = 1;
constexpr UINT kLastShellId = 30000;

// The program's command for the shell item of a verb, or 0.
UINT CommandOfVerb(IContextMenu* menu, UINT id)
{
    wchar_t verb[40] = {};
    HRESULT hr = menu->GetCommandString(id - kFirstShellId, GCS_VERBW, nullptr, reinterpret_cast<char*>(verb), 40);
    if (FAILED(hr))
        return 0;
    // Closes the text even if a menu handler filled all 40 characters without a null.
    verb[39] = L'\0';
    if (::lstrcmpiW(verb, L"cut") == 0)
        return ID_FILES_CUT;
    if (::lstrcmpiW(verb, L"copy") == 0)
        return ID_FILES_COPY;
    if (::lstrcmpiW(verb, L"delete") == 0)
        return ID_FILES_DELETE;
    return 0;
}

void InsertTextItem(HMENU menu, UINT position, UINT id, UINT text)
{
    std::wstring label = LoadResourceString(text);
    MENUITEMINFOW item = {sizeof(item)};
    item.fMask = MIIM_ID | MIIM_STRING;
    item.wID = id;
    item.dwTypeData = label.data();
    ::InsertMenuItemW(menu, position, TRUE, &item);
}

DeleteMode DeleteModeFromKeys()
{
    // The high bit of the key state marks a key held down, which makes the SHORT negative.
    return ::GetKeyState(VK_SHIFT) < 0 ? DeleteMode::Permanently : DeleteMode::ToRecycleBin;
}

}  // namespace

void InsertAddedItems(HMENU menu)
{
    // Stays 0, the top, when no separator is found. With the first separator at index 3 the two
    // items go to 4 and 5 and the new separator to 6.
    UINT position = 0;
    int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW item = {sizeof(item)};
        item.fMask = MIIM_FTYPE;
        if (::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item) && (item.fType & MFT_SEPARATOR)) {
            position = static_cast<UINT>(i) + 1;
            break;
        }
    }
    InsertTextItem(menu, position, ID_SHELL_OPEN_FILE_LOCATION, IDS_MENU_OPEN_FILE_LOCATION);
    InsertTextItem(menu, position + 1, ID_SHELL_COPY_FILE_NAME, IDS_MENU_COPY_FILE_NAME);
    MENUITEMINFOW separator = {sizeof(separator)};
    separator.fMask = MIIM_FTYPE;
    separator.fType = MFT_SEPARATOR;
    ::InsertMenuItemW(menu, position + 2, TRUE, &separator);
}

void CShellContextMenu::InsertOwnItems(HMENU menu) const
{
    // Without this an empty list would still put a lone separator at the top.
    if (m_ownItems.empty())
        return;
    UINT position = 0;
    for (const ContextMenuItem& own : m_ownItems) {
        // A copy, because dwTypeData wants a writable pointer and the items are const here.
        std::wstring label = own.label;
        MENUITEMINFOW item = {sizeof(item)};
        item.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE;
        item.wID = own.id;
        item.fState = own.enabled ? MFS_ENABLED : MFS_GRAYED;
        item.dwTypeData = label.data();
        ::InsertMenuItemW(menu, position++, TRUE, &item);
    }
    MENUITEMINFOW separator = {sizeof(separator)};
    separator.fMask = MIIM_FTYPE;
    separator.fType = MFT_SEPARATOR;
    ::InsertMenuItemW(menu, position, TRUE, &separator);
}

// True only for an enabled item: the id of a greyed one counts as not own.
bool CShellContextMenu::IsOwnItem(UINT id) const
{
    for (const ContextMenuItem& own : m_ownItems) {
        if (own.id == id)
            return own.enabled;
    }
    return false;
}

void CShellContextMenu::Reset()
{
    m_paths.clear();
    m_parentFolder.Reset();
}

void CShellContextMenu::SetPaths(std::vector<std::wstring> paths)
{
    m_paths = std::move(paths);
}

ContextMenuResult CShellContextMenu::ShowContextMenu(HWND owner, POINT screenPoint)
{
    // An open menu keeps dispatching messages, so another call can arrive before the first has
    // returned; it must not replace m_owner under the open menu.
    if (m_busy)
        return {E_FAIL, 0, {}};
    m_busy = true;
    m_owner = owner;
    // With no paths set, this default goes back unchanged: S_FALSE and command 0.
    ContextMenuResult result;
    if (m_paths.size() == 1)
        result = ShowSingleFileMenu(screenPoint);
    else if (m_paths.size() > 1)
        result = ShowFilesMenu(screenPoint);
    m_busy = false;
    return result;
}

HRESULT CShellContextMenu::GetShellMenu(const std::wstring& shellPath, CComPtr<IContextMenu>* menu)
{
    IShellFolder* desktopRaw = nullptr;
    HRESULT hr = ::SHGetDesktopFolder(&desktopRaw);
    if (FAILED(hr))
        return hr;
    CComPtr<IShellFolder> desktop(desktopRaw);
    std::wstring name = shellPath;
    PIDLIST_RELATIVE parsed = nullptr;
    hr = desktop.Get()->ParseDisplayName(nullptr, nullptr, name.data(), nullptr, &parsed, nullptr);
    if (FAILED(hr))
        return hr;
    // The desktop is the root of the shell's namespace, so a list parsed relative to it is also an
    // absolute one.
    CItemIdList absolute(reinterpret_cast<PIDLIST_ABSOLUTE>(parsed));
    IShellFolder* parentRaw = nullptr;
    PCUITEMID_CHILD last = nullptr;
    // last points into the list held by absolute, which must therefore live until GetUIObjectOf
    // has returned.
    hr = ::SHBindToParent(absolute.Get(), IID_IShellFolder, reinterpret_cast<void**>(&parentRaw), &last);
    if (FAILED(hr))
        return hr;
    // Kept in a member so that the folder outlives this call, as the menu made from it is used
    // after the return.
    m_parentFolder.Reset(parentRaw);
    IContextMenu* menuRaw = nullptr;
    hr = parentRaw->GetUIObjectOf(nullptr, 1, &last, IID_IContextMenu, nullptr, reinterpret_cast<void**>(&menuRaw));
    // Lets the caller take success to mean that there is a menu.
    if (SUCCEEDED(hr) && !menuRaw)
        hr = E_NOINTERFACE;
    if (SUCCEEDED(hr))
        menu->Reset(menuRaw);
    return hr;
}

ContextMenuResult CShellContextMenu::ShowSingleFileMenu(POINT at)
{
    if (NeedsOwnMenu(m_paths.front()))
        return ShowLongPathMenu(at);
    std::optional<std::vector<std::wstring>> forms = ToShellPathsOrWarn(m_owner, m_paths, ShellPathUse::Act);
    if (!forms)
        return {};
    CComPtr<IContextMenu> menu;
    HRESULT hr = GetShellMenu(forms->front(), &menu);
    if (FAILED(hr))
        return {hr, 0, {}};
    CMenuHandle popup(::CreatePopupMenu());
    if (!popup.IsValid())
        return {HRESULT_FROM_WIN32(::GetLastError()), 0, {}};
    // On success the code is not plain S_OK but carries the highest command offset used plus one,
    // so it must be tested with FAILED and not compared with S_OK.
    HRESULT queried = menu.Get()->QueryContextMenu(popup.Get(), 0, kFirstShellId, kLastShellId, CMF_EXPLORE);
    if (FAILED(queried))
        return {queried, 0, {}};
    // The added items must go in before the own ones: InsertOwnItems puts a separator near the
    // top, which InsertAddedItems would otherwise take for the shell's first.
    InsertAddedItems(popup.Get());
    InsertOwnItems(popup.Get());
    UINT id = 0;
    {
        // The inner scope ends the hook as soon as tracking is over, before the chosen command
        // runs.
        CMenuMessageHook hook(m_owner, menu.Get());
        id = GetShellPlatform().trackMenu(popup.Get(), at, m_owner);
    }
    if (id == 0)
        return {S_FALSE, 0, {}};
    return CarryOut(menu.Get(), id, queried);
}

ContextMenuResult CShellContextMenu::CarryOut(IContextMenu* menu, UINT id, HRESULT queried)
{
    const std::wstring& path = m_paths.front();
    if (IsOwnItem(id))
        return {S_OK, id, {}};
    if (id == ID_SHELL_OPEN_FILE_LOCATION) {
        OpenFileLocation(m_owner, path);
        return {queried, 0, {}};
    }
    if (id == ID_SHELL_COPY_FILE_NAME) {
        // The whole path is copied, folder included.
        CopyTextToClipboard(m_owner, path);
        return {queried, 0, {}};
    }
    // Keeps any other id from being turned into a command offset below.
    if (id < kFirstShellId || id > kLastShellId)
        return {S_FALSE, 0, {}};
    ContextMenuResult result{S_OK, CommandOfVerb(menu, id), {}};
    CMINVOKECOMMANDINFO invoke = {sizeof(invoke)};
    // Shift held with the shell's Delete deletes for ever, as in Explorer.
    if (::GetKeyState(VK_SHIFT) < 0)
        invoke.fMask |= CMIC_MASK_SHIFT_DOWN;
    if (::GetKeyState(VK_CONTROL) < 0)
        invoke.fMask |= CMIC_MASK_CONTROL_DOWN;
    invoke.hwnd = m_owner;
    // The shell takes its own offset in place of a verb string: id 5 is passed as 4.
    invoke.lpVerb = MAKEINTRESOURCEA(id - kFirstShellId);
    invoke.nShow = SW_SHOWNORMAL;
    result.result = menu->InvokeCommand(&invoke);
    // The paths are looked up again whatever InvokeCommand returned, as the user may have
    // cancelled the delete or only part of it was done.
    if (result.command == ID_FILES_DELETE)
        result.removed = MissingPaths(m_paths);
    return result;
}

ContextMenuResult CShellContextMenu::ShowFilesMenu(POINT at)
{
    CMenuHandle menu(::LoadMenuW(GetApp().GetInstance(), MAKEINTRESOURCEW(IDR_FILES_MENU)));
    // A menu resource loads as a bar, and only its first submenu can be shown as a pop-up. That
    // submenu belongs to the bar, so menu must stay alive while it is tracked.
    HMENU popup = menu.IsValid() ? ::GetSubMenu(menu.Get(), 0) : nullptr;
    if (!popup)
        return {HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND), 0, {}};
    InsertOwnItems(popup);
    UINT id = GetShellPlatform().trackMenu(popup, at, m_owner);
    ContextMenuResult result{S_OK, id, {}};
    if (IsOwnItem(id))
        return result;
    switch (id) {
    case ID_FILES_CUT:
        CutFilesToClipboard(m_owner, m_paths, m_helper);
        break;
    case ID_FILES_COPY:
        CopyFilesToClipboard(m_owner, m_paths, m_helper);
        break;
    case ID_FILES_DELETE:
        result.removed = DeleteFiles(m_owner, m_paths, DeleteModeFromKeys()).removed;
        break;
    case ID_FILES_PROPERTIES:
        if (!ShowFileProperties(m_owner, m_paths))
            result.result = E_FAIL;
        break;
    default:
        result.command = 0;
        break;
    }
    return result;
}
