/*
 * Makes, checks and reads files and folders for the shell tests, and fetches the clipboard's text.
 * MakeFile, MakeFolders and ReadContent convert each path with ShellLongPathForm just before the
 * Win32 call, so callers pass plain paths. MakeDeepFolder only builds a long string and leaves the
 * disk work to MakeFolders.
 */
#include "ShellTestFolder.h"

#include "framework/UniqueHandle.h"
#include "shell/ShellPath.h"

#include <gtest/gtest.h>
#include <windows.h>

void MakeFile(const std::wstring& path, const std::string& content)
{
    CFileHandle file(::CreateFileW(ShellLongPathForm(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file.IsValid()) << "cannot make the test file";
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(file.Get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr));
}

void MakeFolders(const std::wstring& path)
{
    // Starting at index 3 skips a drive's root: in C:\a\b the first backslash found is at 4, so
    // C:\a is made before C:\a\b. A level that exists already just makes its call fail, which is
    // passed over.
    size_t at = path.find(L'\\', 3);
    while (true) {
        ::CreateDirectoryW(ShellLongPathForm(path.substr(0, at)).c_str(), nullptr);
        if (at == std::wstring::npos)
            break;
        at = path.find(L'\\', at + 1);
    }
}

bool Exists(const std::wstring& path)
{
    return ShellPathExists(path);
}

std::string ReadContent(const std::wstring& path)
{
    CFileHandle file(::CreateFileW(ShellLongPathForm(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, 0, nullptr));
    if (!file.IsValid())
        return {};
    // Content beyond the first 256 bytes is not returned.
    char buffer[256];
    DWORD read = 0;
    ::ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr);
    return std::string(buffer, read);
}

std::wstring MakeDeepFolder(const std::wstring& base, size_t length)
{
    std::wstring path = base;
    for (int i = 0; path.size() <= length; ++i)
        path += L"\\folder number " + std::to_wstring(i) + L" with a long name";
    MakeFolders(path);
    return path;
}

std::wstring ClipboardText()
{
    std::wstring text;
    if (!::OpenClipboard(nullptr))
        return text;
    // The handle stays the clipboard's property, so it is unlocked but not freed.
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(::GlobalLock(data));
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return text;
}
