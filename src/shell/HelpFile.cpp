#include "shell/HelpFile.h"

#include "framework/MessageBox.h"
#include "framework/ResourceString.h"
#include "resources/StringIds.h"
#include "shell/ShellOperations.h"
#include "shell/ShellPlatform.h"

#include <vector>

namespace {

constexpr wchar_t kHelpFileName[] = L"Orvanta Help.chm";

// Set by a CHelpFileScope; empty: the file beside the executable.
std::wstring& OverridePath()
{
    static std::wstring path;
    return path;
}

std::wstring ExecutableFolder()
{
    std::vector<wchar_t> module(MAX_PATH);
    for (;;) {
        DWORD length = ::GetModuleFileNameW(nullptr, module.data(), static_cast<DWORD>(module.size()));
        if (length == 0)
            return std::wstring();
        if (length < module.size()) {
            std::wstring path(module.data(), length);
            return path.substr(0, path.find_last_of(L'\\') + 1);
        }
        // A longer path than the buffer is cut without an error: try again larger.
        module.resize(module.size() * 2);
    }
}

bool Started(HINSTANCE result)
{
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace

const wchar_t* HelpTopicPage(HelpTopic topic)
{
    switch (topic) {
    case HelpTopic::GeneralOptions:
        return L"options-general.html";
    case HelpTopic::DisplayOptions:
        return L"options-display.html";
    case HelpTopic::SkipFilesOptions:
        return L"options-skip-files.html";
    case HelpTopic::Contents:
        break;
    }
    return L"";
}

std::wstring HelpFilePath()
{
    if (!OverridePath().empty())
        return OverridePath();
    return ExecutableFolder() + kHelpFileName;
}

bool OpenHelp(HWND owner, HelpTopic topic)
{
    const std::wstring path = HelpFilePath();
    if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        // Say so rather than do nothing at all.
        ShowMessageBox(owner, FormatResourceString(IDS_MSG_HELP_NOT_FOUND, path), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    const std::wstring page = HelpTopicPage(topic);
    if (page.empty())
        return ShellOpen(owner, path);   // as any file: with the program that opens .chm files
    // The file's own verb cannot name a page; the viewer takes "file::/page"
    // as its one argument, in quotes for the spaces of the path.
    const std::wstring argument = L"\"" + path + L"::/" + page + L"\"";
    return Started(GetShellPlatform().execute(owner, L"open", L"hh.exe", argument.c_str()));
}

CHelpFileScope::CHelpFileScope(std::wstring path) : m_previous(OverridePath())
{
    OverridePath() = std::move(path);
}

CHelpFileScope::~CHelpFileScope()
{
    OverridePath() = std::move(m_previous);
}
