#pragma once
// The folders of a search, each walked once: two entries that name the same
// folder (in another letter case, with a trailing backslash, in the long-path
// form, through an 8.3 name or a link) are one, and with subfolders a folder
// inside another entry's folder is already walked with it. Folders are
// compared as the file system identifies them (volume and file index);
// those that cannot be opened, by their tidied and lowered text.

#include <string>
#include <vector>

// The entries in their order, less the repeated and covered ones; an entry
// keeps the text it was given.
std::vector<std::wstring> DistinctFolders(const std::vector<std::wstring>& folders, bool includeSubfolders);
