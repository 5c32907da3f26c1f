/*
 * Converts between a one-line list separated by semicolons and separate include and exclude lists,
 * with one pair of functions for folders and one for file-name masks. Folder entries are told
 * apart here by a leading dash, while masks go to the engine's SplitNameMasks, which is why only
 * masks get their dashes doubled on joining. Both joins write the includes before the excludes, so
 * a line that mixed them comes back regrouped.
 */
#include "page/NameLists.h"

#include "engine/criteria/SearchFields.h"

namespace {

void AppendEntry(std::wstring& joined, const std::wstring& entry)
{
    if (!joined.empty())
        joined += L';';
    joined += entry;
}

// "-x" becomes "--x": the split takes half of the leading dashes back off.
std::wstring DoubledDashes(const std::wstring& mask)
{
    size_t dashes = mask.find_first_not_of(L'-');
    // A mask of nothing but dashes counts as all leading: "--" becomes "----".
    if (dashes == std::wstring::npos)
        dashes = mask.size();
    return std::wstring(dashes, L'-') + mask;
}

}  // namespace

NameLists SplitFolderLists(const std::wstring& path)
{
    NameLists lists;
    for (const std::wstring& entry : SplitAtSemicolon(path)) {
        if (entry.empty())
            continue;
        // Only one dash is the marker: "-tmp" excludes "tmp", "--tmp" excludes "-tmp".
        if (entry[0] == L'-')
            lists.exclude.push_back(entry.substr(1));
        else
            lists.include.push_back(entry);
    }
    return lists;
}

std::wstring JoinFolderLists(const NameLists& lists)
{
    std::wstring joined;
    for (const std::wstring& folder : lists.include)
        if (!folder.empty())
            AppendEntry(joined, folder);
    for (const std::wstring& folder : lists.exclude)
        if (!folder.empty())
            AppendEntry(joined, L"-" + folder);
    return joined;
}

NameLists SplitMaskLists(const std::wstring& fileName)
{
    NameLists lists;
    SplitNameMasks(fileName, lists.include, lists.exclude);
    return lists;
}

std::wstring JoinMaskLists(const NameLists& lists)
{
    std::wstring joined;
    for (const std::wstring& mask : lists.include)
        if (!mask.empty())
            AppendEntry(joined, DoubledDashes(mask));
    // The marker is added after the doubling: an excluded "-a" becomes "--a", then "---a".
    for (const std::wstring& mask : lists.exclude)
        if (!mask.empty())
            AppendEntry(joined, L"-" + DoubledDashes(mask));
    return joined;
}
