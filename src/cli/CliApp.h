#pragma once
// One run of orvanta-cli: reads the command line, checks it, runs one search
// to its end (or to Ctrl+C) and gives the exit code.

#include <string>
#include <vector>

enum CliExitCode : int {
    CLI_EXIT_FOUND = 0,
    CLI_EXIT_NOTHING_FOUND = 1,
    CLI_EXIT_BAD_USAGE = 2,
    CLI_EXIT_REPLACE_FAILED = 3,   // a replace run in which some file failed
    CLI_EXIT_INTERRUPTED = 130,
};

int RunCli(const std::vector<std::wstring>& args);

// What Ctrl+C and Ctrl+Break do: the running search stops cleanly (a
// replacement in progress is rolled back) and RunCli returns 130. Safe from
// any thread; nothing happens when no search runs.
void InterruptCli();
