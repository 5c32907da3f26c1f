/*
 * Tells whether a path is too long for the shell and, for such a path, asks the user and removes
 * the file or empty folder with the Win32 file calls. The question, the messages and the final
 * check use the plain form; RemoveAt alone gets the long one. Its error code only feeds the
 * failure message, while the caller's answer comes from looking at the path again.
 */
#include "shell/LongPathDelete.h"

#include "framework/MessageBox.h"
#include "framework/ResourceString.h"
#include "resources/StringIds.h"
#include "shell/ShellPath.h"

namespace {

std::wstring SystemMessage(DWORD error)
{
    wchar_t* text = nullptr;
    DWORD length = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                        FORMAT_MESSAGE_IGNORE_INSERTS,
                                    nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length ? std::wstring(text, length) : L"error " + std::to_wstring(error);
    if (text)
        ::LocalFree(text);
    // The system's text ends in a full stop and a line break, which would break up the sentence it
    // is put into: "Access is denied.\r\n" becomes "Access is denied".
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.'))
        message.pop_back();
    return message;
}

// The user has said yes to this very file: a read-only one goes too, as
// the shell's delete would take it after its own question.
DWORD RemoveAt(const std::wstring& longForm)
{
    DWORD attributes = ::GetFileAttributesW(longForm.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return ::GetLastError();
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return ::RemoveDirectoryW(longForm.c_str()) ? 0 : ::GetLastError();
    if (attributes & FILE_ATTRIBUTE_READONLY)
        ::SetFileAttributesW(longForm.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    if (::DeleteFileW(longForm.c_str()))
        return 0;
    // Read before the attributes are put back, since that call can overwrite the thread's last
    // error.
    DWORD error = ::GetLastError();
    if (attributes & FILE_ATTRIBUTE_READONLY)
        ::SetFileAttributesW(longForm.c_str(), attributes);
    return error;
}

}  // namespace

bool IsLongerThanShellTakes(const std::wstring& path)
{
    // MAX_PATH, 260, counts the closing null, so 259 characters still fit and 260 do not. The
    // prefix is stripped first so that its own characters do not count.
    return StripLongPathPrefix(path).size() >= MAX_PATH;
}

bool DeleteLongPath(HWND owner, const std::wstring& path)
{
    const std::wstring plain = StripLongPathPrefix(path);
    int answer = ShowMessageBox(owner, FormatResourceString(IDS_MSG_DELETE_LONG_PATH, plain),
                                MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    if (answer != IDYES)
        return false;
    if (DWORD error = RemoveAt(ShellLongPathForm(plain))) {
        ShowMessageBox(owner, FormatResourceString(IDS_MSG_DELETE_FAILED, {plain, SystemMessage(error)}),
                       MB_OK | MB_ICONWARNING);
    }
    return !ShellPathExists(plain);
}
