#pragma once
// The help file "Orvanta Help.chm" beside the program's executable, opened
// with the system's help viewer at the page of a topic. User-interface
// thread only; the viewer is started through the shell table
// (ShellPlatform.h), so tests see what would start.

#include <windows.h>

#include <string>

// What the user asked help for: the whole file, or the page of one part of
// the program.
enum class HelpTopic { Contents, GeneralOptions, DisplayOptions, SkipFilesOptions };

// The page of the help file that a topic opens ("options-general.html");
// empty for Contents, which opens at the file's first page.
const wchar_t* HelpTopicPage(HelpTopic topic);

// The help file: "Orvanta Help.chm" in the folder of the process's
// executable, or the file a CHelpFileScope names.
std::wstring HelpFilePath();

// Opens the help file at the topic's page. When the file is missing, says
// so in a message box owned by owner and returns false; false too when the
// viewer could not be started.
bool OpenHelp(HWND owner, HelpTopic topic);

// For tests: the help file looked for while the scope lives.
class CHelpFileScope {
public:
    explicit CHelpFileScope(std::wstring path);
    ~CHelpFileScope();
    CHelpFileScope(const CHelpFileScope&) = delete;
    CHelpFileScope& operator=(const CHelpFileScope&) = delete;

private:
    std::wstring m_previous;
};
