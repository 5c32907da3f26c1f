#pragma once
// A fresh folder under the temporary folder for one test, removed with its
// content at the end.

#include <string>

class CTestFolder {
public:
    explicit CTestFolder(const std::wstring& name);
    ~CTestFolder();
    CTestFolder(const CTestFolder&) = delete;
    CTestFolder& operator=(const CTestFolder&) = delete;

    // Without a trailing backslash.
    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
};

bool PathExists(const std::wstring& path);
void RemoveTree(const std::wstring& path);
