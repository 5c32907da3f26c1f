#include "TreeWalker.h"

#include "ScopedHandle.h"

namespace {

constexpr DWORD kReadSize = 64 * 1024;

bool IsDotEntry(const wchar_t* name)
{
    return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0));
}

} // namespace

CTreeWalker::CTreeWalker(bool readFiles) : m_readFiles(readFiles), m_buffer(kReadSize) {}

void CTreeWalker::WalkFolder(const std::wstring& path)
{
    WIN32_FIND_DATAW data;
    CScopedFind find(::FindFirstFileW((path + L"\\*").c_str(), &data));
    if (!find.IsValid()) {
        ++m_counts.failures;
        return;
    }
    ++m_counts.folders;
    do {
        if (!IsDotEntry(data.cFileName))
            VisitEntry(path, data);
    } while (::FindNextFileW(find.Get(), &data));
}

void CTreeWalker::VisitEntry(const std::wstring& folder, const WIN32_FIND_DATAW& data)
{
    const std::wstring path = folder + L"\\" + data.cFileName;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        // A linked folder can lead back to a parent: listed, never entered.
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            WalkFolder(path);
        return;
    }
    ++m_counts.files;
    if (m_readFiles && !ReadFile(path))
        ++m_counts.failures;
}

bool CTreeWalker::ReadFile(const std::wstring& path)
{
    CScopedFile file(::CreateFileW(path.c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.IsValid())
        return false;
    DWORD got = 0;
    while (::ReadFile(file.Get(), m_buffer.data(), kReadSize, &got, nullptr) && got > 0)
        m_counts.bytes += got;
    return true;
}
