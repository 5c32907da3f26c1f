/*
 * Tells shell names from paths by a leading "::" and asks the shell for the folder behind such a
 * name. The result counts only if it exists on disk as a directory. The warning variant replaces
 * its argument on success alone, so the message can still show the name as given.
 */
#include "shell/FolderArgument.h"

#include "framework/ResourceString.h"
#include "framework/UniqueHandle.h"
#include "resources/StringIds.h"
#include "shell/ShellPlatform.h"

#include <shlobj.h>

std::optional<std::wstring> ResolveFolderArgument(const std::wstring& argument)
{
    // A path is returned without a check that it exists.
    if (argument.compare(0, 2, L"::") != 0)
        return argument;
    PIDLIST_ABSOLUTE parsed = nullptr;
    if (FAILED(::SHParseDisplayName(argument.c_str(), nullptr, &parsed, 0, nullptr)))
        return std::nullopt;
    CItemIdList list(parsed);
    wchar_t path[MAX_PATH] = {};
    if (!::SHGetPathFromIDListW(list.Get(), path) || !path[0])
        return std::nullopt;
    // A name the shell does not know may come back as a path below the
    // desktop that names nothing.
    DWORD attributes = ::GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    std::wstring folder = path;
    // A drive root keeps its backslash: "C:\" has 3 characters and stays, while "C:\Data\" becomes
    // "C:\Data".
    if (folder.size() > 3 && folder.back() == L'\\')
        folder.pop_back();
    return folder;
}

bool ResolveFolderArgumentOrWarn(HWND owner, std::wstring& argument)
{
    std::optional<std::wstring> folder = ResolveFolderArgument(argument);
    if (!folder) {
        GetShellPlatform().warn(owner, FormatResourceString(IDS_MSG_NOT_A_FILE_SYSTEM_FOLDER, argument));
        return false;
    }
    argument = *folder;
    return true;
}
