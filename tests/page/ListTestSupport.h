#pragma once
// What the results-list tests share: records made to order, a parent
// window served by the framework (it hands the list its notifications
// back), and a shell that records what the list asks of it.

#include "engine/records/FindRecords.h"
#include "framework/Window.h"
#include "page/IResultShell.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

std::unique_ptr<FileFindResult> MakeFile(const std::wstring& folder, const std::wstring& name,
                                         int64_t size = 10, int replaceCount = 0);
std::unique_ptr<FileFindResult> MakeFolder(const std::wstring& folder, const std::wstring& name);
std::unique_ptr<FileFindResult> MakeFailure(FindResultKind kind, FindReason reason, const std::wstring& name);

// A top-level window of a class whose procedure is CommonWindowProc.
class CListParent : public CWindow {
public:
    CListParent(int width, int height);
    ~CListParent() override;
};

class CRecordingShell : public IResultShell {
public:
    bool Open(HWND owner, const std::wstring& path) override;
    DeleteResult Delete(HWND owner, const std::vector<std::wstring>& paths, DeleteMode mode) override;
    bool CutToClipboard(HWND owner, const std::vector<std::wstring>& paths) override;
    bool CopyToClipboard(HWND owner, const std::vector<std::wstring>& paths) override;
    bool DragOut(HWND owner, const std::vector<std::wstring>& paths) override;
    ContextMenuResult ShowContextMenu(HWND owner, const std::vector<std::wstring>& paths, POINT at) override;
    void Beep() override { ++beeps; }

    bool succeed = true;            // what every operation reports
    std::vector<bool> removed;      // what a deletion or the menu reports gone; empty: every path
                                    // when succeed is set, none otherwise
    ContextMenuResult menuResult;   // removed is filled in from the above when the command is Delete
    std::vector<std::wstring> opened;
    std::vector<std::wstring> lastPaths;
    std::vector<std::wstring> calls;  // "delete", "delete permanently", "cut", "copy", "drag", "menu"
    POINT menuPoint = {};
    HWND lastOwner = nullptr;
    int beeps = 0;

private:
    std::vector<bool> Gone(const std::vector<std::wstring>& paths) const;
};
