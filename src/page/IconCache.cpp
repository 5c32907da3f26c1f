#include "page/IconCache.h"

#include "framework/UniqueHandle.h"
#include "page/ResultText.h"

#include <shellapi.h>

int CIconCache::ImageFor(const FileFindResult& record)
{
    const std::wstring key = TypeKeyOf(record);
    auto found = m_indices.find(key);
    if (found != m_indices.end())
        return found->second;
    const int image = AddShellIcon(key, record.is_folder);
    m_indices.emplace(key, image);
    return image;
}

int CIconCache::AddShellIcon(const std::wstring& key, bool isFolder)
{
    // With SHGFI_USEFILEATTRIBUTES only the name's type counts, so a short
    // stand-in name serves every path, however long or device-like.
    const std::wstring name = isFolder ? L"folder" : L"file." + key;
    SHFILEINFOW info = {};
    const DWORD attributes = isFolder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    if (!::SHGetFileInfoW(name.c_str(), attributes, &info, sizeof(info),
                          SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES) || !info.hIcon)
        return -1;
    CIconHandle icon(info.hIcon);
    return ImageList_ReplaceIcon(m_images, -1, icon.Get());
}
