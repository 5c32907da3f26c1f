#pragma once
// The program's command line: "orvanta.exe [folder | -autorun | /? | --help]".
// Only the first argument after the program name is looked at. Orvanta is a
// program of windows, so what the command line asks of it before the main
// window (its usage, a refused option, a folder that cannot be opened) is
// answered in a message box, in front of every window.

#include <optional>
#include <string>

enum class StartRequest {
    Run,             // the main window, with a page for path if there is one
    Usage,           // "/?", "-?", "--help" or "-h": the usage box, nothing else
    UnknownOption,   // any other argument that begins with "-", or "/" and a word
};

struct StartArguments {
    StartRequest request = StartRequest::Run;
    bool autorun = false;                  // "-autorun", exactly
    std::optional<std::wstring> path;      // a folder (a path or a shell name "::{...}")
    std::wstring option;                   // the unknown option, as given
};

// A quoted path ending with a backslash arrives with a stray quote at its
// end, which is dropped.
StartArguments ParseCommandLine(const wchar_t* commandLine);

// The usage text of the box, lines joined by line breaks.
std::wstring UsageText();

// Exit codes of a start that ends before the main window.
constexpr int kExitUsageShown = 0;
constexpr int kExitFolderRefused = 1;
constexpr int kExitUnknownOption = 2;

// Shows the usage, refuses an unknown option, or warns about a folder
// argument that is no folder of the file system or does not exist (as a
// page would at Find), and answers the exit code then. Otherwise none: the
// start goes on, with a shell name replaced by its folder.
std::optional<int> AnswerBeforeStart(StartArguments& arguments);

// A box of the start, before any window of its own: in front of every other
// window, also of a running Orvanta's main window that is the foreground one.
int ShowStartMessage(const std::wstring& text, unsigned icon);
