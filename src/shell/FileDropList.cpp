/*
 * Builds a file-drop block by placing a path list behind a DROPFILES header, and reads one back
 * through DragQueryFileW.
 */
#include "shell/FileDropList.h"

#include "shell/ShellOperations.h"

#include <shlobj.h>

#include <cstring>

CGlobalMemory BuildFileDropList(const std::vector<std::wstring>& paths)
{
    std::wstring list = BuildShellPathList(paths);
    // The list must already hold its closing zeros, as nothing is added for them: "C:\a" with its
    // two zeros is 6 characters, so 12 bytes after the 20 of the header.
    size_t listBytes = list.size() * sizeof(wchar_t);
    CGlobalMemory block(::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, sizeof(DROPFILES) + listBytes));
    if (!block.IsValid())
        return block;
    auto* header = static_cast<DROPFILES*>(::GlobalLock(block.Get()));
    if (!header)
        return CGlobalMemory();
    header->pFiles = sizeof(DROPFILES);
    header->pt = {0, 0};
    header->fNC = FALSE;
    header->fWide = TRUE;
    std::memcpy(reinterpret_cast<BYTE*>(header) + sizeof(DROPFILES), list.data(), listBytes);
    ::GlobalUnlock(block.Get());
    return block;
}

std::vector<std::wstring> ReadFileDropList(HGLOBAL block)
{
    std::vector<std::wstring> paths;
    auto drop = static_cast<HDROP>(block);
    UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The length comes without the closing zero, so the buffer has one character more, which
        // the resize below takes off again.
        UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        ::DragQueryFileW(drop, i, path.data(), length + 1);
        path.resize(length);
        paths.push_back(std::move(path));
    }
    return paths;
}
