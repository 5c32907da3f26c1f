#include "engine/criteria/FolderExclusions.h"

#include "engine/read/LongPath.h"
#include "engine/read/LowerCaseTable.h"

namespace {

bool HasRoot(const std::wstring& entry)
{
    const bool drive = entry.size() >= 2 && entry[1] == L':';
    const bool server = entry.size() >= 2 && (entry[0] == L'\\' || entry[0] == L'/') &&
                        (entry[1] == L'\\' || entry[1] == L'/');
    return drive || server;
}

bool StartsAtCurrentFolder(const std::wstring& entry)
{
    const size_t end = entry.find_first_of(L"\\/");
    const std::wstring first = entry.substr(0, end);
    return first == L"." || first == L"..";
}

// The names of a relative entry: separators of either kind, doubled ones and
// "." names dropped.
std::wstring RelativeNames(const std::wstring& entry)
{
    std::wstring names;
    size_t start = 0;
    while (start <= entry.size()) {
        size_t end = entry.find_first_of(L"\\/", start);
        if (end == std::wstring::npos) end = entry.size();
        const std::wstring name = entry.substr(start, end - start);
        if (!name.empty() && name != L".") names += (names.empty() ? L"" : L"\\") + name;
        start = end + 1;
    }
    return names;
}

// An absolute path as the entries are held: the ordinary form, lowered,
// without a trailing "\" (a drive root is then "c:").
std::wstring Comparable(const std::wstring& absolute)
{
    std::wstring text = CLowerCaseTable::Instance().Lower(FromLongPathForm(absolute));
    while (!text.empty() && text.back() == L'\\') text.pop_back();
    return text;
}

bool IsBoundary(const std::wstring& text, size_t at)
{
    return at == text.size() || text[at] == L'\\';
}

}  // namespace

void CFolderExclusions::Set(const std::vector<std::wstring>& entries)
{
    m_entries.clear();
    for (const std::wstring& text : entries) {
        Entry entry;
        entry.anchored = HasRoot(text) || StartsAtCurrentFolder(text);
        // A long-path form is made ordinary before it is tidied, which the
        // platform never does to it.
        entry.names = entry.anchored ? Comparable(ToAbsolutePath(FromLongPathForm(text)))
                                     : CLowerCaseTable::Instance().Lower(RelativeNames(text));
        if (!entry.names.empty()) m_entries.push_back(std::move(entry));
    }
}

bool CFolderExclusions::Excludes(const std::wstring& folder) const
{
    if (m_entries.empty()) return false;
    const std::wstring path = Comparable(folder);
    for (const Entry& entry : m_entries) {
        if (entry.anchored) {
            if (path.compare(0, entry.names.size(), entry.names) == 0 && IsBoundary(path, entry.names.size()))
                return true;
            continue;
        }
        for (size_t at = path.find(entry.names); at != std::wstring::npos; at = path.find(entry.names, at + 1))
            if ((at == 0 || path[at - 1] == L'\\') && IsBoundary(path, at + entry.names.size())) return true;
    }
    return false;
}
