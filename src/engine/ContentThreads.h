#pragma once
// How many threads test the contents of a search's files. One is the walk's
// own thread alone, with no pool. Header only: the settings use it without
// linking the engine.

#include <algorithm>
#include <thread>

constexpr int kMaxContentThreads = 8;

// n brought into 1 .. kMaxContentThreads.
inline int ClampContentThreads(int n)
{
    return std::clamp(n, 1, kMaxContentThreads);
}

// The number of processors, from 1 to kMaxContentThreads.
inline int DefaultContentThreads()
{
    return ClampContentThreads(static_cast<int>(std::thread::hardware_concurrency()));
}
