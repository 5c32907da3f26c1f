#include "storage/PagesFile.h"

#include "storage/XmlDocument.h"
#include "storage/XmlValues.h"

using tinyxml2::XMLElement;

namespace {

constexpr double kPagesVersion = 1.1;

std::wstring PagesFilePath(const std::wstring& storageFolder)
{
    return storageFolder + L"tabs.xml";
}

// The attributes in the order in which the file has always held them.
void WriteParam(XMLElement* e, const PageData& page)
{
    SetStringAttribute(e, "path", page.path);
    SetStringAttribute(e, "file_name", page.file_name);
    SetStringAttribute(e, "text", page.text);
    SetIntAttribute(e, "size_min", page.size_min);
    SetIntAttribute(e, "size_max", page.size_max);
    SetIntAttribute(e, "time_min", FileTimeToInt64(page.time_min));
    SetIntAttribute(e, "time_max", FileTimeToInt64(page.time_max));
    SetIntAttribute(e, "time_type", page.time_type);
    SetBoolAttribute(e, "replace", page.replace);
    SetStringAttribute(e, "replace_text", page.replace_text);
    SetBoolAttribute(e, "include_subfolders", page.include_subfolders);
    SetIntAttribute(e, "hidden", page.hidden);
    SetIntAttribute(e, "read_only", page.read_only);
    SetIntAttribute(e, "folder", page.folder);
    SetBoolAttribute(e, "case_sensitive", page.case_sensitive);
    SetBoolAttribute(e, "word_wrap", page.word_wrap);
    SetBoolAttribute(e, "reg_exp", page.reg_exp);
    SetBoolAttribute(e, "binary", page.binary);
    SetBoolAttribute(e, "backup", page.backup);
    SetIntAttribute(e, "replace_read_only", page.replace_read_only);
    SetStringAttribute(e, "tab_name", page.tab_name);
    SetBoolAttribute(e, "tab_active", page.tab_active);
    SetIntAttribute(e, "tab_id", page.tab_id);
    // Written only when on, so that a page without it is stored as before.
    if (page.use_captures)
        SetBoolAttribute(e, "use_captures", true);
}

PageData ReadParam(const XMLElement* e)
{
    PageData page;
    ReadAttribute(e, "path", page.path);
    ReadAttribute(e, "file_name", page.file_name);
    ReadAttribute(e, "text", page.text);
    ReadAttribute(e, "size_min", page.size_min);
    ReadAttribute(e, "size_max", page.size_max);
    ReadAttribute(e, "time_min", page.time_min);
    ReadAttribute(e, "time_max", page.time_max);
    ReadAttribute(e, "time_type", page.time_type);
    ReadAttribute(e, "replace", page.replace);
    ReadAttribute(e, "replace_text", page.replace_text);
    ReadAttribute(e, "include_subfolders", page.include_subfolders);
    ReadAttribute(e, "hidden", page.hidden);
    ReadAttribute(e, "read_only", page.read_only);
    ReadAttribute(e, "folder", page.folder);
    ReadAttribute(e, "case_sensitive", page.case_sensitive);
    ReadAttribute(e, "word_wrap", page.word_wrap);
    ReadAttribute(e, "reg_exp", page.reg_exp);
    ReadAttribute(e, "binary", page.binary);
    ReadAttribute(e, "backup", page.backup);
    ReadAttribute(e, "replace_read_only", page.replace_read_only);
    ReadAttribute(e, "tab_name", page.tab_name);
    ReadAttribute(e, "tab_active", page.tab_active);
    ReadAttribute(e, "tab_id", page.tab_id);
    ReadAttribute(e, "use_captures", page.use_captures);   // missing: off
    return page;
}

}  // namespace

bool SavePages(const std::wstring& storageFolder, const std::vector<PageData>& pages)
{
    CXmlDocument doc;
    XMLElement* root = doc.NewElement("params");
    doc.InsertEndChild(root);
    root->SetAttribute("version", FormatVersion(kPagesVersion).c_str());
    for (const PageData& page : pages)
        WriteParam(root->InsertNewChildElement("param"), page);
    return doc.SaveToFile(PagesFilePath(storageFolder));
}

bool LoadPages(const std::wstring& storageFolder, std::vector<PageData>& pages)
{
    pages.clear();
    CXmlDocument doc;
    const XMLElement* root = doc.LoadRoot(PagesFilePath(storageFolder), "params");
    if (root == nullptr)
        return false;
    // The version does not change how the pages are read.
    for (const XMLElement* e = root->FirstChildElement("param"); e != nullptr;
         e = e->NextSiblingElement("param"))
        pages.push_back(ReadParam(e));
    return !pages.empty();
}

int ActivePageIndex(const std::vector<PageData>& pages)
{
    for (size_t i = pages.size(); i-- > 0;) {
        if (pages[i].tab_active)
            return static_cast<int>(i);
    }
    return -1;
}

bool IsUnnamedPage(const std::wstring& tabName, const std::wstring& defaultPageName)
{
    return tabName.size() >= defaultPageName.size() &&
           tabName.compare(0, defaultPageName.size(), defaultPageName) == 0;
}
