#pragma once
// The one temporary tree of files and folders of the tests: a fresh folder
// under the temporary folder for one test, removed with all it holds when the
// test ends. Paths are relative to the root, with "\" between names; deep
// paths and device names work because everything is made through the
// long-path form. Removal never follows a link out of the tree: a link is
// removed, never entered.

#include <cstddef>
#include <string>
#include <vector>

// One file of a fixture written together with many others.
struct TestFile {
    std::wstring relative;
    std::string bytes;
};

class CTestTree {
public:
    // stem begins the folder's name; a process id and a counter follow.
    explicit CTestTree(const std::wstring& stem = L"orvanta_test_");
    ~CTestTree();
    CTestTree(const CTestTree&) = delete;
    CTestTree& operator=(const CTestTree&) = delete;

    // The root, without a trailing '\'.
    const std::wstring& Root() const { return m_root; }
    // Root, '\', relative: Path(L"") is the root with a trailing '\'.
    std::wstring Path(const std::wstring& relative) const { return m_root + L'\\' + relative; }
    // False when the folder could not be made (for instance a stem that the
    // host file system cannot store); every file made in it then fails.
    bool Created() const { return m_created; }

    // Makes the folder and every missing folder above it.
    void Folder(const std::wstring& relative) const;
    // Writes the file (and the folders above it) with the given bytes.
    void File(const std::wstring& relative, const std::string& bytes = std::string()) const;
    // Writes many files (and the folders above them) at once: the host's tar
    // unpacks them from one archive, so thousands of files cost a few calls
    // of the platform, not several each. A file the archive cannot name
    // plainly, or every file when the host cannot unpack, is written by File.
    void Files(const std::vector<TestFile>& files) const;
    // Makes the folder and every missing folder above it through the host,
    // for depths the platform cannot reach; visible is the part of relative
    // that the platform can see, waited for. False when the host could not.
    bool HostFolders(const std::wstring& relative, const std::wstring& visible) const;
    void AddAttributes(const std::wstring& relative, unsigned long attributes) const;
    // A link to a folder (target relative to the link's folder, for example
    // ".."); false when the platform cannot make one here.
    bool FolderLink(const std::wstring& relative, const std::wstring& target) const;
    // Empty when the file cannot be read.
    std::string Read(const std::wstring& relative) const;
    bool Exists(const std::wstring& relative) const;
    // The names in the root, sorted, joined by "|".
    std::wstring Listing() const;

private:
    bool Unpack(std::string archive) const;

    std::wstring m_root;
    bool m_created = false;
    mutable bool m_unpacked = false;   // the host has written into the tree
};

// Removes a folder with all it holds, links removed and never followed.
void RemoveTestTree(const std::wstring& folder);

// Whole-file helpers for fixtures, at full paths of any length; writing and
// reading fail the current test on error.
void WriteTestFile(const std::wstring& path, const std::string& bytes);
std::string ReadTestFile(const std::wstring& path);
bool TestFileExists(const std::wstring& path);
// How many entries of folder match mask ("*.tmp"); 0 when the folder is missing.
size_t CountTestFiles(const std::wstring& folder, const wchar_t* mask);
