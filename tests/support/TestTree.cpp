#include "TestTree.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <vector>

namespace {

// The long-path form of a full path, which it may already be.
std::wstring Long(const std::wstring& path)
{
    if (path.rfind(L"\\\\?\\", 0) == 0) return path;
    return L"\\\\?\\" + path;
}

// Runs a program of the host system (through Wine's Z: drive) in a folder,
// which changes a name in that folder, and waits until done() holds; false
// when it cannot be started or done() does not hold in time. Wine may report
// the host process ended before the change is made: the moment is the
// folder's change notification, set up before the program starts.
bool RunHostUntil(const wchar_t* program, std::wstring command, const std::wstring& folder,
                  const std::function<bool()>& done)
{
    HANDLE changed = ::FindFirstChangeNotificationW(
        folder.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME);
    if (changed == INVALID_HANDLE_VALUE) return false;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    bool started = ::CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                                    &startup, &process) != FALSE;
    if (started) {
        ::WaitForSingleObject(process.hProcess, 30000);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        const ULONGLONG deadline = ::GetTickCount64() + 30000;
        while (!done()) {
            const ULONGLONG now = ::GetTickCount64();
            if (now >= deadline ||
                ::WaitForSingleObject(changed, static_cast<DWORD>(deadline - now)) != WAIT_OBJECT_0)
                break;
            ::FindNextChangeNotification(changed);
        }
    }
    ::FindCloseChangeNotification(changed);
    return started && done();
}

// Wine follows a host link to a folder, so neither DeleteFileW nor
// RemoveDirectoryW takes it away; the host's rm removes the link itself.
void RemoveLink(const std::wstring& longPath)
{
    if (::DeleteFileW(longPath.c_str()) || ::RemoveDirectoryW(longPath.c_str())) return;
    const size_t slash = longPath.rfind(L'\\');
    const std::wstring folder = longPath.substr(4, slash - 4);  // without the \\?\ prefix
    RunHostUntil(L"Z:\\bin\\rm", L"\"Z:\\bin\\rm\" -f \"" + longPath.substr(slash + 1) + L"\"", folder,
                 [&] { return ::GetFileAttributesW(longPath.c_str()) == INVALID_FILE_ATTRIBUTES; });
}

void RemoveLongTree(const std::wstring& longFolder)
{
    WIN32_FIND_DATAW data = {};
    HANDLE find = ::FindFirstFileW((longFolder + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = longFolder + L'\\' + name;
            ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            const bool link = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
            if (link)
                RemoveLink(path);
            else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveLongTree(path);
            else
                ::DeleteFileW(path.c_str());
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    ::RemoveDirectoryW(longFolder.c_str());
}

}  // namespace

void RemoveTestTree(const std::wstring& folder)
{
    std::wstring plain = folder;
    if (!plain.empty() && plain.back() == L'\\') plain.pop_back();
    RemoveLongTree(Long(plain));
}

CTestTree::CTestTree(const std::wstring& stem)
{
    static std::atomic<int> counter{0};
    wchar_t temp[MAX_PATH] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH, temp);
    std::wstring folder(temp, length);
    if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    // Process ids come round again under Wine, and a run that was killed
    // leaves its tree: take the next name that is free.
    const std::wstring base = folder + L"\\" + stem + std::to_wstring(::GetCurrentProcessId()) + L"_";
    for (int attempt = 0; attempt < 1000 && !m_created; ++attempt) {
        m_root = base + std::to_wstring(counter++);
        m_created = ::CreateDirectoryW(Long(m_root).c_str(), nullptr) != FALSE;
        // Only a name that is taken is worth another attempt.
        if (!m_created && ::GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
}

CTestTree::~CTestTree()
{
    if (m_created) RemoveLongTree(Long(m_root));
}

void CTestTree::Folder(const std::wstring& relative) const
{
    size_t from = 0;
    while (from <= relative.size()) {
        size_t end = relative.find(L'\\', from);
        if (end == std::wstring::npos) end = relative.size();
        ::CreateDirectoryW(Long(Path(relative.substr(0, end))).c_str(), nullptr);
        from = end + 1;
    }
}

void CTestTree::File(const std::wstring& relative, const std::string& bytes) const
{
    const size_t slash = relative.rfind(L'\\');
    if (slash != std::wstring::npos) Folder(relative.substr(0, slash));
    WriteTestFile(Path(relative), bytes);
}

void CTestTree::AddAttributes(const std::wstring& relative, unsigned long attributes) const
{
    const std::wstring path = Long(Path(relative));
    const DWORD old = ::GetFileAttributesW(path.c_str());
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, old);
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), (old & ~FILE_ATTRIBUTE_NORMAL) | attributes));
}

bool CTestTree::FolderLink(const std::wstring& relative, const std::wstring& target) const
{
    const std::wstring link = Path(relative);
    ::CreateSymbolicLinkW(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY);
    auto isLink = [&] {
        const DWORD attributes = ::GetFileAttributesW(link.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    };
    if (isLink()) return true;
    // Wine makes no link through the platform call, but shows a link of the
    // host system as a reparse point: ask the host's ln for one.
    const std::wstring folder = link.substr(0, link.rfind(L'\\'));
    const std::wstring command =
        L"\"Z:\\bin\\ln\" -s \"" + target + L"\" \"" + link.substr(folder.size() + 1) + L"\"";
    return RunHostUntil(L"Z:\\bin\\ln", command, folder, isLink);
}

std::string CTestTree::Read(const std::wstring& relative) const
{
    return TestFileExists(Path(relative)) ? ReadTestFile(Path(relative)) : std::string();
}

bool CTestTree::Exists(const std::wstring& relative) const
{
    return TestFileExists(Path(relative));
}

std::wstring CTestTree::Listing() const
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data = {};
    HANDLE find = ::FindFirstFileW(Long(Path(L"*")).c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            if (name != L"." && name != L"..") names.push_back(name);
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    std::sort(names.begin(), names.end());
    std::wstring listing;
    for (const std::wstring& name : names) listing += (listing.empty() ? L"" : L"|") + name;
    return listing;
}

void WriteTestFile(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = ::CreateFileW(Long(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file) << "cannot create the fixture file";
    DWORD written = 0;
    const BOOL ok = bytes.empty() || ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()),
                                                 &written, nullptr);
    ::CloseHandle(file);
    ASSERT_TRUE(ok && written == bytes.size()) << "cannot write the fixture file";
}

std::string ReadTestFile(const std::wstring& path)
{
    HANDLE file = ::CreateFileW(Long(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot open a test file";
        return std::string();
    }
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    ::CloseHandle(file);
    return bytes;
}

bool TestFileExists(const std::wstring& path)
{
    return ::GetFileAttributesW(Long(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}
