#include "engine/walk/FolderListing.h"

namespace {

bool IsDotEntry(const wchar_t* name)
{
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

}  // namespace

CFolderListing::~CFolderListing()
{
    Close();
}

void CFolderListing::Close()
{
    if (m_find != INVALID_HANDLE_VALUE) ::FindClose(m_find);
    m_find = INVALID_HANDLE_VALUE;
    m_firstPending = false;
}

bool CFolderListing::Open(const std::wstring& longFolder)
{
    Close();
    std::wstring pattern = longFolder;
    // The long-path form takes no doubled separator, and a root keeps its own.
    if (pattern.empty() || pattern.back() != L'\\') pattern += L'\\';
    pattern += L'*';
    // Basic information: the short 8.3 names are never used, and leaving them
    // out makes large folders list faster.
    m_find = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &m_first, FindExSearchNameMatch,
                                nullptr, FIND_FIRST_EX_LARGE_FETCH);
    m_firstPending = m_find != INVALID_HANDLE_VALUE;
    m_error = m_firstPending ? 0 : ::GetLastError();
    return m_firstPending;
}

bool CFolderListing::Next(WIN32_FIND_DATAW& entry)
{
    while (m_find != INVALID_HANDLE_VALUE) {
        if (m_firstPending) {
            entry = m_first;
            m_firstPending = false;
        } else if (!::FindNextFileW(m_find, &entry)) {
            Close();
            return false;
        }
        if (!IsDotEntry(entry.cFileName)) return true;
    }
    return false;
}
