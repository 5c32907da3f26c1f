// orvanta-cli with one probe, for the test that sends it a real Ctrl+C.
// When the replacement of a file named big.txt reaches its second block, the
// probe sets the event named by ORVANTA_TEST_REPLACING and holds the run there
// until it is asked to stop (bounded): the signal then comes, for certain,
// while that replacement is in progress.

#include "cli/CliApp.h"
#include "engine/match/ContentPass.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr DWORD kHoldMs = 30000;

bool IsBigTxt(const std::wstring& path)
{
    const std::wstring name = L"\\big.txt";
    return path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0;
}

void HoldInBigTxt(const CTextFinder& handler, size_t block)
{
    if (handler.GetReplacementLength() < 0 || block != 1 || !IsBigTxt(handler.RunInputs().path))
        return;
    const wchar_t* name = ::_wgetenv(L"ORVANTA_TEST_REPLACING");
    HANDLE replacing = name ? ::OpenEventW(EVENT_MODIFY_STATE, FALSE, name) : nullptr;
    if (!replacing)
        return;
    ::SetEvent(replacing);
    ::CloseHandle(replacing);
    // The stop event is the run's own; the stop flag set with it still ends the pass.
    if (::WaitForSingleObject(handler.StopEvent(), kHoldMs) != WAIT_OBJECT_0)
        std::fputs("orvanta-cli-probe: the run was not asked to stop while big.txt was held\n", stderr);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    SetBlockProbe(HoldInBigTxt);
    std::vector<std::wstring> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return RunCli(args);
}
