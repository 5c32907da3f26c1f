/*
 * Builds and clears test fixtures directly on Win32 calls. The constructor and the destructor
 * share one recursive removal, so a folder is cleared before use as well as after it. The file
 * helpers report failures to the running test themselves.
 */
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

// The folder must end with a backslash, because the search mask and the entry names are appended
// directly. Entries go first, since RemoveDirectoryW takes only an empty folder.
void RemoveTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW data = {};
    HANDLE find = ::FindFirstFileW((folder + L"*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            // In a do-while loop, continue still evaluates the condition, so the search moves on.
            // Entering "." would recurse without end.
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path + L"\\");
            } else {
                ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileW(path.c_str());
            }
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    ::RemoveDirectoryW(folder.c_str());
}

}  // namespace

CTestFolder::CTestFolder()
{
    // The process id separates test programs running side by side, the counter the folders within
    // one.
    static std::atomic<int> counter{0};
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    m_path = std::wstring(temp) + L"orvanta_engine_" + std::to_wstring(::GetCurrentProcessId()) + L"_" +
             std::to_wstring(counter++) + L"\\";
    // A folder left by an earlier process with the same id would make CreateDirectoryW fail.
    RemoveTree(m_path);
    EXPECT_TRUE(::CreateDirectoryW(m_path.c_str(), nullptr));
}

CTestFolder::~CTestFolder()
{
    RemoveTree(m_path);
}

std::wstring CTestFolder::Listing() const
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data = {};
    HANDLE find = ::FindFirstFileW((m_path + L"*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            if (name != L"." && name != L"..") names.push_back(name);
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    // The order in which FindNextFileW returns names depends on the file system.
    std::sort(names.begin(), names.end());
    std::wstring listing;
    for (const std::wstring& name : names) listing += (listing.empty() ? L"" : L"|") + name;
    return listing;
}

void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    const BOOL ok = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
    ASSERT_TRUE(ok && written == bytes.size());
}

std::string ReadBytes(const std::wstring& path)
{
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot open a test file";
        return std::string();
    }
    LARGE_INTEGER size = {};
    ::GetFileSizeEx(file, &size);
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    DWORD got = 0;
    // An empty file skips the read, so got stays 0 and still equals the size.
    if (!bytes.empty()) ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    ::CloseHandle(file);
    EXPECT_EQ(bytes.size(), got);
    return bytes;
}

// A folder counts as existing too, since it has attributes.
bool FileExists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
