#pragma once
// A fresh folder for one test in the test's working folder, removed with all
// it holds (names of any length) when the test ends; and file helpers that
// reach any path through its long-path form.

#include <string>

class CShellTestFolder {
public:
    CShellTestFolder();
    ~CShellTestFolder();
    CShellTestFolder(const CShellTestFolder&) = delete;
    CShellTestFolder& operator=(const CShellTestFolder&) = delete;

    // Plain path, without a trailing '\'.
    const std::wstring& Path() const { return m_path; }
    std::wstring File(const std::wstring& name) const { return m_path + L"\\" + name; }

private:
    std::wstring m_path;
};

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
