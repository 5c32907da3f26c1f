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
    // cannot be listed (missing, not a folder, access denied, too deep for
    // the host); Error() then says why.
    bool Open(const std::wstring& longFolder);
    // The platform's error code of an Open that failed; 0 after one that
    // worked. ERROR_FILE_NOT_FOUND is a folder without any entry (a root of
    // an empty volume has not even "." and "..").
    unsigned long Error() const { return m_error; }
    // The next entry; false at the end.
    bool Next(WIN32_FIND_DATAW& entry);

private:
    void Close();

    HANDLE m_find = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW m_first = {};
    bool m_firstPending = false;   // m_first, from FindFirstFileExW, is not handed out yet
    unsigned long m_error = 0;
};
