#pragma once
// The floor of a search whose content tests run on several threads: one
// thread lists the tree, as a search's walk does, and hands every file
// through a bounded queue to N threads that open it and read it to the end.

#include "TreeWalker.h"

#include <string>

// path: a folder in the long-path form. The counts of the walk and every reader, summed.
CTreeWalker::Counts ReadOnThreads(const std::wstring& path, int threads);
