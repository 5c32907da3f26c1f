/*
 * Turns a result's full path into one that can be handed to the shell, or reports why there is
 * none. ToShellPath tries the plain path first and then an 8.3 form, and puts both through the
 * same test, IsUsable, so a short form that is itself too long or badly named is turned down too.
 * ToShellPathsOrWarn does this for a whole selection and stops at the first failure. The long-path
 * prefix is added for calls to the file system and taken off again before a path is judged or
 * returned.
 */
#include "shell/ShellPath.h"

#include "resources/StringIds.h"
#include "shell/ShellPlatform.h"
#include "framework/ResourceString.h"

#include <cwctype>

namespace {

constexpr wchar_t kLongPrefix[] = L"\\\\?\\";
constexpr wchar_t kLongUncPrefix[] = L"\\\\?\\UNC\\";

// Equal only when both texts end together: "CON" against "CONIN$" stops at index 3 with b not at
// its end, so the result is false.
bool EqualsNoCase(const std::wstring& a, const wchar_t* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::towupper(a[i]) != std::towupper(b[i]))
            return false;
    return i == a.size() && !b[i];
}

bool IsDeviceBase(const std::wstring& base)
{
    static const wchar_t* const kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    for (const wchar_t* device : kDevices)
        if (EqualsNoCase(base, device))
            return true;
    // COM1..COM9, LPT1..LPT9 (also with the superscript digits the platform accepts).
    if (base.size() == 4 && (EqualsNoCase(base.substr(0, 3), L"COM") || EqualsNoCase(base.substr(0, 3), L"LPT"))) {
        wchar_t digit = base[3];
        return (digit >= L'1' && digit <= L'9') || digit == L'\u00b9' || digit == L'\u00b2' || digit == L'\u00b3';
    }
    return false;
}

// Position of the first character of the part after the root ("C:\",
// "\\server\share\"), or 0 when the path has no root of either kind.
size_t RootLength(const std::wstring& path)
{
    // The root itself is not tested as a name, so the colon of "C:" cannot be taken for part of
    // one.
    if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\')
        return 3;
    // For "\\srv\docs\a.txt" the backslashes are found at 5 and 10, so the root is 11 characters
    // long. A share without a trailing backslash is all root; a server alone is no root.
    if (path.compare(0, 2, L"\\\\") == 0) {
        size_t server = path.find(L'\\', 2);
        if (server == std::wstring::npos)
            return 0;
        size_t share = path.find(L'\\', server + 1);
        return share == std::wstring::npos ? path.size() : share + 1;
    }
    return 0;
}

// Walks the names after the root: "C:\a.\b.txt" starts at 3, finds "a." and is rejected for its
// folder. Empty names, left by a doubled or trailing backslash, are skipped.
bool HasRewrittenName(const std::wstring& path)
{
    size_t at = RootLength(path);
    while (at < path.size()) {
        size_t end = path.find(L'\\', at);
        if (end == std::wstring::npos)
            end = path.size();
        std::wstring name = path.substr(at, end - at);
        // Only the last name can open a device; any name loses a trailing dot or space.
        bool last = end == path.size();
        if (!name.empty() && (name.back() == L'.' || name.back() == L' '))
            return true;
        if (last && IsRewrittenName(name))
            return true;
        at = end + 1;
    }
    return false;
}

// MAX_PATH counts the terminating zero, so the longest usable path has 259 characters. An empty
// path fails here, which lets the short-form helpers return empty for "none".
bool IsUsable(const std::wstring& path)
{
    return !path.empty() && path.size() < MAX_PATH && RootLength(path) > 0 && !HasRewrittenName(path);
}

std::wstring ShortForm(const std::wstring& path)
{
    // The prefix lets the call reach a file whose plain path is too long or would be rewritten on
    // the way.
    std::wstring longForm = ShellLongPathForm(path);
    DWORD needed = ::GetShortPathNameW(longForm.c_str(), nullptr, 0);
    if (needed == 0)
        return {};
    std::wstring shortForm(needed, L'\0');
    DWORD written = ::GetShortPathNameW(longForm.c_str(), shortForm.data(), needed);
    // The first call's size includes the terminating zero, the second call's length does not. A
    // length not below the size therefore means that the form grew between the calls.
    if (written == 0 || written >= needed)
        return {};
    shortForm.resize(written);
    return StripLongPathPrefix(shortForm);
}

// Shortens the folder and keeps the last name as it is, because the receiver names its copy after
// it. A last name that is itself rewritten cannot be helped this way.
std::wstring ShortFolderForm(const std::wstring& path)
{
    size_t slash = path.find_last_of(L'\\');
    // A file directly in the root has no folder to shorten: in "C:\x.txt" slash + 1 is 3, the root
    // length.
    if (slash == std::wstring::npos || slash + 1 <= RootLength(path))
        return {};
    std::wstring name = path.substr(slash + 1);
    if (name.empty() || IsRewrittenName(name))
        return {};
    std::wstring folder = ShortForm(path.substr(0, slash));
    if (folder.empty())
        return {};
    // A folder that is a bare root may already end with a backslash, and a second one must not be
    // added.
    return folder + (folder.back() == L'\\' ? L"" : L"\\") + name;
}

}  // namespace

bool IsRewrittenName(const std::wstring& name)
{
    if (name.empty())
        return false;
    if (name.back() == L'.' || name.back() == L' ')
        return name != L"." && name != L"..";
    // The platform compares the part before the first dot or colon, spaces at its end dropped.
    size_t end = name.find_first_of(L".:");
    std::wstring base = name.substr(0, end);
    while (!base.empty() && base.back() == L' ')
        base.pop_back();
    return IsDeviceBase(base);
}

std::wstring ShellLongPathForm(const std::wstring& path)
{
    // Tested first, because a prefixed path also starts with two backslashes and would otherwise
    // be prefixed again as a share.
    if (path.compare(0, 4, kLongPrefix) == 0)
        return path;
    if (path.compare(0, 2, L"\\\\") == 0)
        return kLongUncPrefix + path.substr(2);
    return kLongPrefix + path;
}

std::wstring StripLongPathPrefix(const std::wstring& path)
{
    // The share prefix begins with the plain one, so it has to be tested first; otherwise
    // "\\?\UNC\srv\docs" would become "UNC\srv\docs".
    if (path.compare(0, 8, kLongUncPrefix) == 0)
        return L"\\\\" + path.substr(8);
    if (path.compare(0, 4, kLongPrefix) == 0)
        return path.substr(4);
    return path;
}

bool ShellPathExists(const std::wstring& path)
{
    return ::GetFileAttributesW(ShellLongPathForm(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<bool> MissingPaths(const std::vector<std::wstring>& paths)
{
    std::vector<bool> missing;
    missing.reserve(paths.size());
    for (const std::wstring& path : paths)
        missing.push_back(!ShellPathExists(path));
    return missing;
}

ShellPath ToShellPath(const std::wstring& path, ShellPathUse use)
{
    std::wstring plain = StripLongPathPrefix(path);
    if (IsUsable(plain))
        return {plain, ShellPathProblem::None};
    std::wstring candidate = use == ShellPathUse::Act ? ShortForm(plain) : ShortFolderForm(plain);
    if (IsUsable(candidate))
        return {candidate, ShellPathProblem::None};
    // A path that is both too long and badly named is reported for its name.
    bool tooLong = plain.size() >= MAX_PATH && !HasRewrittenName(plain);
    return {{}, tooLong ? ShellPathProblem::TooLong : ShellPathProblem::DeviceOrTrimmedName};
}

// All or nothing: forms already collected are dropped at the first failure, so a caller cannot act
// on part of the selection. An empty list gives an empty list, not nullopt.
std::optional<std::vector<std::wstring>> ToShellPathsOrWarn(HWND owner, const std::vector<std::wstring>& paths,
                                                            ShellPathUse use)
{
    std::vector<std::wstring> forms;
    forms.reserve(paths.size());
    for (const std::wstring& path : paths) {
        ShellPath form = ToShellPath(path, use);
        if (form.problem != ShellPathProblem::None) {
            UINT text = form.problem == ShellPathProblem::TooLong ? IDS_MSG_SHELL_PATH_TOO_LONG
                                                                  : IDS_MSG_SHELL_NAME_REWRITTEN;
            GetShellPlatform().warn(owner, FormatResourceString(text, StripLongPathPrefix(path)));
            return std::nullopt;
        }
        forms.push_back(std::move(form.path));
    }
    return forms;
}
