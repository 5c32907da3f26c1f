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

// Starts orvanta-cli-probe.exe, orvanta-cli with a probe that holds the
// replacement of big.txt at its second block, on a console it shares with
// this process; once it holds there, sends the console Ctrl+C. False when
// the platform cannot deliver the signal here.
bool RunCliInterruptedInBigTxt(const std::vector<std::wstring>& args, CliRun& run);
