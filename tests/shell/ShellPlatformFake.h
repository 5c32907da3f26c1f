#pragma once
// A shell table for tests: every call that would show a window, wait for the
// user or start a program is recorded and answered as the test says.

#include "shell/ShellPlatform.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ExecuteCall {
    std::wstring verb;   // empty: the default verb
    std::wstring file;
    std::wstring parameters;
};

struct FileOperationCall {
    UINT function;
    std::wstring from;   // with its zeros
    FILEOP_FLAGS flags;
    HWND owner;
};

class CShellPlatformFake {
public:
    CShellPlatformFake();

    std::vector<ExecuteCall> executed;
    std::vector<INT_PTR> executeResults;              // one per call; missing ones give 42
    std::vector<FileOperationCall> operations;
    // What the "shell" does with a deletion; by default nothing, and it reports success.
    std::function<int(SHFILEOPSTRUCTW&)> onFileOperation;
    std::vector<std::wstring> warnings;
    std::function<UINT(HMENU, POINT, HWND)> onTrackMenu;   // by default: nothing chosen
    int menusTracked = 0;
    HRESULT propertiesResult = S_OK;
    // The Open With dialog's answer; none: the system has no such dialog.
    std::optional<HRESULT> openWithResult;
    std::vector<std::wstring> openedWith;
    int propertiesShown = 0;
    std::function<HRESULT(IDataObject*)> onSetClipboard;   // by default: S_OK, nothing kept
    std::function<HRESULT(IDataObject*, IDropSource*, DWORD, DWORD*)> onDragDrop;
    struct NotifyCall {
        DWORD message;
        NOTIFYICONDATAW data;
    };
    std::vector<NotifyCall> notified;               // Shell_NotifyIconW; answered TRUE

private:
    CShellPlatformScope m_scope;
};
