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
                          SHGFI_ICON | (m_fromLarge ? SHGFI_LARGEICON : SHGFI_SMALLICON) | SHGFI_USEFILEATTRIBUTES) || !info.hIcon)
        return -1;
    CIconHandle icon(info.hIcon);
    // The image list takes an icon of another size only in part: it gets
    // one of its own size, made smaller from the large one.
    int cx = 0;
    int cy = 0;
    if (m_fromLarge && ImageList_GetIconSize(m_images, &cx, &cy)) {
        if (HICON sized = static_cast<HICON>(::CopyImage(icon.Get(), IMAGE_ICON, cx, cy, 0)))
            icon.Reset(sized);
    }
    return ImageList_ReplaceIcon(m_images, -1, icon.Get());
}
