#pragma once
// The XML parts of one document, read whole from its zip, and their text
// put together in document order for each kind of document.

#include "engine/archive/ArchiveReader.h"
#include "engine/documents/DocumentText.h"

#include <map>
#include <string>
#include <vector>

enum class PartsRead { Read, NotAZip, Damaged, TooLarge };

class CDocumentParts {
public:
    PartsRead Read(const std::wstring& path, DocumentKind kind, const ArchiveLimits& limits, std::wstring& error);
    // False, with `error` set, when a part is missing or not well formed.
    bool AppendLines(DocumentKind kind, std::vector<std::string>& lines, std::wstring& error) const;

private:
    bool AppendPart(const std::string& name, DocumentKind kind, std::vector<std::string>& lines,
                    std::wstring& error) const;
    bool AppendCells(std::vector<std::string>& lines, std::wstring& error) const;
    bool AppendSlides(std::vector<std::string>& lines, std::wstring& error) const;
    bool AppendBook(std::vector<std::string>& lines, std::wstring& error) const;
    // The parts whose names start with `prefix` and end with a number and
    // ".xml", in the order of their numbers.
    std::vector<std::string> Numbered(const std::string& prefix) const;

    std::map<std::string, std::string> m_parts;  // by name, "/" between its parts
};
