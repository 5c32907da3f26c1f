/*
 * Tells whether a path is one of a set of folders or lies below one. Set stores the folders in a
 * lowered long-path form without trailing backslashes. Contains lowers and trims the queried path
 * too, so a plain prefix comparison is enough.
 */
#include "engine/walk/OwnFolders.h"

#include "engine/read/LongPath.h"
#include "engine/read/LowerCaseTable.h"

#include <windows.h>

namespace {

std::wstring Comparable(const std::wstring& path)
{
    std::wstring form = ToLongPathForm(path);
    // An 8.3 name of the folder, or of a folder above it, becomes its long name.
    const DWORD length = ::GetLongPathNameW(form.c_str(), nullptr, 0);
    // Zero means the lookup failed, as for a folder that does not exist; the path then stays as it
    // is.
    if (length > 0) {
        std::wstring full(length, L'\0');
        const DWORD written = ::GetLongPathNameW(form.c_str(), &full[0], length);
        // On success the second call leaves out the terminating null that the first one counted,
        // so written is below length.
        if (written > 0 && written < length) form.assign(full.c_str(), written);
    }
    while (!form.empty() && form.back() == L'\\') form.pop_back();
    return CLowerCaseTable::Instance().Lower(form);
}

}  // namespace

void COwnFolders::Set(const std::vector<std::wstring>& folders)
{
    m_folders.clear();
    for (const std::wstring& folder : folders)
        if (!folder.empty()) m_folders.push_back(Comparable(folder));
}

bool COwnFolders::Contains(const std::wstring& path) const
{
    if (m_folders.empty()) return false;
    std::wstring lowered = CLowerCaseTable::Instance().Lower(ToLongPathForm(path));
    while (!lowered.empty() && lowered.back() == L'\\') lowered.pop_back();
    for (const std::wstring& folder : m_folders) {
        if (lowered.size() < folder.size() || lowered.compare(0, folder.size(), folder) != 0) continue;
        if (lowered.size() == folder.size() || lowered[folder.size()] == L'\\') return true;
    }
    return false;
}
