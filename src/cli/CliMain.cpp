// orvanta-cli: one search of the engine from the command line, for scripts
// and for measuring the engine without a window.

#include "cli/CliApp.h"

int wmain(int argc, wchar_t** argv)
{
    std::vector<std::wstring> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return RunCli(args);
}
