#pragma once
// A fresh folder for one test, removed with all it holds when the test ends.

#include <string>

class CTempFolder {
public:
    // stem begins the folder's name; a process id and a counter follow.
    explicit CTempFolder(const std::wstring& stem = L"orvanta storage test ");
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    // Ends with '\'.
    const std::wstring& Path() const { return m_path; }
    // False when the folder could not be made (for instance a name that the
    // host file system cannot store).
    bool Created() const { return m_created; }

private:
    std::wstring m_path;
    bool m_created = false;
};

// Whole-file helpers for fixtures; they fail the current test on error.
void WriteTestFile(const std::wstring& path, const std::string& bytes);
std::string ReadTestFile(const std::wstring& path);
bool TestFileExists(const std::wstring& path);
