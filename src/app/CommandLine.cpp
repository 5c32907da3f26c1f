#include "app/CommandLine.h"

#include "engine/criteria/SearchFields.h"
#include "framework/MessageBox.h"
#include "framework/ResourceString.h"
#include "framework/UniqueHandle.h"
#include "resources/StringIds.h"
#include "shell/FolderArgument.h"

#include <windows.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <cwctype>

namespace {

bool IsUsageSwitch(const std::wstring& argument)
{
    for (const wchar_t* name : {L"/?", L"-?", L"--help", L"-h"})
        if (argument == name)
            return true;
    return false;
}

// "-x", "--x": an option. "/x", "/help": an option in the Windows manner; a
// "/" followed by a path ("/home/user" under Wine) is a path.
bool LooksLikeOption(const std::wstring& argument)
{
    if (argument.size() > 1 && argument[0] == L'-')
        return true;
    if (argument.size() < 2 || argument[0] != L'/')
        return false;
    for (size_t at = 1; at < argument.size(); ++at)
        if (!std::iswalpha(argument[at]))
            return false;
    return true;
}

// The first folder of the argument that is not there, as the page's Find
// names it; empty when every one is.
std::wstring FirstMissingFolder(const std::wstring& path)
{
    std::vector<std::wstring> folders;
    std::vector<std::wstring> excluded;
    SplitPathField(path, folders, excluded);
    for (const std::wstring& folder : folders)
        if (!::PathFileExistsW(folder.c_str()))
            return folder;
    return {};
}

}  // namespace

StartArguments ParseCommandLine(const wchar_t* commandLine)
{
    StartArguments arguments;
    int count = 0;
    CLocalMemory<LPWSTR*> argv(::CommandLineToArgvW(commandLine, &count));
    if (!argv.IsValid() || count < 2)
        return arguments;
    std::wstring first = argv.Get()[1];
    if (first == L"-autorun") {
        arguments.autorun = true;
        return arguments;
    }
    if (IsUsageSwitch(first)) {
        arguments.request = StartRequest::Usage;
        return arguments;
    }
    if (LooksLikeOption(first)) {
        arguments.request = StartRequest::UnknownOption;
        arguments.option = first;
        return arguments;
    }
    if (!first.empty() && first.back() == L'"')
        first.pop_back();
    arguments.path = first;
    return arguments;
}

std::wstring UsageText()
{
    std::wstring text;
    for (UINT line : {IDS_USAGE_SYNTAX, IDS_USAGE_FOLDER, IDS_USAGE_AUTORUN, IDS_USAGE_HELP}) {
        if (!text.empty())
            text += L"\n\n";
        text += LoadResourceString(line);
    }
    return text;
}

int ShowStartMessage(const std::wstring& text, unsigned icon)
{
    // Owned by no window of ours, the box would open behind a running main
    // window that has the foreground. A system-modal box is a topmost one
    // (Wine ignores MB_TOPMOST, but not this).
    return ShowMessageBox(nullptr, text, MB_OK | icon | MB_SETFOREGROUND | MB_SYSTEMMODAL);
}

std::optional<int> AnswerBeforeStart(StartArguments& arguments)
{
    switch (arguments.request) {
    case StartRequest::Usage:
        ShowStartMessage(UsageText(), MB_ICONINFORMATION);
        return kExitUsageShown;
    case StartRequest::UnknownOption:
        ShowStartMessage(FormatResourceString(IDS_MSG_UNKNOWN_OPTION, arguments.option) + L"\n\n" + UsageText(),
                         MB_ICONWARNING);
        return kExitUnknownOption;
    case StartRequest::Run:
        break;
    }
    if (!arguments.path)
        return std::nullopt;
    std::optional<std::wstring> folder = ResolveFolderArgument(*arguments.path);
    if (!folder) {
        ShowStartMessage(FormatResourceString(IDS_MSG_NOT_A_FILE_SYSTEM_FOLDER, *arguments.path), MB_ICONWARNING);
        return kExitFolderRefused;
    }
    const std::wstring missing = FirstMissingFolder(*folder);
    if (!missing.empty()) {
        ShowStartMessage(FormatResourceString(IDS_MSG_PATH_NOT_EXIST, missing), MB_ICONWARNING);
        return kExitFolderRefused;
    }
    arguments.path = *folder;
    return std::nullopt;
}
