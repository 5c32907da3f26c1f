// orvanta-cli: one search of the engine from the command line, for scripts
// and for measuring the engine without a window.

#include "cli/CliApp.h"
#include "engine/replace/ReplaceSteps.h"

#include <windows.h>

#include <cwchar>

namespace {

// For tests only: with ORVANTA_CLI_TEST_EXIT_AT_STEP=N in the environment the
// process ends at once, as a killed one does, right after the Nth step of
// the run's replacements (ReplaceSteps.h), with exit code 99.
class CExitAtStep : public IReplaceStepObserver {
public:
    explicit CExitAtStep(unsigned long step) : m_left(step) {}
    void OnReplaceStep(ReplaceStep, const std::wstring&) override
    {
        if (--m_left == 0) ::TerminateProcess(::GetCurrentProcess(), 99);
    }

private:
    unsigned long m_left;
};

unsigned long ExitStepFromEnvironment()
{
    wchar_t value[32] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"ORVANTA_CLI_TEST_EXIT_AT_STEP", value, 32);
    return length > 0 && length < 32 ? std::wcstoul(value, nullptr, 10) : 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    CExitAtStep exitAtStep(ExitStepFromEnvironment());
    if (ExitStepFromEnvironment() != 0) SetReplaceStepObserver(&exitAtStep);
    std::vector<std::wstring> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    const int code = RunCli(args);
    SetReplaceStepObserver(nullptr);
    return code;
}
