// Reading and writing "settings.xml".
#include "storage/Settings.h"

#include "storage/LowerCase.h"
#include "storage/XmlDocument.h"
#include "storage/XmlValues.h"

#include <algorithm>
#include <limits>

using tinyxml2::XMLElement;

namespace {

// Written by SaveSettings; LoadSettings treats a file with a lower number as old.
constexpr double kSettingsVersion = 1.0;

// Values outside the range of int stop at its nearest end: 3000000000 becomes 2147483647.
int ClampToInt(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// A missing element, one without text, or text without leading digits gives 0.
int ReadValueElement(const XMLElement* root, const char* name)
{
    return ParseInt32(ElementText(root->FirstChildElement(name)));
}

void AddValueElement(XMLElement* root, const char* name, int64_t value)
{
    root->InsertNewChildElement(name)->SetText(FormatInteger(value).c_str());
}

// The file holds a position and a size, while RECT holds edges: left 100 and width 800 give right
// 900.
void ReadWindowPos(const XMLElement* pos, RECT& rect)
{
    int left = rect.left;
    int top = rect.top;
    int width = 0;
    int height = 0;
    ReadAttribute(pos, "left", left);
    ReadAttribute(pos, "top", top);
    ReadAttribute(pos, "width", width);
    ReadAttribute(pos, "height", height);
    // Summed wide: absurd stored values must not overflow.
    rect = {left, top, ClampToInt(int64_t(left) + width), ClampToInt(int64_t(top) + height)};
}

// Apart from threads, a value missing from the file becomes 0 or false here, not the default of
// the Settings class. A file without "ignore_files", for example, turns that option off although a
// new record has it on.
void ReadValues(const XMLElement* root, Settings& settings)
{
    settings.maximized = ReadValueElement(root, "maximized") != 0;
    settings.advanced_visible = ReadValueElement(root, "advanced_visible");
    settings.dont_save_unnamed_tabs = ReadValueElement(root, "dont_save_unnamed_tabs") != 0;
    settings.max_number_matches = ReadValueElement(root, "max_number_matches");
    settings.limit_file_preview = ReadValueElement(root, "limit_file_preview");
    settings.ignore_files = ReadValueElement(root, "ignore_files") != 0;
    settings.treat_null_as_binary = ReadValueElement(root, "treat_null_as_binary") != 0;
    // Unlike the others, a missing value keeps its default: no thread at all means nothing.
    const int threads = ReadValueElement(root, "threads");
    if (threads > 0) settings.threads = ClampContentThreads(threads);
}

// Non-zero handlers go to the table (a later name wins), zero ones (also
// handler texts without digits) to the skip list, in document order.
void ReadExtensions(const XMLElement* root, ExtensionHandlerTable& table, SkipExtensionList& skip)
{
    const XMLElement* extensions = root->FirstChildElement("extensions");
    if (extensions == nullptr)
        return;
    for (const XMLElement* e = extensions->FirstChildElement("extension"); e != nullptr;
         e = e->NextSiblingElement("extension")) {
        const char* name = e->Attribute("name");
        const char* handler = e->Attribute("handler");
        // An entry needs both attributes; one without a handler is passed over, not taken as a
        // skip entry.
        if (name == nullptr || handler == nullptr)
            continue;
        const int number = ParseInt32(handler);
        // Lower-casing makes "TXT" and "txt" the same key, so the later of the two decides the
        // handler. The skip list has no such check and keeps repeated names.
        if (number != 0)
            table[LowerCase(FromUtf8(name))] = number;
        else
            skip.push_back(LowerCase(FromUtf8(name)));
    }
}

// Files older than version 1 stored other meanings under the default keys:
// those keys get their default values back.
void ApplyOldVersionRule(ExtensionHandlerTable& table, const ExtensionHandlerTable& defaults)
{
    for (const auto& [key, number] : defaults) {
        // Only keys that the file brought are reset; a default key missing from the table is not
        // added.
        auto entry = table.find(key);
        if (entry != table.end())
            entry->second = number;
    }
}

// Writes both lists as the same kind of element, told apart by the handler number alone: "0" is
// what sends a name back to the skip list in ReadExtensions. A table entry with number 0 would
// therefore return as a skip entry.
void AddExtensions(XMLElement* root, const ExtensionHandlerTable& table, const SkipExtensionList& skip)
{
    XMLElement* extensions = root->InsertNewChildElement("extensions");
    for (const auto& [name, number] : table) {
        XMLElement* e = extensions->InsertNewChildElement("extension");
        SetStringAttribute(e, "name", name);
        SetIntAttribute(e, "handler", number);
    }
    for (const std::wstring& name : skip) {
        XMLElement* e = extensions->InsertNewChildElement("extension");
        SetStringAttribute(e, "name", name);
        e->SetAttribute("handler", "0");
    }
}

}  // namespace

bool Settings::LoadSettings()
{
    CXmlDocument doc;
    const XMLElement* root = doc.LoadRoot(SettingsFilePath(), "settings");
    const XMLElement* pos = root != nullptr ? root->FirstChildElement("window_pos") : nullptr;
    // A document that was loaded but lacks either one was not read.
    const bool complete = pos != nullptr || doc.NoChildren();
    // The window position stands for the whole document: without it no other value is read, even
    // if the file has them.
    if (pos != nullptr) {
        // The small margin keeps rounding in the parsed number from making a current file look
        // old: version 0.9 gives -0.1 and is old, 1.0 gives 0 and is not.
        const bool old = ParseNumber(root->Attribute("version")) - kSettingsVersion <= -0.000001;
        ReadWindowPos(pos, window_rect);
        ReadValues(root, *this);
        // Collected in a local list first and added in one swap, so that a reader on another
        // thread sees the skip list either without these entries or with all of them.
        SkipExtensionList skip;
        // Entries are added to the table that is already there; it is not emptied first.
        ReadExtensions(root, extension_handlers, skip);
        AppendSkipExtensions(skip);
        if (old)
            ApplyOldVersionRule(extension_handlers, default_extension_handlers);
    }
    // First start, an unreadable file, or a file with skip entries only.
    if (extension_handlers.empty()) {
        // Both are reset together: skip entries just read from a file without handlers give way to
        // the default list.
        ResetExtensionHandlers();
        ResetSkipExtensions();
    }
    return complete;
}

// Writes every value each time, since ReadValues takes a missing one as 0. Element and attribute
// names must match those used in reading.
bool Settings::SaveSettings() const
{
    CXmlDocument doc;
    XMLElement* root = doc.NewElement("settings");
    doc.InsertEndChild(root);
    root->SetAttribute("version", FormatVersion(kSettingsVersion).c_str());
    XMLElement* pos = root->InsertNewChildElement("window_pos");
    SetIntAttribute(pos, "left", window_rect.left);
    SetIntAttribute(pos, "top", window_rect.top);
    // Widened before subtracting: edges of -2000000000 and 2000000000 are 4000000000 apart, more
    // than a 32-bit LONG can hold.
    SetIntAttribute(pos, "width", int64_t(window_rect.right) - window_rect.left);
    SetIntAttribute(pos, "height", int64_t(window_rect.bottom) - window_rect.top);
    AddValueElement(root, "maximized", maximized ? 1 : 0);
    AddValueElement(root, "advanced_visible", advanced_visible);
    AddValueElement(root, "dont_save_unnamed_tabs", dont_save_unnamed_tabs ? 1 : 0);
    AddValueElement(root, "max_number_matches", max_number_matches);
    AddValueElement(root, "limit_file_preview", limit_file_preview);
    AddValueElement(root, "ignore_files", ignore_files ? 1 : 0);
    AddValueElement(root, "treat_null_as_binary", treat_null_as_binary ? 1 : 0);
    AddValueElement(root, "threads", threads);
    SkipExtensionList skip;
    // Works on a copy, so the lock is not held while the file is written.
    GetSkipExtensions(skip);
    AddExtensions(root, extension_handlers, skip);
    return doc.SaveToFile(SettingsFilePath());
}
