// orvanta-floor ACTION [PATH]: the platform's floor for each benchmark workload.
//   walk DIR          list the tree
//   read DIR|FILE     list the tree and read every file, or read one file
//   open DIR          list the tree and open and close every file
//   crt DIR|FILE      read through the C runtime's streams, 1 KiB at a time
//   decode DIR|FILE   read, decode the ANSI code page and scan the text
//   poll DIR          read, with two zero-time waits on an event per file
//   offsets DIR|FILE  read at explicit offsets (OVERLAPPED) until a read gives nothing
//   pread DIR [N]     list the tree on one thread and read every file on N (default 8)
//   nop               nothing: the cost of starting a program
// Prints "files=N folders=N bytes=N failures=N hits=N seconds=S" on standard
// output; the seconds are measured inside the process, start-up excluded.

#include "ThreadedRead.h"
#include "TreeWalker.h"

#include <windows.h>

#include <algorithm>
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

bool ParseAction(const std::wstring& name, CTreeWalker::Action& action)
{
    using Action = CTreeWalker::Action;
    static const struct { const wchar_t* name; Action action; } kActions[] = {
        {L"walk", Action::List}, {L"read", Action::Read}, {L"file", Action::Read},
        {L"open", Action::Open}, {L"crt", Action::CrtRead}, {L"decode", Action::Decode},
        {L"poll", Action::PollRead}, {L"offsets", Action::OffsetRead},
    };
    for (const auto& entry : kActions) {
        if (name == entry.name) {
            action = entry.action;
            return true;
        }
    }
    return false;
}

bool Run(const std::wstring& name, const wchar_t* path, const wchar_t* threads, CTreeWalker::Counts& counts)
{
    if (name == L"nop")
        return true;
    if (name == L"pread") {
        if (!path)
            return false;
        counts = ReadOnThreads(LongPathForm(path), threads ? std::max(1, _wtoi(threads)) : 8);
        return true;
    }
    CTreeWalker::Action action;
    if (!path || !ParseAction(name, action))
        return false;
    CTreeWalker walker(action);
    const std::wstring target = LongPathForm(path);
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        walker.WalkFolder(target);
    else if (walker.VisitFile(target))
        counts.files = 1;
    else
        ++counts.failures;
    const CTreeWalker::Counts& walked = walker.GetCounts();
    counts.files += walked.files;
    counts.folders = walked.folders;
    counts.bytes = walked.bytes;
    counts.failures += walked.failures;
    counts.hits = walked.hits;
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
        std::fputs("usage: orvanta-floor walk|read|open|crt|decode|poll|offsets|pread|nop [PATH [THREADS]]\n", stderr);
        return 2;
    }
    LARGE_INTEGER start, end;
    ::QueryPerformanceCounter(&start);
    CTreeWalker::Counts counts;
    if (!Run(argv[1], argc > 2 ? argv[2] : nullptr, argc > 3 ? argv[3] : nullptr, counts)) {
        std::fputs("usage: orvanta-floor walk|read|open|crt|decode|poll|offsets|pread|nop [PATH [THREADS]]\n", stderr);
        return 2;
    }
    ::QueryPerformanceCounter(&end);
    std::printf("files=%llu folders=%llu bytes=%llu failures=%llu hits=%llu seconds=%.3f\n",
                static_cast<unsigned long long>(counts.files),
                static_cast<unsigned long long>(counts.folders),
                static_cast<unsigned long long>(counts.bytes),
                static_cast<unsigned long long>(counts.failures),
                static_cast<unsigned long long>(counts.hits), Seconds(start, end));
    return counts.failures == 0 ? 0 : 1;
}
