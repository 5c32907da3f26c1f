#pragma once
// One small icon per type key ("<DIR>", "txt", "exe", ...) in a list's image
// list. The shell is asked by type only, never by the file itself, so every
// file of a type shows the same icon and each type adds one image, once:
// .exe, .ico and .cur files included, which would otherwise add the same
// generic picture again for every row.

#include "engine/records/FindRecords.h"

#include <commctrl.h>

#include <map>
#include <string>

class CIconCache {
public:
    // The images go into the list, which outlives the cache's use of it.
    // Images larger than the small icons are drawn from the large ones,
    // made smaller rather than larger.
    explicit CIconCache(HIMAGELIST images, bool fromLarge = false) : m_images(images), m_fromLarge(fromLarge) {}

    // The image of the record's type key; -1 when the shell has no icon.
    int ImageFor(const FileFindResult& record);
    size_t KeyCount() const { return m_indices.size(); }

private:
    int AddShellIcon(const std::wstring& key, bool isFolder);

    HIMAGELIST m_images;
    bool m_fromLarge;
    std::map<std::wstring, int> m_indices;
};
