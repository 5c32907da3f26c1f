#include "storage/UnreadableFiles.h"

#include <windows.h>

#include <algorithm>

namespace {

constexpr int kMaxAsideNumber = 99;

struct Notes {
    std::vector<std::wstring> pending;   // still to be set aside before a write
    std::vector<std::wstring> untold;    // not yet in a message
};

Notes& TheNotes()
{
    static Notes notes;
    return notes;
}

bool Contains(const std::vector<std::wstring>& paths, const std::wstring& path)
{
    // Storage paths are built by the program, so one spelling per file.
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

bool Exists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

void NoteUnreadableFile(const std::wstring& path)
{
    Notes& notes = TheNotes();
    if (Contains(notes.pending, path))
        return;
    notes.pending.push_back(path);
    notes.untold.push_back(path);
}

std::vector<std::wstring> TakeUnreadableFileNotes()
{
    std::vector<std::wstring> untold;
    untold.swap(TheNotes().untold);
    return untold;
}

std::wstring UnreadableName(const std::wstring& path, int n)
{
    const size_t slash = path.find_last_of(L"\\/");
    const size_t dot = path.rfind(L'.');
    const bool hasExtension = dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash);
    const std::wstring stem = hasExtension ? path.substr(0, dot) : path;
    const std::wstring extension = hasExtension ? path.substr(dot) : std::wstring();
    std::wstring name = stem + L".unreadable";
    if (n >= 2)
        name += L"(" + std::to_wstring(n) + L")";
    return name + extension;
}

bool SetAsideBeforeWriting(const std::wstring& path)
{
    std::vector<std::wstring>& pending = TheNotes().pending;
    auto entry = std::find(pending.begin(), pending.end(), path);
    if (entry == pending.end())
        return true;
    for (int n = 1; n <= kMaxAsideNumber && Exists(path); ++n) {
        // Without replacing: a file kept aside before must survive too.
        if (::MoveFileExW(path.c_str(), UnreadableName(path, n).c_str(), MOVEFILE_WRITE_THROUGH))
            break;
        const DWORD error = ::GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS)
            break;
    }
    if (Exists(path))
        return false;   // still locked, or every name taken: keep it where it is
    pending.erase(entry);
    return true;
}
