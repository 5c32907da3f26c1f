#pragma once
// Runs orvanta-cli.exe (beside the test program) with arguments, and gives
// its exit code and what it wrote to standard output and error (UTF-8).

#include <string>
#include <vector>

struct CliRun {
    int exit_code = -1;
    std::string out;
    std::string err;
    std::vector<std::string> OutLines() const;
};

// folder: the program's current folder; empty: this program's.
CliRun RunCliProgram(const std::vector<std::wstring>& args, const std::wstring& folder = std::wstring());
std::string Utf8(const std::wstring& text);

// Starts the program in a process group of its own, waits until its standard
// output holds wait_for, then sends it Ctrl+Break; false when the platform
// cannot deliver the signal here.
bool RunCliAndInterrupt(const std::vector<std::wstring>& args, const std::string& waitFor, CliRun& run);
