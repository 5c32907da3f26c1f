#include "storage/XmlDocument.h"

#include "storage/StorageFile.h"
#include "storage/UnreadableFiles.h"

CXmlDocument::CXmlDocument()
    : tinyxml2::XMLDocument(true, tinyxml2::COLLAPSE_WHITESPACE)
{
}

bool CXmlDocument::LoadFromFile(const std::wstring& path)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        Clear();
        return false;
    }
    return LoadFromBytes(bytes);
}

const tinyxml2::XMLElement* CXmlDocument::LoadRoot(const std::wstring& path, const char* rootName)
{
    std::string bytes;
    const StoredFileState state = ReadStoredFile(path, bytes);
    const tinyxml2::XMLElement* root = nullptr;
    if (state == StoredFileState::Read && LoadFromBytes(bytes))
        root = FirstChildElement(rootName);
    else
        Clear();
    // An empty file holds nothing to keep.
    const bool lost = state == StoredFileState::Unreadable || (state == StoredFileState::Read && !bytes.empty());
    if (root == nullptr && lost)
        NoteUnreadableFile(path);
    return root;
}

bool CXmlDocument::LoadFromBytes(const std::string& bytes)
{
    // An empty buffer is reported by tinyxml2 as an error too, which is what
    // an empty file should be: nothing to read.
    if (Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS) {
        Clear();
        return false;
    }
    return true;
}

std::string CXmlDocument::ToBytes() const
{
    tinyxml2::XMLPrinter printer;
    Print(&printer);
    // CStrSize counts the terminating NUL.
    return std::string(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1));
}

bool CXmlDocument::SaveToFile(const std::wstring& path) const
{
    return WriteFileAtomically(path, ToBytes());
}
