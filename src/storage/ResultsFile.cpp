/*
 * Turns a page's find results into an XML file and back, and can tell from the first bytes of that
 * file whether anything was found. Saving and loading walk the same group table, so element names
 * and record kinds stay matched; a record's kind is stored only as the group it sits in. Loading
 * gathers the records in a local list and appends them to the caller's list once the whole
 * document has been walked. The quick check scans raw text without parsing and relies on the found
 * group being the first row of the table.
 */
#include "storage/ResultsFile.h"

#include "storage/StorageFile.h"
#include "storage/XmlDocument.h"
#include "storage/XmlValues.h"

#include <iterator>
#include <memory>

using tinyxml2::XMLElement;

namespace {

// Written to the root element; LoadResults does not look at it.
constexpr double kResultsVersion = 1.0;

// Ties a group's element name to the record kind it holds. The found row must stay first, because
// StoredResultsHaveFound looks for the element of row 0.
struct ResultGroup {
    const char* element;
    FindResultKind kind;
};

// The groups in the order in which they are written and read.
constexpr ResultGroup kGroups[] = {
    {"found_results", FindResultKind::Found},
    {"skipped_results", FindResultKind::Skipped},
    {"error_results", FindResultKind::Error},
};

// The attribute names must stay the same as those in ReadResult, or stored records lose those
// fields on loading.
void WriteResult(XMLElement* e, const FileFindResult& result)
{
    SetStringAttribute(e, "file_name", result.name);
    SetStringAttribute(e, "folder", result.folder);
    SetIntAttribute(e, "size", result.size);
    SetIntAttribute(e, "date_modified", FileTimeToInt64(result.modified));
    SetStringAttribute(e, "type", result.type);
    SetIntAttribute(e, "reason", result.reason);
}

std::unique_ptr<FileFindResult> ReadResult(const XMLElement* e, FindResultKind kind)
{
    auto result = std::make_unique<FileFindResult>();
    result->kind = kind;
    ReadAttribute(e, "file_name", result->name);
    ReadAttribute(e, "folder", result->folder);
    ReadAttribute(e, "size", result->size);
    ReadAttribute(e, "date_modified", result->modified);
    ReadAttribute(e, "type", result->type);
    ReadAttribute(e, "reason", result->reason);
    return result;
}

}  // namespace

std::wstring ResultsFilePath(const std::wstring& storageFolder, int pageId)
{
    return storageFolder + L"search_results\\" + std::to_wstring(pageId) + L".xml";
}

bool SaveResults(const std::wstring& storageFolder, int pageId,
                 const std::vector<const FileFindResult*>& results)
{
    CXmlDocument doc;
    XMLElement* root = doc.NewElement("results");
    doc.InsertEndChild(root);
    root->SetAttribute("version", FormatVersion(kResultsVersion).c_str());
    XMLElement* groups[std::size(kGroups)];
    // Every group element is created before the records are sorted in, even one that stays empty:
    // LoadResults refuses a file that lacks a group.
    for (size_t g = 0; g < std::size(kGroups); ++g)
        groups[g] = root->InsertNewChildElement(kGroups[g].element);
    for (const FileFindResult* result : results) {
        // The null test is part of the loop condition, so a null pointer is passed over before its
        // kind is read.
        for (size_t g = 0; result != nullptr && g < std::size(kGroups); ++g) {
            if (result->kind == kGroups[g].kind)
                WriteResult(groups[g]->InsertNewChildElement("result"), *result);
        }
    }
    return doc.SaveToFile(ResultsFilePath(storageFolder, pageId));
}

bool SaveResults(const std::wstring& storageFolder, int pageId, const FileFindResults& results)
{
    // Borrowed pointers only: results keeps ownership and must stay unchanged until the call below
    // returns.
    std::vector<const FileFindResult*> view;
    view.reserve(results.size());
    for (const auto& result : results)
        view.push_back(result.get());
    return SaveResults(storageFolder, pageId, view);
}

bool LoadResults(const std::wstring& storageFolder, int pageId, FileFindResults& results)
{
    CXmlDocument doc;
    const XMLElement* root = doc.LoadRoot(ResultsFilePath(storageFolder, pageId), "results");
    if (root == nullptr)
        return false;
    const XMLElement* groups[std::size(kGroups)];
    for (size_t g = 0; g < std::size(kGroups); ++g) {
        groups[g] = root->FirstChildElement(kGroups[g].element);
        if (groups[g] == nullptr)
            return false;
    }
    FileFindResults read;
    for (size_t g = 0; g < std::size(kGroups); ++g) {
        for (const XMLElement* e = groups[g]->FirstChildElement("result"); e != nullptr;
             e = e->NextSiblingElement("result"))
            read.push_back(ReadResult(e, kGroups[g].kind));
    }
    for (auto& result : read)
        results.push_back(std::move(result));
    return true;
}

bool StoredResultsHaveFound(const std::wstring& storageFolder, int pageId)
{
    // The found group is written first, right after the root element: its
    // first record, if any, lies within the file's first bytes.
    constexpr size_t kHeadBytes = 4096;
    std::string head;
    if (!ReadFileStart(ResultsFilePath(storageFolder, pageId), kHeadBytes, head))
        return false;
    const std::string group = std::string("<") + kGroups[0].element;
    size_t at = head.find(group);
    if (at == std::string::npos)
        return false;
    size_t end = head.find('>', at);
    // An empty group may be written as "<found_results/>", where '/' stands right before '>'. A
    // tag cut off at the end of the bytes read also counts as nothing found.
    if (end == std::string::npos || head[end - 1] == '/')
        return false;
    size_t next = head.find_first_not_of(" \t\r\n", end + 1);
    // "<result" has 7 characters, and one more must lie within the bytes read, since head[next +
    // 7] is looked at below.
    if (next == std::string::npos || head.compare(next, 7, "<result") != 0 || next + 7 >= head.size())
        return false;
    // The character after the name proves that the name ends there: "<result " counts, a longer
    // name such as "<results" does not.
    const char after = head[next + 7];
    return after == ' ' || after == '/' || after == '>' || after == '\t' || after == '\r' || after == '\n';
}
