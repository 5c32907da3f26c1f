#pragma once
// One run of orvanta-cli: reads the command line, checks it, runs one search
// to its end (or to Ctrl+C) and gives the exit code.

#include <string>
#include <vector>

enum CliExitCode : int {
    CLI_EXIT_FOUND = 0,
    CLI_EXIT_NOTHING_FOUND = 1,
    CLI_EXIT_BAD_USAGE = 2,
    CLI_EXIT_INTERRUPTED = 130,
};

int RunCli(const std::vector<std::wstring>& args);
