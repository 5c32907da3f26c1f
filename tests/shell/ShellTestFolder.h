#pragma once
// File helpers of the shell's tests that reach any path through its
// long-path form. Their folders are the tests' one temporary tree
// (TestTree.h).

#include <string>

// The file with the text as its content; fails the test when it cannot.
void MakeFile(const std::wstring& path, const std::string& content = "x");
// The folder and every folder above it.
void MakeFolders(const std::wstring& path);
bool Exists(const std::wstring& path);
std::string ReadContent(const std::wstring& path);
// The text on the clipboard as CF_UNICODETEXT, empty when there is none.
std::wstring ClipboardText();
// A folder path below base longer than length characters, made on disk.
std::wstring MakeDeepFolder(const std::wstring& base, size_t length);
