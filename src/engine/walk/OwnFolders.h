#pragma once
// The program's own folders: its storage folder (settings, histories,
// pages, unreadable files set aside), the crash journal's folder and the
// undo folder with its kept copies. A run never searches or replaces in
// them, whatever its criteria, as it never takes its own temporary files
// for the user's: a replace run that walked into its undo folder would
// overwrite the only copy of the old content that an undo puts back.
//
// Paths are compared whole name by name, without letter case, in the
// long-path form, after short (8.3) names are made long; a link or another
// drive letter for the same folder is not seen through.

#include <string>
#include <vector>

class COwnFolders {
public:
    // Replaces the list; empty entries are ignored. Folders that do not
    // exist (yet) count too.
    void Set(const std::vector<std::wstring>& folders);
    bool Empty() const { return m_folders.empty(); }
    // True when path (any form) is one of the folders or lies inside one.
    bool Contains(const std::wstring& path) const;

private:
    std::vector<std::wstring> m_folders;   // long-path form, lowered, no trailing '\'
};
