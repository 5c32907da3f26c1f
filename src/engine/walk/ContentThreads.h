#pragma once
// How many threads test the contents of a search's files. One is the walk's
// own thread alone, with no pool. Header only: the settings use it without
// linking the engine.

#include <windows.h>

#include <algorithm>
#include <thread>

constexpr int kMaxContentThreads = 8;
// Under Wine every open, first read and close of a file is a request to the
// one server process of the session, whatever thread makes it: two threads
// keep it busy, and more only queue there. On a busy machine eight threads
// ran slower than one and slower than two.
constexpr int kDefaultContentThreadsUnderWine = 2;

// n brought into 1 .. kMaxContentThreads.
inline int ClampContentThreads(int n)
{
    return std::clamp(n, 1, kMaxContentThreads);
}

// The default for so many processors: their number, from 1 to
// kMaxContentThreads, and under Wine at most kDefaultContentThreadsUnderWine.
inline int DefaultContentThreadsFor(int processors, bool underWine)
{
    const int n = ClampContentThreads(processors);
    return underWine ? std::min(n, kDefaultContentThreadsUnderWine) : n;
}

// Wine's ntdll exports its version; Windows' does not.
inline bool RunsUnderWine()
{
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

inline int DefaultContentThreads()
{
    return DefaultContentThreadsFor(static_cast<int>(std::thread::hardware_concurrency()), RunsUnderWine());
}
