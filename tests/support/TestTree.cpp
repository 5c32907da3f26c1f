#include "TestTree.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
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
            // Cleared only where an attribute may refuse the removal: a tree
            // of thousands of plain files saves several calls per file.
            if (data.dwFileAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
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

// A name the archive holds as it is: short, and of letters, digits and
// ". _ -" only, with "\" between folders.
bool ArchiveName(const std::wstring& relative, std::string& name)
{
    if (relative.empty() || relative.size() >= 100) return false;
    name.clear();
    for (wchar_t c : relative) {
        const bool plain = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
                           c == L'.' || c == L'_' || c == L'-';
        if (!plain && c != L'\\') return false;
        name += c == L'\\' ? '/' : static_cast<char>(c);
    }
    return name.front() != '/' && name.back() != '/' && name.find("..") == std::string::npos;
}

// One regular file in the ustar format: a 512-byte header, then the bytes
// padded to a whole block. The time is left at zero: tar -m sets the time
// of unpacking.
void AppendArchiveEntry(std::string& archive, const std::string& name, const std::string& bytes)
{
    char header[512] = {};
    std::memcpy(header, name.data(), name.size());
    std::snprintf(header + 100, 8, "%07o", 0644u);
    std::snprintf(header + 108, 8, "%07o", 0u);
    std::snprintf(header + 116, 8, "%07o", 0u);
    std::snprintf(header + 124, 12, "%011llo", static_cast<unsigned long long>(bytes.size()));
    std::snprintf(header + 136, 12, "%011o", 0u);
    header[156] = '0';
    std::memcpy(header + 257, "ustar", 6);
    std::memcpy(header + 263, "00", 2);
    // The sum counts its own field as spaces; six digits, NUL, space.
    std::memset(header + 148, ' ', 8);
    unsigned sum = 0;
    for (unsigned char c : header) sum += c;
    std::snprintf(header + 148, 7, "%06o", sum);
    archive.append(header, sizeof header);
    archive += bytes;
    archive.append((512 - bytes.size() % 512) % 512, '\0');
}

// Unpacked last: when it is there, every file before it is whole.
constexpr char kUnpackedMark[] = "orvanta_unpacked.mark";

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
    if (!m_created) return;
    // A tree that the host unpacked goes the same way: one run of rm, not
    // several calls per file. rm -r removes a link and never follows it.
    if (m_unpacked) {
        const size_t slash = m_root.rfind(L'\\');
        RunHostUntil(L"Z:\\bin\\rm", L"\"Z:\\bin\\rm\" -rf \"" + m_root.substr(slash + 1) + L"\"",
                     m_root.substr(0, slash), [&] { return !TestFileExists(m_root); });
    }
    RemoveLongTree(Long(m_root));   // all of it, or what the host left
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

void CTestTree::Files(const std::vector<TestFile>& files) const
{
    std::string archive;
    std::vector<const TestFile*> oneByOne;
    std::string name;
    for (const TestFile& file : files) {
        if (ArchiveName(file.relative, name)) AppendArchiveEntry(archive, name, file.bytes);
        else oneByOne.push_back(&file);
    }
    if (!archive.empty() && !Unpack(std::move(archive))) {
        oneByOne.clear();
        for (const TestFile& file : files) oneByOne.push_back(&file);
    }
    for (const TestFile* file : oneByOne) File(file->relative, file->bytes);
}

// Writes the archive beside the root, outside the tree, and has the host's
// tar unpack it into the root; false when the files did not all arrive.
bool CTestTree::Unpack(std::string archive) const
{
    AppendArchiveEntry(archive, kUnpackedMark, std::string());
    archive.append(2 * 512, '\0');   // the archive's end
    const std::wstring archivePath = m_root + L".tar";
    WriteTestFile(archivePath, archive);
    const std::wstring archiveName = archivePath.substr(archivePath.rfind(L'\\') + 1);
    const std::wstring mark = Long(Path(std::wstring(kUnpackedMark, kUnpackedMark + sizeof kUnpackedMark - 1)));
    m_unpacked = true;
    const bool unpacked =
        RunHostUntil(L"Z:\\bin\\tar", L"\"Z:\\bin\\tar\" -xmf \"../" + archiveName + L"\"", m_root,
                     [&] { return ::GetFileAttributesW(mark.c_str()) != INVALID_FILE_ATTRIBUTES; });
    ::DeleteFileW(mark.c_str());
    ::DeleteFileW(Long(archivePath).c_str());
    return unpacked;
}

bool CTestTree::HostFolders(const std::wstring& relative, const std::wstring& visible) const
{
    // The host makes the folders from the deepest one that exists, whose
    // change notification then tells that they are there.
    std::wstring existing, rest = relative;
    for (size_t slash = relative.find(L'\\'); slash != std::wstring::npos; slash = relative.find(L'\\', slash + 1)) {
        if (::GetFileAttributesW(Long(Path(relative.substr(0, slash))).c_str()) == INVALID_FILE_ATTRIBUTES) break;
        existing = relative.substr(0, slash);
        rest = relative.substr(slash + 1);
    }
    std::replace(rest.begin(), rest.end(), L'\\', L'/');
    // Whatever the host made is removed by the host's rm too: the platform
    // could not reach it.
    m_unpacked = true;
    const std::wstring seen = Long(Path(visible));
    return RunHostUntil(L"Z:\\bin\\mkdir", L"\"Z:\\bin\\mkdir\" -p \"" + rest + L"\"",
                        existing.empty() ? m_root : Path(existing),
                        [&] { return ::GetFileAttributesW(seen.c_str()) != INVALID_FILE_ATTRIBUTES; });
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

size_t CountTestFiles(const std::wstring& folder, const wchar_t* mask)
{
    WIN32_FIND_DATAW found;
    HANDLE find = ::FindFirstFileW(Long(folder + L"\\" + mask).c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    size_t count = 0;
    do
        ++count;
    while (::FindNextFileW(find, &found));
    ::FindClose(find);
    return count;
}
