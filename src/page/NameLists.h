#pragma once
// The one-line lists of the path and file-name boxes as the list dialogs
// show them: one entry per line, included and excluded apart, and joined
// back into one line. Joining is the inverse of the engine's split, so an
// entry survives a round trip whatever it begins with.

#include <string>
#include <vector>

struct NameLists {
    std::vector<std::wstring> include;
    std::vector<std::wstring> exclude;
};

// The path box's entries, empty ones left out: "-x" is the excluded folder x.
NameLists SplitFolderLists(const std::wstring& path);
// Included folders first, then each excluded one with its "-"; empty lines
// are left out.
std::wstring JoinFolderLists(const NameLists& lists);

// The file-name box's include and exclude masks (the engine's mask rules).
NameLists SplitMaskLists(const std::wstring& fileName);
// Each mask's leading dashes doubled, one more in front of an exclude mask;
// empty lines left out.
std::wstring JoinMaskLists(const NameLists& lists);
