/*
 * Opens, deletes and shows the properties of files through the shell, and puts text on the
 * clipboard. The functions that act on files first turn plain paths into forms the shell accepts
 * with ToShellPathsOrWarn and stop when it gives none. What then starts a program, a file
 * operation or a dialog goes through the table from GetShellPlatform. Deleting reports per path
 * what is gone, and the others answer with a bool.
 */
#include "shell/ShellOperations.h"

#include "framework/ResourceString.h"
#include "framework/UniqueHandle.h"
#include "resources/StringIds.h"
#include "shell/ShellPath.h"
#include "shell/ShellPlatform.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <cstring>

namespace {

bool Opened(HINSTANCE result)
{
    // ShellExecute returns no real handle: a value above 32 means success, and one up to 32 is an
    // error code.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

FILEOP_FLAGS DeleteFlags(DeleteMode mode)
{
    switch (mode) {
    case DeleteMode::ToRecycleBin:
        return FOF_ALLOWUNDO;
    case DeleteMode::Permanently:
        // No flags: the shell asks its own question, and without FOF_ALLOWUNDO nothing goes to the
        // Recycle Bin.
        return 0;
    case DeleteMode::Silently:
        return FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR | FOF_NOERRORUI;
    }
    return 0;
}

// Tries three ways in turn, each only when the one before gave nothing: the path call, a simple
// list built without looking at the disk, and the desktop's parser. The list can still be invalid
// at the end, so the caller has to check it.
CItemIdList ItemIdListOf(IShellFolder* desktop, const std::wstring& path)
{
    CItemIdList list(::ILCreateFromPathW(path.c_str()));
    if (!list.IsValid())
        list.Reset(reinterpret_cast<PIDLIST_ABSOLUTE>(::SHSimpleIDListFromPath(path.c_str())));
    if (!list.IsValid()) {
        std::wstring name = path;
        ULONG attributes = ::PathIsDirectoryW(path.c_str()) ? SFGAO_FOLDER : 0;
        PIDLIST_RELATIVE parsed = nullptr;
        if (SUCCEEDED(desktop->ParseDisplayName(nullptr, nullptr, name.data(), nullptr, &parsed, &attributes)))
            list.Reset(reinterpret_cast<PIDLIST_ABSOLUTE>(parsed));
    }
    return list;
}

}  // namespace

bool ShellOpen(HWND owner, const std::wstring& path)
{
    if (path.empty())
        return false;
    std::optional<std::vector<std::wstring>> forms = ToShellPathsOrWarn(owner, {path}, ShellPathUse::Act);
    if (!forms)
        return false;
    const std::wstring& form = forms->front();
    const ShellPlatform& shell = GetShellPlatform();
    HINSTANCE result = shell.execute(::GetDesktopWindow(), nullptr, form.c_str(), nullptr);
    if (Opened(result))
        return true;
    INT_PTR code = reinterpret_cast<INT_PTR>(result);
    // Only a missing or incomplete association leads on to the Open With dialog; any other error
    // ends here.
    if (code != SE_ERR_NOASSOC && code != SE_ERR_ASSOCINCOMPLETE)
        return false;
    // No usable association: the shell's Open With dialog.
    std::optional<HRESULT> offered = shell.openWith ? shell.openWith(owner, form) : std::nullopt;
    // An empty optional means that the dialog call is not available, and control goes on to
    // rundll32 below.
    if (offered) {
        // Cancelling counts as handled, since the user did see the dialog and answered it.
        if (SUCCEEDED(*offered) || *offered == HRESULT_FROM_WIN32(ERROR_CANCELLED))
            return true;
        // Wine has the call but shows nothing: without a word the user
        // would think the double click was lost.
        shell.warn(owner, FormatResourceString(IDS_MSG_NO_PROGRAM_TO_OPEN, path));
        return false;
    }
    // Before Vista the dialog is an entry point of the shell started through
    // rundll32, which takes the rest of its command line as the path.
    std::wstring parameters = L"shell32.dll,OpenAs_RunDLL " + form;
    return Opened(shell.execute(::GetDesktopWindow(), L"open", L"rundll32.exe", parameters.c_str()));
}

bool OpenFileLocation(HWND owner, const std::wstring& path)
{
    size_t slash = path.find_last_of(L'\\');
    if (slash == std::wstring::npos)
        return false;
    // The backslash is kept: "C:\a.txt" gives "C:\", the root, while "C:" alone would mean the
    // drive's current folder.
    return ShellOpen(owner, path.substr(0, slash + 1));
}

// Builds the list format of SHFileOperation: each path ends in a null and one more null ends the
// list, so "a" and "b" become a, null, b, null, null. Without the last one the shell would read on
// past the end.
std::wstring BuildShellPathList(const std::vector<std::wstring>& paths)
{
    std::wstring list;
    for (const std::wstring& path : paths) {
        list += path;
        list.push_back(L'\0');
    }
    list.push_back(L'\0');
    return list;
}

DeleteResult DeleteFiles(HWND owner, const std::vector<std::wstring>& paths, DeleteMode mode)
{
    DeleteResult result;
    // One entry per path from the start, so the early returns also give the caller a list that
    // matches its rows.
    result.removed.assign(paths.size(), false);
    if (paths.empty())
        return result;
    // A silent delete has no owner window, neither for the path warning nor for the shell.
    HWND box = mode == DeleteMode::Silently ? nullptr : owner;
    std::optional<std::vector<std::wstring>> forms = ToShellPathsOrWarn(box, paths, ShellPathUse::Act);
    if (!forms)
        return result;
    std::wstring list = BuildShellPathList(*forms);
    SHFILEOPSTRUCTW operation = {};
    operation.hwnd = box;
    operation.wFunc = FO_DELETE;
    // Points into list, which has to stay unchanged until the operation returns.
    operation.pFrom = list.c_str();
    operation.fFlags = DeleteFlags(mode);
    int code = GetShellPlatform().fileOperation(operation);
    // A cancelled confirmation returns 0 too; only the aborted flag tells.
    result.succeeded = code == 0 && !operation.fAnyOperationsAborted;
    // Checked on the disk with the plain paths even after an error or a cancel, because a delete
    // that stopped halfway has still removed some files.
    result.removed = MissingPaths(paths);
    return result;
}

bool ShowFileProperties(HWND owner, const std::vector<std::wstring>& paths)
{
    if (paths.empty())
        return false;
    std::optional<std::vector<std::wstring>> forms = ToShellPathsOrWarn(owner, paths, ShellPathUse::Act);
    if (!forms)
        return false;
    IShellFolder* desktopRaw = nullptr;
    if (FAILED(::SHGetDesktopFolder(&desktopRaw)))
        return false;
    CComPtr<IShellFolder> desktop(desktopRaw);
    // Owns the id lists that items only points to, so both must last until GetUIObjectOf has
    // returned.
    std::vector<CItemIdList> lists;
    std::vector<PCUITEMID_CHILD> items;
    for (const std::wstring& form : *forms) {
        lists.push_back(ItemIdListOf(desktop.Get(), form));
        if (!lists.back().IsValid())
            return false;
        // The full list, seen from the desktop, stands in for a child item, so files from
        // different folders can share one data object.
        items.push_back(reinterpret_cast<PCUITEMID_CHILD>(lists.back().Get()));
    }
    IDataObject* dataRaw = nullptr;
    HRESULT hr = desktop.Get()->GetUIObjectOf(nullptr, static_cast<UINT>(items.size()), items.data(), IID_IDataObject,
                                        nullptr, reinterpret_cast<void**>(&dataRaw));
    if (FAILED(hr) || !dataRaw)
        return false;
    CComPtr<IDataObject> data(dataRaw);
    if (SUCCEEDED(GetShellPlatform().multiFileProperties(data.Get())))
        return true;
    // Wine has no properties sheet for several files: say so rather than
    // leave the menu's choice without an answer.
    GetShellPlatform().warn(owner, LoadResourceString(IDS_MSG_NO_PROPERTIES_SHEET));
    return false;
}

bool CopyTextToClipboard(HWND owner, const std::wstring& text)
{
    // Room for the text, its null and one spare character, which stays zero: "abc" takes 10 bytes,
    // of which 8 are copied.
    size_t bytes = (text.size() + 2) * sizeof(wchar_t);
    CGlobalMemory block(::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, bytes));
    if (!block.IsValid())
        return false;
    void* target = ::GlobalLock(block.Get());
    if (!target)
        return false;
    std::memcpy(target, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    ::GlobalUnlock(block.Get());
    // The block is filled before the clipboard is opened and emptied, so a failure up to here
    // leaves the user's old contents in place.
    if (!::OpenClipboard(owner))
        return false;
    ::EmptyClipboard();
    // The clipboard owns the block once SetClipboardData succeeds.
    bool placed = ::SetClipboardData(CF_UNICODETEXT, block.Get()) != nullptr;
    // Ownership is given up only on success; after a failure the block is still ours.
    if (placed)
        block.Release();
    ::CloseClipboard();
    return placed;
}
