/*
 * Saves the search pages to an XML file in the storage folder and loads them again, one "param"
 * element per page below a "params" root. WriteParam and ReadParam are two halves of one format:
 * an attribute added or renamed in one has to follow in the other, and a renamed one is no longer
 * found in files already stored. Page order is the order of the elements. The last two functions
 * help a caller interpret loaded pages.
 */
#include "storage/PagesFile.h"

#include "storage/XmlDocument.h"
#include "storage/XmlValues.h"

using tinyxml2::XMLElement;

namespace {

constexpr double kPagesVersion = 1.1;

// The name is appended directly, so the folder must be passed with its trailing backslash.
std::wstring PagesFilePath(const std::wstring& storageFolder)
{
    return storageFolder + L"tabs.xml";
}

// The attributes in the order in which the file has always held them.
void WriteParam(XMLElement* e, const PageData& page)
{
    SetStringAttribute(e, "path", page.criteria.path);
    SetStringAttribute(e, "file_name", page.criteria.file_name);
    SetStringAttribute(e, "text", page.criteria.text);
    SetIntAttribute(e, "size_min", page.criteria.size_min);
    SetIntAttribute(e, "size_max", page.criteria.size_max);
    // Times are stored as one 64-bit integer instead of the two halves of a FILETIME.
    SetIntAttribute(e, "time_min", FileTimeToInt64(page.criteria.time_min));
    SetIntAttribute(e, "time_max", FileTimeToInt64(page.criteria.time_max));
    SetIntAttribute(e, "time_type", page.criteria.time_type);
    SetBoolAttribute(e, "replace", page.criteria.replace);
    SetStringAttribute(e, "replace_text", page.criteria.replace_text);
    SetBoolAttribute(e, "include_subfolders", page.criteria.include_subfolders);
    SetIntAttribute(e, "hidden", page.criteria.hidden);
    SetIntAttribute(e, "read_only", page.criteria.read_only);
    SetIntAttribute(e, "folder", page.criteria.folder);
    SetBoolAttribute(e, "case_sensitive", page.criteria.case_sensitive);
    // The stored name differs from the field: "word_wrap" holds whole_words. ReadParam uses the
    // same name, and existing files depend on it.
    SetBoolAttribute(e, "word_wrap", page.criteria.whole_words);
    SetBoolAttribute(e, "reg_exp", page.criteria.reg_exp);
    SetBoolAttribute(e, "binary", page.criteria.binary);
    SetBoolAttribute(e, "backup", page.criteria.backup);
    SetIntAttribute(e, "replace_read_only", page.criteria.replace_read_only);
    SetStringAttribute(e, "tab_name", page.tab_name);
    SetBoolAttribute(e, "tab_active", page.tab_active);
    SetIntAttribute(e, "tab_id", page.tab_id);
    // Written only when on, so that a page without it is stored as before.
    if (page.criteria.use_captures)
        SetBoolAttribute(e, "use_captures", true);
}

// Starts from a default PageData and passes the fields one by one to ReadAttribute, under the
// names WriteParam uses.
PageData ReadParam(const XMLElement* e)
{
    PageData page;
    ReadAttribute(e, "path", page.criteria.path);
    ReadAttribute(e, "file_name", page.criteria.file_name);
    ReadAttribute(e, "text", page.criteria.text);
    ReadAttribute(e, "size_min", page.criteria.size_min);
    ReadAttribute(e, "size_max", page.criteria.size_max);
    ReadAttribute(e, "time_min", page.criteria.time_min);
    ReadAttribute(e, "time_max", page.criteria.time_max);
    ReadAttribute(e, "time_type", page.criteria.time_type);
    ReadAttribute(e, "replace", page.criteria.replace);
    ReadAttribute(e, "replace_text", page.criteria.replace_text);
    ReadAttribute(e, "include_subfolders", page.criteria.include_subfolders);
    ReadAttribute(e, "hidden", page.criteria.hidden);
    ReadAttribute(e, "read_only", page.criteria.read_only);
    ReadAttribute(e, "folder", page.criteria.folder);
    ReadAttribute(e, "case_sensitive", page.criteria.case_sensitive);
    ReadAttribute(e, "word_wrap", page.criteria.whole_words);
    ReadAttribute(e, "reg_exp", page.criteria.reg_exp);
    ReadAttribute(e, "binary", page.criteria.binary);
    ReadAttribute(e, "backup", page.criteria.backup);
    ReadAttribute(e, "replace_read_only", page.criteria.replace_read_only);
    ReadAttribute(e, "tab_name", page.tab_name);
    ReadAttribute(e, "tab_active", page.tab_active);
    ReadAttribute(e, "tab_id", page.tab_id);
    ReadAttribute(e, "use_captures", page.criteria.use_captures);   // missing: off
    return page;
}

}  // namespace

bool SavePages(const std::wstring& storageFolder, const std::vector<PageData>& pages)
{
    CXmlDocument doc;
    XMLElement* root = doc.NewElement("params");
    // The root is put into the document before the pages are added below it.
    doc.InsertEndChild(root);
    root->SetAttribute("version", FormatVersion(kPagesVersion).c_str());
    for (const PageData& page : pages)
        WriteParam(root->InsertNewChildElement("param"), page);
    return doc.SaveToFile(PagesFilePath(storageFolder));
}

bool LoadPages(const std::wstring& storageFolder, std::vector<PageData>& pages)
{
    // Emptied first, so a failed load leaves no pages from an earlier one in the caller's list.
    pages.clear();
    CXmlDocument doc;
    const XMLElement* root = doc.LoadRoot(PagesFilePath(storageFolder), "params");
    if (root == nullptr)
        return false;
    // The version does not change how the pages are read.
    for (const XMLElement* e = root->FirstChildElement("param"); e != nullptr;
         e = e->NextSiblingElement("param"))
        pages.push_back(ReadParam(e));
    // A readable file without any page also gives false, so true guarantees the caller at least
    // one page.
    return !pages.empty();
}

// Searches from the end, so the last page marked active wins: with marks on pages 0 and 2 the
// result is 2. Without a mark, or without pages, it is -1, which callers must check before using
// it as an index.
int ActivePageIndex(const std::vector<PageData>& pages)
{
    // The test comes before the decrement, so the unsigned index runs from size - 1 down to 0 and
    // an empty list skips the loop.
    for (size_t i = pages.size(); i-- > 0;) {
        if (pages[i].tab_active)
            return static_cast<int>(i);
    }
    return -1;
}

// A prefix test that respects case: with the default name "Page", "Page" and "Page 2" count as
// unnamed, "My Page" and "page 2" do not. A name the user chose that begins with the default also
// counts, and an empty default name matches every tab.
bool IsUnnamedPage(const std::wstring& tabName, const std::wstring& defaultPageName)
{
    return tabName.size() >= defaultPageName.size() &&
           tabName.compare(0, defaultPageName.size(), defaultPageName) == 0;
}
