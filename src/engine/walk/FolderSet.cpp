#include "engine/walk/FolderSet.h"

#include "base/UniqueHandle.h"
#include "engine/read/LongPath.h"
#include "engine/read/LowerCaseTable.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>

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

struct FolderKeyHash {
    size_t operator()(const FolderKey& key) const
    {
        if (!key.identified) return std::hash<std::wstring>()(key.text);
        return std::hash<uint64_t>()(key.index ^ (static_cast<uint64_t>(key.volume) << 32 | key.volume));
    }
};

// What the folders of one list need of the platform, each asked once: a list
// of thousands of folders in one parent opened that parent for each of them.
class CFolderKeys {
public:
    // The key of a folder given in the long-path form and, when resolved is
    // given, the folder's own path past any link on the way.
    FolderKey KeyOf(const std::wstring& longPath, std::wstring* resolved);
    // The key of a parent met before, from its text.
    const FolderKey& ParentKey(const std::wstring& longPath);

private:
    std::wstring m_buffer = std::wstring(32768, L'\0');
    std::unordered_map<std::wstring, FolderKey> m_parents;
};

FolderKey CFolderKeys::KeyOf(const std::wstring& longPath, std::wstring* resolved)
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
    if (!resolved) return key;
    const DWORD length = ::GetFinalPathNameByHandleW(folder.Get(), &m_buffer[0], static_cast<DWORD>(m_buffer.size()),
                                                     FILE_NAME_NORMALIZED);
    if (length > 0 && length < m_buffer.size()) resolved->assign(m_buffer, 0, length);
    return key;
}

const FolderKey& CFolderKeys::ParentKey(const std::wstring& longPath)
{
    auto found = m_parents.find(longPath);
    if (found == m_parents.end()) found = m_parents.emplace(longPath, KeyOf(longPath, nullptr)).first;
    return found->second;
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

}  // namespace

// Every folder and each of its parents is looked up in a set of the kept
// keys, so that the time grows with the list and not with its square.
std::vector<std::wstring> DistinctFolders(const std::vector<std::wstring>& folders, bool includeSubfolders)
{
    CFolderKeys keys;
    std::vector<Kept> kept;
    std::unordered_set<FolderKey, FolderKeyHash> seen;
    for (const std::wstring& folder : folders) {
        Kept entry;
        entry.text = folder;
        // An empty entry stands for the whole path field: kept, once.
        if (!folder.empty()) entry.key = keys.KeyOf(ToLongPathForm(folder), &entry.resolved);
        if (!seen.insert(entry.key).second) continue;
        kept.push_back(std::move(entry));
    }
    std::vector<std::wstring> result;
    for (const Kept& entry : kept) {
        bool covered = false;
        // A folder that does not exist gives no file twice: it stays, announced as before.
        if (includeSubfolders && entry.key.identified)
            for (const std::wstring& parent : ParentsOf(entry.resolved))
                if ((covered = seen.count(keys.ParentKey(parent)) != 0)) break;
        if (!covered) result.push_back(entry.text);
    }
    return result;
}
