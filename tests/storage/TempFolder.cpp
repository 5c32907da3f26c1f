/*
 * Gives each test a folder of its own under the working directory and small helpers to write, read
 * and look for files in it. The constructor clears and creates the folder, and the destructor
 * removes it through the same recursive RemoveTree. Folder paths carry a trailing backslash
 * throughout, because names are appended to them directly.
 */
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <memory>

namespace {

void RemoveTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW data;
    HANDLE first = ::FindFirstFileW((folder + L"*").c_str(), &data);
    if (first != INVALID_HANDLE_VALUE) {
        // Closes the search when this block ends, before RemoveDirectoryW runs: an open search
        // handle would keep the folder from going away.
        const std::unique_ptr<void, decltype(&::FindClose)> find(first, &::FindClose);
        do {
            const std::wstring name = data.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring path = folder + name;
            ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            // These attributes were read by the search, so resetting them on disk just above does
            // not hide that the entry is a folder.
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path + L"\\");
            else
                ::DeleteFileW(path.c_str());
        } while (::FindNextFileW(find.get(), &data));
    }
    ::RemoveDirectoryW(folder.c_str());
}

// The working directory, which CTest sets to this test's own build folder:
// the Wine prefix that runs the tests need not have a temporary folder.
std::wstring BaseFolder()
{
    wchar_t folder[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, folder);
    return std::wstring(folder) + L"\\";
}

}  // namespace

CTempFolder::CTempFolder(const std::wstring& stem)
{
    static int s_counter = 0;
    m_path = BaseFolder() + stem + std::to_wstring(::GetCurrentProcessId()) + L"_" +
             std::to_wstring(++s_counter) + L"\\";
    // Process ids are reused, so a run that was cut short may have left a folder of this very
    // name.
    RemoveTree(m_path);
    m_created = ::CreateDirectoryW(m_path.c_str(), nullptr) != 0;
}

CTempFolder::~CTempFolder()
{
    RemoveTree(m_path);
}

void WriteTestFile(const std::wstring& path, const std::string& bytes)
{
    FILE* file = _wfopen(path.c_str(), L"wb");
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(bytes.size(), std::fwrite(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
}

std::string ReadTestFile(const std::wstring& path)
{
    std::string bytes;
    FILE* file = _wfopen(path.c_str(), L"rb");
    // ASSERT_NE would not compile here, since it returns without a value; hence the separate check
    // for null.
    EXPECT_NE(nullptr, file) << "missing file";
    if (file == nullptr)
        return bytes;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

bool TestFileExists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
