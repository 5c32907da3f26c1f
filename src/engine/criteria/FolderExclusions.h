#pragma once
// The excluded folders of a search (the "-folder" entries of its path),
// compared as the file system names folders: by whole names, without letter
// case, with or without a trailing separator, in the long-path form or not.
// An entry with a drive or a server (C:\src\obj, \\server\share\obj), or one
// that starts at the current folder (.\obj, ..\obj), excludes that folder
// with everything below it; any other entry (obj, src\obj) excludes every
// folder whose path holds its names one after the other, with everything
// below. So -C:\X\proj leaves C:\X\project alone, and -1 leaves 10 and 100.

#include <string>
#include <vector>

class CFolderExclusions {
public:
    // The entries without their "-". An entry without any name ("-" alone,
    // "-\") excludes nothing.
    void Set(const std::vector<std::wstring>& entries);
    bool Empty() const { return m_entries.empty(); }
    // folder is absolute, in the long-path form or the ordinary one.
    bool Excludes(const std::wstring& folder) const;

private:
    struct Entry {
        std::wstring names;   // lowered, "\" between names, none at either end
        bool anchored = false;
    };

    std::vector<Entry> m_entries;
};
