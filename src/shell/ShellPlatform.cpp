/*
 * Fills the table of shell calls with thin wrappers around the platform's functions and keeps the
 * one table in use. Callers fetch it through GetShellPlatform for a call, and CShellPlatformScope
 * swaps its contents for a while.
 */
#include "shell/ShellPlatform.h"

#include "framework/MessageBox.h"

#include <ole2.h>
#include <shlobj.h>

ShellPlatform PlatformShellCalls()
{
    ShellPlatform calls;
    calls.execute = [](HWND owner, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters) {
        return ::ShellExecuteW(owner, verb, file, parameters, nullptr, SW_SHOWNORMAL);
    };
    calls.fileOperation = [](SHFILEOPSTRUCTW& operation) { return ::SHFileOperationW(&operation); };
    calls.multiFileProperties = [](IDataObject* data) { return ::SHMultiFileProperties(data, 0); };
    // Looked up at run time, so the program still starts where shell32 lacks the function. An
    // absent function gives nullopt, which stays distinct from a dialog that returned a failure
    // code.
    calls.openWith = [](HWND owner, const std::wstring& path) -> std::optional<HRESULT> {
        using OpenWithDialog = HRESULT(WINAPI*)(HWND, const OPENASINFO*);
        HMODULE shell32 = ::GetModuleHandleW(L"shell32.dll");
        auto dialog = shell32 ? reinterpret_cast<OpenWithDialog>(
                                    reinterpret_cast<void*>(::GetProcAddress(shell32, "SHOpenWithDialog")))
                              : nullptr;
        if (!dialog)
            return std::nullopt;
        OPENASINFO info = {};
        info.pcszFile = path.c_str();
        info.oaifInFlags = OAIF_ALLOW_REGISTRATION | OAIF_EXEC;
        return dialog(owner, &info);
    };
    calls.trackMenu = [](HMENU menu, POINT at, HWND owner) {
        return static_cast<UINT>(::TrackPopupMenu(menu, TPM_RETURNCMD, at.x, at.y, 0, owner, nullptr));
    };
    calls.setClipboard = [](IDataObject* data) { return ::OleSetClipboard(data); };
    calls.doDragDrop = [](IDataObject* data, IDropSource* source, DWORD allowed, DWORD* effect) {
        return ::DoDragDrop(data, source, allowed, effect);
    };
    calls.notifyIcon = [](DWORD message, NOTIFYICONDATAW& data) { return ::Shell_NotifyIconW(message, &data); };
    calls.warn = [](HWND owner, const std::wstring& text) { ShowMessageBox(owner, text, MB_OK | MB_ICONWARNING); };
    return calls;
}

ShellPlatform& GetShellPlatform()
{
    // Built on the first call and returned by reference, so a replacement reaches later callers.
    static ShellPlatform platform = PlatformShellCalls();
    return platform;
}

// The table in use is copied before the body overwrites it.
CShellPlatformScope::CShellPlatformScope(ShellPlatform platform) : m_previous(GetShellPlatform())
{
    GetShellPlatform() = std::move(platform);
}

// Nested scopes must end in reverse order, or an outer table would be put back too early.
CShellPlatformScope::~CShellPlatformScope()
{
    GetShellPlatform() = std::move(m_previous);
}
