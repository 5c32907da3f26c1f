#pragma once
// The platform's file-drop block (CF_HDROP): a 20-byte DROPFILES header with
// the wide-character flag, then every path in UTF-16 followed by a zero, then
// one more zero. A moveable, shareable global block of exactly that size.

#include "framework/UniqueHandle.h"

#include <string>
#include <vector>

// Paths are given as they are: callers pass shell forms (ShellPath.h).
// None when memory cannot be allocated or locked.
CGlobalMemory BuildFileDropList(const std::vector<std::wstring>& paths);

// The paths of a file-drop block, in order (what a drop target reads).
std::vector<std::wstring> ReadFileDropList(HGLOBAL block);
