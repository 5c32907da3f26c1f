#pragma once
// The entries of one folder, in the platform's listing order, without "."
// and "..". Owns the find handle, so that a walk stopped half-way through a
// folder still closes it.

#include <windows.h>

#include <string>

class CFolderListing {
public:
    CFolderListing() = default;
    ~CFolderListing();
    CFolderListing(const CFolderListing&) = delete;
    CFolderListing& operator=(const CFolderListing&) = delete;

    // Starts listing a folder given in the long-path form. False when it
    // cannot be listed (missing, not a folder, access denied).
    bool Open(const std::wstring& longFolder);
    // The next entry; false at the end.
    bool Next(WIN32_FIND_DATAW& entry);

private:
    void Close();

    HANDLE m_find = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW m_first = {};
    bool m_firstPending = false;   // m_first, from FindFirstFileExW, is not handed out yet
};
