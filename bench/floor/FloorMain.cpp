// orvanta-floor MODE [PATH]: the platform's floor for each benchmark workload.
//   walk DIR   list the tree
//   read DIR   list the tree and read every file
//   file FILE  read one file
//   nop        nothing: the cost of starting a program
// Prints "files=N folders=N bytes=N failures=N seconds=S" on standard output;
// the seconds are measured inside the process, start-up excluded.

#include "TreeWalker.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// The long-path form names the file itself: a plain "aux.c" would open the
// device, and paths past 260 characters would fail.
std::wstring LongPathForm(const wchar_t* path)
{
    std::wstring full(MAX_PATH, L'\0');
    DWORD length = ::GetFullPathNameW(path, static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length >= full.size()) {
        full.resize(length);
        length = ::GetFullPathNameW(path, length, full.data(), nullptr);
    }
    full.resize(length);
    while (full.size() > 3 && full.back() == L'\\')
        full.pop_back();
    if (full.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

bool Run(const std::wstring& mode, const wchar_t* path, CTreeWalker::Counts& counts)
{
    if (mode == L"nop")
        return true;
    if (!path)
        return false;
    CTreeWalker walker(mode != L"walk");
    if (mode == L"walk" || mode == L"read")
        walker.WalkFolder(LongPathForm(path));
    else if (mode != L"file")
        return false;
    else if (walker.ReadFile(LongPathForm(path)))
        counts.files = 1;
    else
        ++counts.failures;
    const CTreeWalker::Counts& walked = walker.GetCounts();
    counts.files += walked.files;
    counts.folders = walked.folders;
    counts.bytes = walked.bytes;
    counts.failures += walked.failures;
    return true;
}

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fputs("usage: orvanta-floor walk|read|file|nop [PATH]\n", stderr);
        return 2;
    }
    LARGE_INTEGER start, end;
    ::QueryPerformanceCounter(&start);
    CTreeWalker::Counts counts;
    if (!Run(argv[1], argc > 2 ? argv[2] : nullptr, counts)) {
        std::fputs("usage: orvanta-floor walk|read|file|nop [PATH]\n", stderr);
        return 2;
    }
    ::QueryPerformanceCounter(&end);
    std::printf("files=%llu folders=%llu bytes=%llu failures=%llu seconds=%.3f\n",
                static_cast<unsigned long long>(counts.files),
                static_cast<unsigned long long>(counts.folders),
                static_cast<unsigned long long>(counts.bytes),
                static_cast<unsigned long long>(counts.failures), Seconds(start, end));
    return counts.failures == 0 ? 0 : 1;
}
