// The history lists of the criteria boxes and "history.xml".
#include "storage/Settings.h"

#include "storage/XmlDocument.h"
#include "storage/XmlValues.h"

#include <algorithm>

using tinyxml2::XMLElement;

namespace {

// Written to the root element; LoadHistory does not compare it.
constexpr double kHistoryVersion = 1.0;

// The list name of a history kind; null for a kind without one.
const wchar_t* HistoryListName(int kind)
{
    // These names are both the keys of history_lists and the "name" attributes in the file.
    // Changing one would leave the lists stored under the old name out of reach of AddToHistory
    // and GetHistory.
    switch (kind) {
    case HISTORY_PATH: return L"Path";
    case HISTORY_FILE_NAME: return L"FileName";
    case HISTORY_TEXT: return L"Text";
    case HISTORY_REPLACE: return L"Replace";
    default: return nullptr;
    }
}

// The condensed texts of the value children, in order. A value without text
// is skipped: an empty entry would break the rule that lists hold none.
std::vector<std::wstring> ReadValues(const XMLElement* param)
{
    std::vector<std::wstring> entries;
    for (const XMLElement* value = param->FirstChildElement("value"); value != nullptr;
         value = value->NextSiblingElement("value")) {
        const char* text = ElementText(value);
        if (text != nullptr && *text != '\0')
            entries.push_back(FromUtf8(text));
    }
    return entries;
}

}  // namespace

void Settings::AddToHistory(int kind, const std::wstring& text)
{
    const wchar_t* name = HistoryListName(kind);
    if (name == nullptr || text.empty())
        return;
    // Creates the list when this is its first entry.
    std::vector<std::wstring>& list = history_lists[name];
    // An entry used again moves to the front instead of appearing twice: adding "c" to a, b, c
    // gives c, a, b. The comparison is exact, so texts that differ only in case are separate
    // entries.
    auto same = std::find(list.begin(), list.end(), text);
    if (same != list.end())
        list.erase(same);
    list.insert(list.begin(), text);
    // Drops the oldest entries from the end. Loading does not limit the length, so a longer list
    // from the file is cut here at its next addition.
    if (list.size() > kMaxHistoryEntries)
        list.resize(kMaxHistoryEntries);
}

void Settings::GetHistory(int kind, std::vector<std::wstring>& entries) const
{
    entries.clear();
    const wchar_t* name = HistoryListName(kind);
    if (name == nullptr)
        return;
    // Looked up with find, because operator[] would add an empty list and cannot be used in a
    // const method.
    auto list = history_lists.find(name);
    if (list != history_lists.end())
        entries = list->second;
}

void Settings::ClearHistory()
{
    history_lists.clear();
}

bool Settings::LoadHistory()
{
    CXmlDocument doc;
    const XMLElement* root = doc.LoadRoot(HistoryFilePath(), "history");
    if (root == nullptr)
        return false;
    // From here on the old lists are gone: a file with the right root but without "find_params"
    // returns false and leaves the history empty, while an unreadable file leaves it as it was.
    history_lists.clear();
    const XMLElement* params = root->FirstChildElement("find_params");
    if (params == nullptr)
        return false;
    for (const XMLElement* param = params->FirstChildElement("find_param"); param != nullptr;
         param = param->NextSiblingElement("find_param")) {
        const char* name = param->Attribute("name");
        // Names that no history kind uses are kept too, so SaveHistory writes them back. When a
        // name occurs twice, the later list replaces the earlier one.
        if (name != nullptr)
            history_lists[FromUtf8(name)] = ReadValues(param);
    }
    return true;
}

bool Settings::SaveHistory() const
{
    CXmlDocument doc;
    XMLElement* root = doc.NewElement("history");
    doc.InsertEndChild(root);
    root->SetAttribute("version", FormatVersion(kHistoryVersion).c_str());
    XMLElement* params = root->InsertNewChildElement("find_params");
    // Goes through the map, so the lists are written sorted by name; the entries keep their order,
    // newest first, which ReadValues relies on.
    for (const auto& [name, entries] : history_lists) {
        XMLElement* param = params->InsertNewChildElement("find_param");
        SetStringAttribute(param, "name", name);
        for (const std::wstring& entry : entries)
            param->InsertNewChildElement("value")->SetText(ToUtf8(entry).c_str());
    }
    return doc.SaveToFile(HistoryFilePath());
}
