/*
 * Gives a test an empty folder whose lifetime is that of its object. Constructor and destructor
 * share the same recursive removal, which empties a folder depth first because Windows removes
 * only empty directories.
 */
#include "TestFolder.h"

#include <windows.h>

#include <atomic>

namespace {

std::atomic<int> g_serial{0};

}  // namespace

bool PathExists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void RemoveTree(const std::wstring& path)
{
    WIN32_FIND_DATAW data = {};
    HANDLE find = ::FindFirstFileW((path + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = data.cFileName;
            // These entries name the folder itself and its parent; following them would recurse
            // without end or leave the tree.
            if (name == L"." || name == L"..")
                continue;
            std::wstring child = path + L"\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                ::DeleteFileW(child.c_str());
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    ::RemoveDirectoryW(path.c_str());
}

CTestFolder::CTestFolder(const std::wstring& name)
{
    wchar_t temp[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH + 1, temp);
    // The process id separates test programs running together, the serial the folders within one.
    m_path = std::wstring(temp) + L"orvanta-test-" + name + L"-" +
             std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++g_serial);
    RemoveTree(m_path);
    ::CreateDirectoryW(m_path.c_str(), nullptr);
}

CTestFolder::~CTestFolder()
{
    RemoveTree(m_path);
}
