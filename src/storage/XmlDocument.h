#pragma once
// A tinyxml2 document as the storage files use it: text nodes condensed (white
// space at both ends dropped, inner runs made one space), entities processed,
// no XML declaration. Files are read and written by their wide paths.

#include <tinyxml2.h>

#include <string>

class CXmlDocument : public tinyxml2::XMLDocument {
public:
    CXmlDocument();

    // Reads and parses the file. False when it is missing, unreadable or not
    // well-formed XML; the document is then empty.
    bool LoadFromFile(const std::wstring& path);
    // Reads the file and returns its root element when it is named rootName;
    // null otherwise. A file that is there and not empty but cannot be read,
    // is not well-formed or has another root is noted as unreadable
    // (UnreadableFiles.h), so that it is set aside before a new one is
    // written over it.
    const tinyxml2::XMLElement* LoadRoot(const std::wstring& path, const char* rootName);
    // Parses bytes held in memory, with the same rules as LoadFromFile.
    bool LoadFromBytes(const std::string& bytes);

    // Replaces the file with the printed document through a temporary file
    // (see WriteFileAtomically); false leaves the old file as it was.
    bool SaveToFile(const std::wstring& path) const;
    // The bytes that SaveToFile writes.
    std::string ToBytes() const;
};
