#include "engine/FolderSet.h"

#include "base/UniqueHandle.h"
#include "engine/LongPath.h"
#include "engine/LowerCaseTable.h"

#include <windows.h>

#include <cstdint>

namespace {

struct FolderKey {
    bool identified = false;
    DWORD volume = 0;
    uint64_t index = 0;
    std::wstring text;     // the resolved long-path form, lowered

    bool operator==(const FolderKey& o) const
    {
        return identified == o.identified && (identified ? volume == o.volume && index == o.index : text == o.text);
    }
};

FolderKey KeyOf(const std::wstring& longPath, std::wstring* resolved = nullptr)
{
    FolderKey key;
    key.text = CLowerCaseTable::Instance().Lower(longPath);
    if (resolved) *resolved = longPath;
    CFileHandle folder(::CreateFileW(longPath.c_str(), FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info = {};
    if (!folder.IsValid() || !::GetFileInformationByHandle(folder.Get(), &info)) return key;
    key.identified = true;
    key.volume = info.dwVolumeSerialNumber;
    key.index = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    // The folder's own path, past any link on the way, for its parents.
    if (!resolved) return key;
    std::wstring buffer(32768, L'\0');
    const DWORD length = ::GetFinalPathNameByHandleW(folder.Get(), &buffer[0], 32768, FILE_NAME_NORMALIZED);
    if (length > 0 && length < 32768) *resolved = buffer.substr(0, length);
    return key;
}

// The parents of a long-path form, nearest first, down to the drive root.
std::vector<std::wstring> ParentsOf(const std::wstring& path)
{
    std::vector<std::wstring> parents;
    std::wstring current = path;
    while (!current.empty() && current.back() == L'\\') current.pop_back();
    const size_t floor = current.rfind(L"\\\\?\\", 0) == 0 ? 4 : 0;
    for (size_t slash = current.find_last_of(L'\\'); slash != std::wstring::npos && slash > floor + 1;
         slash = current.find_last_of(L'\\')) {
        current.resize(slash);
        // A drive root keeps its backslash.
        parents.push_back(current.size() == floor + 2 ? current + L'\\' : current);
    }
    return parents;
}

struct Kept {
    std::wstring text;
    FolderKey key;
    std::wstring resolved;
};

bool Contains(const std::vector<Kept>& kept, const FolderKey& key, size_t except)
{
    for (size_t i = 0; i < kept.size(); ++i)
        if (i != except && kept[i].key == key) return true;
    return false;
}

}  // namespace

std::vector<std::wstring> DistinctFolders(const std::vector<std::wstring>& folders, bool includeSubfolders)
{
    std::vector<Kept> kept;
    for (const std::wstring& folder : folders) {
        Kept entry;
        entry.text = folder;
        // An empty entry stands for the whole path field: kept, once.
        if (!folder.empty()) entry.key = KeyOf(ToLongPathForm(folder), &entry.resolved);
        if (Contains(kept, entry.key, kept.size())) continue;
        kept.push_back(std::move(entry));
    }
    std::vector<std::wstring> result;
    for (size_t i = 0; i < kept.size(); ++i) {
        bool covered = false;
        // A folder that does not exist gives no file twice: it stays, announced as before.
        if (includeSubfolders && kept[i].key.identified)
            for (const std::wstring& parent : ParentsOf(kept[i].resolved))
                if ((covered = Contains(kept, KeyOf(parent), i))) break;
        if (!covered) result.push_back(kept[i].text);
    }
    return result;
}
