#pragma once
// The shell and window calls of this library that show a window of their
// own, wait for the user or start another program. They are reached through
// one table so that tests can put their own in place and drive a choice,
// a failure or a cancelled confirmation without a modal loop; the program
// uses the platform's own. User-interface thread only.

#include <windows.h>
#include <oleidl.h>
#include <shellapi.h>

#include <functional>
#include <optional>
#include <string>

struct ShellPlatform {
    // ShellExecuteW with SW_SHOWNORMAL: owner, verb (null: the default), file, parameters (may be null).
    std::function<HINSTANCE(HWND, const wchar_t*, const wchar_t*, const wchar_t*)> execute;
    // SHFileOperationW.
    std::function<int(SHFILEOPSTRUCTW&)> fileOperation;
    // SHMultiFileProperties with no flags.
    std::function<HRESULT(IDataObject*)> multiFileProperties;
    // SHOpenWithDialog for a file, owned by owner; none when the system has
    // no such call (before Vista).
    std::function<std::optional<HRESULT>(HWND, const std::wstring&)> openWith;
    // TrackPopupMenu with TPM_RETURNCMD at a screen point, owned by owner: the chosen id, 0 for none.
    std::function<UINT(HMENU, POINT, HWND)> trackMenu;
    // OleSetClipboard.
    std::function<HRESULT(IDataObject*)> setClipboard;
    // DoDragDrop: data, source, allowed effects; the effect performed goes to the last argument.
    std::function<HRESULT(IDataObject*, IDropSource*, DWORD, DWORD*)> doDragDrop;
    // Shell_NotifyIconW.
    std::function<BOOL(DWORD, NOTIFYICONDATAW&)> notifyIcon;
    // A warning box with the caption "Orvanta", owned by owner.
    std::function<void(HWND, const std::wstring&)> warn;
};

// The table in use; the platform's own calls until something is put in place.
ShellPlatform& GetShellPlatform();
ShellPlatform PlatformShellCalls();

// Puts a table in place for its lifetime and the previous one back at its end.
class CShellPlatformScope {
public:
    explicit CShellPlatformScope(ShellPlatform platform);
    ~CShellPlatformScope();
    CShellPlatformScope(const CShellPlatformScope&) = delete;
    CShellPlatformScope& operator=(const CShellPlatformScope&) = delete;

private:
    ShellPlatform m_previous;
};
