/*
 * Lets the user choose one folder and hands back its path. BrowseForFolder tries the common item
 * dialog first; if that object can't be created, BrowseTheOldWay does the whole job with the same
 * arguments. Both report true only for a path that isn't empty, and a cancel leaves chosen as it
 * was.
 */
#include "page/FolderBrowser.h"

#include "framework/UniqueHandle.h"

#include <shlobj.h>
#include <shobjidl.h>

#include <cwchar>
#include <memory>

namespace {

// Where the picker is missing: the browser of folders, the initial folder
// preselected once it is up.
int CALLBACK PreselectFolder(HWND browser, UINT message, LPARAM, LPARAM data)
{
    // TRUE says data is a path string, not an item list. BrowseTheOldWay passes 0 for an empty
    // initial, so nothing is preselected then.
    if (message == BFFM_INITIALIZED && data)
        ::SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, data);
    return 0;
}

bool BrowseTheOldWay(HWND owner, const std::wstring& initial, std::wstring& chosen)
{
    BROWSEINFOW info = {};
    info.hwndOwner = owner;
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    info.lpfn = PreselectFolder;
    info.lParam = initial.empty() ? 0 : reinterpret_cast<LPARAM>(initial.c_str());
    CItemIdList list(::SHBrowseForFolderW(&info));
    if (!list.IsValid())
        return false;
    // SHGetPathFromIDListEx takes a path of any length.
    std::wstring path(32768, L'\0');
    if (!::SHGetPathFromIDListEx(list.Get(), path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT))
        return false;
    // The buffer has 32768 characters; cutting at the first null leaves just the path, without the
    // padding.
    path.resize(wcslen(path.c_str()));
    chosen = path;
    return !chosen.empty();
}

}  // namespace

bool BrowseForFolder(HWND owner, const std::wstring& initial, std::wstring& chosen)
{
    IFileOpenDialog* raw = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_PPV_ARGS(&raw))))
        return BrowseTheOldWay(owner, initial, chosen);
    CComPtr<IFileOpenDialog> dialog(raw);
    FILEOPENDIALOGOPTIONS options = 0;
    dialog.Get()->GetOptions(&options);
    // SetOptions replaces the whole set, so the dialog's defaults are read first and added to.
    dialog.Get()->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR);
    IShellItem* start = nullptr;
    if (!initial.empty() &&
        SUCCEEDED(::SHCreateItemFromParsingName(initial.c_str(), nullptr, IID_PPV_ARGS(&start)))) {
        CComPtr<IShellItem> folder(start);
        dialog.Get()->SetFolder(folder.Get());
    }
    if (FAILED(dialog.Get()->Show(owner)))
        return false;  // cancelled
    IShellItem* result = nullptr;
    if (FAILED(dialog.Get()->GetResult(&result)))
        return false;
    CComPtr<IShellItem> item(result);
    PWSTR path = nullptr;
    if (FAILED(item.Get()->GetDisplayName(SIGDN_FILESYSPATH, &path)))
        return false;
    // The shell allocated this string; the deleter frees it on return, after chosen has its own
    // copy.
    std::unique_ptr<wchar_t, decltype(&::CoTaskMemFree)> owned(path, ::CoTaskMemFree);
    chosen = owned.get();
    return !chosen.empty();
}
