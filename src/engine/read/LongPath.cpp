/*
 * Converts paths between the ordinary and the prefixed long form by working on their text, with
 * the current folder filled in for relative ones. A path is first made absolute, then split into a
 * root that must stay whole (the drive, or server and share) and names that are tidied, and last
 * given the prefix that suits its root. Paths that already carry the prefix skip all of this.
 */
#include "engine/read/LongPath.h"

#include <windows.h>

#include <vector>

namespace {

const std::wstring kLongPrefix = L"\\\\?\\";
const std::wstring kLongUncPrefix = L"\\\\?\\UNC\\";

bool StartsWith(const std::wstring& text, const std::wstring& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool IsDriveLetter(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// The first call returns the size with the terminator, the second the length without it. If the
// folder grew in between, the second returns at least needed and the buffer holds no usable path,
// so the result is empty, as on failure.
std::wstring CurrentFolder()
{
    const DWORD needed = ::GetCurrentDirectoryW(0, nullptr);
    if (needed == 0) return std::wstring();
    std::wstring folder(needed, L'\0');
    const DWORD length = ::GetCurrentDirectoryW(needed, folder.data());
    folder.resize(length < needed ? length : 0);
    return folder;
}

// The path made absolute, with "\" separators. Relative forms are rare (a
// console argument); the few that need the platform's rules ("X:name", a
// drive's own current folder) go through GetFullPathNameW, which is safe
// here because the folder argument of a search is not a device name.
std::wstring Absolute(std::wstring path)
{
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == L':' && path[2] == L'\\') return path;
    if (StartsWith(path, L"\\\\")) return path;
    if (path.size() >= 2 && path[1] == L':') {
        std::vector<wchar_t> buffer(32768);
        const DWORD length = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(buffer.size()),
                                                buffer.data(), nullptr);
        if (length > 0 && length < buffer.size()) return std::wstring(buffer.data(), length);
        return path;
    }
    const std::wstring current = CurrentFolder();
    if (!path.empty() && path[0] == L'\\') return current.substr(0, 2) + path;  // rooted on the current drive
    // At a drive root current already ends in a separator; the doubled one makes an empty name,
    // which Normalise drops.
    return current + L'\\' + path;
}

// Splits at "\" and resolves "." and ".." above the root part.
std::wstring Normalise(const std::wstring& root, const std::wstring& rest)
{
    std::vector<std::wstring> names;
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find(L'\\', start);
        if (end == std::wstring::npos) end = rest.size();
        const std::wstring name = rest.substr(start, end - start);
        if (name == L"..") {
            if (!names.empty()) names.pop_back();
        } else if (!name.empty() && name != L".") {
            names.push_back(name);
        }
        start = end + 1;
    }
    std::wstring result = root;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) result += L'\\';
        result += names[i];
    }
    return result;
}

}  // namespace

std::wstring ToLongPathForm(const std::wstring& path)
{
    if (path.empty() || StartsWith(path, kLongPrefix) || StartsWith(path, L"\\\\.\\")) return path;
    // Tidied first, because the platform takes a prefixed path literally and would not resolve "."
    // or "/" in it.
    const std::wstring absolute = ToAbsolutePath(path);
    // The two leading separators give way to the prefix: \\server\share\x becomes
    // \\?\UNC\server\share\x.
    if (StartsWith(absolute, L"\\\\")) return kLongUncPrefix + absolute.substr(2);
    if (absolute.size() < 3 || absolute[1] != L':') return path;
    return kLongPrefix + absolute;
}

std::wstring ToAbsolutePath(const std::wstring& path)
{
    if (path.empty() || StartsWith(path, kLongPrefix) || StartsWith(path, L"\\\\.\\")) return path;
    const std::wstring absolute = Absolute(path);
    if (StartsWith(absolute, L"\\\\")) {
        // \\server\share\rest: server and share are the root.
        const size_t server = absolute.find(L'\\', 2);
        if (server == std::wstring::npos) return absolute;
        const size_t share = absolute.find(L'\\', server + 1);
        if (share == std::wstring::npos) return absolute;
        return Normalise(absolute.substr(0, share + 1), absolute.substr(share + 1));
    }
    if (absolute.size() < 3 || absolute[1] != L':') return path;
    return Normalise(absolute.substr(0, 3), absolute.substr(3));
}

std::wstring FromLongPathForm(const std::wstring& path)
{
    // Tested first, since the shorter prefix also begins this one.
    if (StartsWith(path, kLongUncPrefix)) return L"\\\\" + path.substr(kLongUncPrefix.size());
    // Without a drive after it the prefix is kept: a volume name behind it would be no valid path
    // once the prefix is gone.
    if (StartsWith(path, kLongPrefix) && path.size() >= kLongPrefix.size() + 2 &&
        IsDriveLetter(path[kLongPrefix.size()]) && path[kLongPrefix.size() + 1] == L':')
        return path.substr(kLongPrefix.size());
    return path;
}
