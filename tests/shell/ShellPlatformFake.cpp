/*
 * Fills the shared shell table with lambdas that record a call in the fake's public members or
 * pass it to a hook the test has set, then answer with a preset or default result. The m_scope
 * member is built from PlatformShellCalls() before the constructor body assigns these entries. The
 * lambdas capture this, so the fake has to stay alive and in place while code can still call them.
 */
#include "ShellPlatformFake.h"

namespace {

std::wstring Text(const wchar_t* text)
{
    return text ? text : L"";
}

// The whole double-zero list, its zeros included.
std::wstring PathList(const wchar_t* list)
{
    if (!list)
        return {};
    const wchar_t* end = list;
    // Stops at the first of two zeros in a row, so end + 2 takes in both: a, zero, b, zero, zero
    // gives five characters.
    while (*end || *(end + 1))
        ++end;
    return std::wstring(list, end + 2);
}

}  // namespace

CShellPlatformFake::CShellPlatformFake() : m_scope(PlatformShellCalls())
{
    ShellPlatform& platform = GetShellPlatform();
    platform.execute = [this](HWND, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters) {
        executed.push_back({Text(verb), Text(file), Text(parameters)});
        // The call is already in the list, so its own index is size - 1. With one preset result
        // the second call gets 42, and ShellExecute counts values above 32 as success.
        INT_PTR result = executed.size() <= executeResults.size() ? executeResults[executed.size() - 1] : 42;
        return reinterpret_cast<HINSTANCE>(result);
    };
    platform.fileOperation = [this](SHFILEOPSTRUCTW& operation) {
        operations.push_back({operation.wFunc, PathList(operation.pFrom), operation.fFlags, operation.hwnd});
        return onFileOperation ? onFileOperation(operation) : 0;
    };
    platform.multiFileProperties = [this](IDataObject*) {
        ++propertiesShown;
        return propertiesResult;
    };
    platform.openWith = [this](HWND, const std::wstring& path) {
        openedWith.push_back(path);
        return openWithResult;
    };
    platform.trackMenu = [this](HMENU menu, POINT at, HWND owner) {
        ++menusTracked;
        return onTrackMenu ? onTrackMenu(menu, at, owner) : 0u;
    };
    platform.setClipboard = [this](IDataObject* data) { return onSetClipboard ? onSetClipboard(data) : S_OK; };
    platform.doDragDrop = [this](IDataObject* data, IDropSource* source, DWORD allowed, DWORD* effect) {
        return onDragDrop ? onDragDrop(data, source, allowed, effect) : DRAGDROP_S_CANCEL;
    };
    platform.notifyIcon = [this](DWORD message, NOTIFYICONDATAW& data) {
        notified.push_back({message, data});
        return TRUE;
    };
    platform.warn = [this](HWND, const std::wstring& text) { warnings.push_back(text); };
}
