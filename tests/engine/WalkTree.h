#pragma once
// A small tree of files and folders for one walk test, under a fresh folder
// of the temporary folder, removed when the test ends. Paths are relative to
// the root, with "\" between names; deep paths and device names work because
// everything is made through the long-path form. Removal never follows a
// link out of the tree.

#include <string>

class CWalkTree {
public:
    CWalkTree();
    ~CWalkTree();
    CWalkTree(const CWalkTree&) = delete;
    CWalkTree& operator=(const CWalkTree&) = delete;

    // The root, without a trailing '\'.
    const std::wstring& Root() const { return m_root; }
    std::wstring Path(const std::wstring& relative) const { return m_root + L'\\' + relative; }

    // Makes the folder and every missing folder above it.
    void Folder(const std::wstring& relative) const;
    // Writes the file (and the folders above it) with the given bytes.
    void File(const std::wstring& relative, const std::string& bytes = std::string()) const;
    void AddAttributes(const std::wstring& relative, unsigned long attributes) const;
    // A link to a folder (target relative to the link's folder, for example
    // ".."); false when the platform cannot make one here.
    bool FolderLink(const std::wstring& relative, const std::wstring& target) const;
    std::string Read(const std::wstring& relative) const;
    bool Exists(const std::wstring& relative) const;

private:
    std::wstring m_root;
};
