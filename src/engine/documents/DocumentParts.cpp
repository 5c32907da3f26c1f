/*
 * Unpacks the XML parts that hold a document's text from its zip into memory and turns them into
 * UTF-8 lines. CDocumentParts::Read has to come first: it fills m_parts, and AppendLines then
 * works from that map without going back to the file. AppendLines chooses a route by kind:
 * paragraphs, slides and book chapters end in AppendPart, which hands a parsed part and a set of
 * text rules to AppendXmlText, while spreadsheet cells are gathered directly. A needed part that
 * is missing or does not parse stops the work, and its error goes up to the caller.
 */
#include "engine/documents/DocumentParts.h"

#include "engine/read/Utf8Text.h"
#include "engine/documents/XmlText.h"

#include <tinyxml2.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

// The property elements are skipped because Word also calls a tab stop definition inside "pPr" a
// "tab"; read as content, each one would put a tab into the line.
const XmlTextRules kWordRules{{"p"}, {"t"}, {"pPr", "rPr"}, {"tab"}, {"br", "cr"}, {}, {}, false};
const XmlTextRules kSlideRules{{"p"}, {"t"}, {"pPr", "rPr"}, {}, {"br"}, {}, {}, false};
// With no text holders, all text inside "p" or "h" counts. Elements are matched by local name, but
// the count of "s" is fetched as an attribute by its full name, so "text:c" keeps its prefix.
const XmlTextRules kOpenDocumentRules{{"p", "h"}, {}, {"note-citation"}, {"tab"}, {"line-break"},
                                      "s", "text:c", true};
// These blocks may nest, as a "p" in a "div"; the collector then gives the inner lines without an
// extra empty one for the outer block.
const XmlTextRules kXhtmlRules{{"p", "h1", "h2", "h3", "h4", "h5", "h6", "li", "div", "tr", "dt", "dd",
                                "blockquote", "pre", "caption", "figcaption"},
                               {}, {"script", "style", "head"}, {}, {"br"}, {}, {}, true};

// An entry's name as the document's own parts name each other.
std::string PartName(const std::wstring& entry)
{
    std::string utf8 = Utf8FromWide(entry);
    std::replace(utf8.begin(), utf8.end(), '\\', '/');
    return utf8;
}

bool EndsWith(const std::string& text, std::string_view end)
{
    // The length test comes first, since the subtraction would wrap for a shorter text.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool StartsWith(const std::string& text, std::string_view start)
{
    return text.compare(0, start.size(), start) == 0;
}

// Only the parts that hold the text are kept in memory.
bool Wanted(DocumentKind kind, const std::string& name)
{
    // A book's chapter names are known only once its package document has been read, so for Epub
    // whatever has a fitting extension is kept. Names are compared with case.
    switch (kind) {
    case DocumentKind::Word: return name == "word/document.xml";
    case DocumentKind::Spreadsheet:
        return name == "xl/sharedStrings.xml" || StartsWith(name, "xl/worksheets/sheet");
    case DocumentKind::Presentation:
        return StartsWith(name, "ppt/slides/slide") || StartsWith(name, "ppt/notesSlides/notesSlide");
    case DocumentKind::OpenDocument: return name == "content.xml";
    case DocumentKind::Epub:
        return EndsWith(name, ".xml") || EndsWith(name, ".opf") || EndsWith(name, ".xhtml") ||
               EndsWith(name, ".html") || EndsWith(name, ".htm");
    }
    return false;
}

// First child element with this local name.
const XMLElement* Child(const XMLElement* parent, std::string_view name)
{
    // A null parent gives null, so callers can pass on the result of an earlier search untested.
    for (const XMLElement* e = parent ? parent->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
        if (LocalName(e->Name()) == name)
            return e;
    return nullptr;
}

// Searches depth first in document order, `root` itself included. Null in gives null out, which
// lets AppendBook search a part that failed to load.
const XMLElement* Find(const XMLElement* root, std::string_view name)
{
    if (!root)
        return nullptr;
    if (LocalName(root->Name()) == name)
        return root;
    for (const XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
        if (const XMLElement* found = Find(e, name))
            return found;
    return nullptr;
}

// Every text inside "t" elements, phonetic guides left out.
void AppendRunText(const XMLElement& e, std::string& text)
{
    // Runs are joined without a separator, because formatting may split a word: runs holding "Ab"
    // and "c" give "Abc".
    for (const XMLElement* child = e.FirstChildElement(); child; child = child->NextSiblingElement()) {
        const std::string_view name = LocalName(child->Name());
        if (name == "rPh")
            continue;
        if (name == "t") {
            if (const char* t = child->GetText())
                text += t;
        } else {
            AppendRunText(*child, text);
        }
    }
}

// "OEBPS/Text/ch%201.xhtml" for the href "ch%201.xhtml" of "OEBPS/Text/content.opf".
std::string Resolve(const std::string& base, const char* href)
{
    std::string path;
    for (const char* p = href; *p && *p != '#'; ++p) {
        // The test stops at the first character that is no hex digit, so it does not read past the
        // end of the string. A "%" without two hex digits after it stays as it is. The cut at "#"
        // looks at the raw href, so "%23" still yields a "#" in the name.
        if (*p == '%' && std::isxdigit(static_cast<unsigned char>(p[1])) &&
            std::isxdigit(static_cast<unsigned char>(p[2]))) {
            path += char(std::stoi(std::string(p + 1, 2), nullptr, 16));
            p += 2;
        } else {
            path += *p;
        }
    }
    const size_t slash = base.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string() : base.substr(0, slash + 1);
    while (StartsWith(path, "../")) {
        path.erase(0, 3);
        // The search starts before the folder's own trailing "/": "OEBPS/Text/" has 11 characters,
        // the search from 9 finds the slash at 5, and "OEBPS/" is left. At the top the folder
        // becomes empty and further "../" are simply dropped.
        const size_t up = folder.find_last_of('/', folder.size() >= 2 ? folder.size() - 2 : 0);
        folder = up == std::string::npos ? std::string() : folder.substr(0, up + 1);
    }
    return folder + path;
}

// Parses one part and owns its tree. Failure shows as a null Root() with `error` set; elements and
// attribute strings taken from the tree are valid only while the CPart lives.
class CPart {
public:
    CPart(const std::map<std::string, std::string>& parts, const std::string& name, std::wstring& error)
    {
        const auto it = parts.find(name);
        if (it == parts.end()) {
            error = L"the part " + WideFromUtf8(name.c_str()) + L" is missing";
            return;
        }
        // White space is kept because a space at the edge of a run can be what separates two
        // words; collapsing it is left to the text rules.
        m_doc = std::make_unique<XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
        if (m_doc->Parse(it->second.data(), it->second.size()) != tinyxml2::XML_SUCCESS || !m_doc->RootElement()) {
            error = L"the part " + WideFromUtf8(name.c_str()) + L" is not well formed: " + WideFromUtf8(m_doc->ErrorStr());
            // The message above belongs to the document, so it has to be copied before the
            // document goes.
            m_doc.reset();
        }
    }
    const XMLElement* Root() const { return m_doc ? m_doc->RootElement() : nullptr; }

private:
    std::unique_ptr<XMLDocument> m_doc;
};

} // namespace

// Meant to be called once per object: m_parts is not cleared, and bytes are appended to a part
// already there under the same name. After a failure the map may hold half a document.
PartsRead CDocumentParts::Read(const std::wstring& path, DocumentKind kind, const ArchiveLimits& limits,
                               std::wstring& error)
{
    ArchiveOpenError openError;
    auto reader = CArchiveReader::OpenFile(path, limits, openError);
    if (!reader) {
        error = openError.text;
        // The caller depends on this distinction: just for NotAZip does it look whether the file
        // is an encrypted Office package.
        return openError.plain ? PartsRead::NotAZip : PartsRead::Damaged;
    }
    // Counts across all kept parts, so the limit for one entry bounds their sum. With a limit of
    // 100, parts of 60 and 50 bytes fail in the second part, before its excess is stored.
    int64_t total = 0;
    ArchiveEntry entry;
    EntryRead next;
    while ((next = reader->Next(entry)) == EntryRead::Entry) {
        const std::string name = PartName(entry.name);
        if (entry.kind != ArchiveEntryKind::File || !Wanted(kind, name))
            continue;
        // The map entry is made before any data arrives, so an empty part is later reported as not
        // well formed and not as missing.
        std::string& bytes = m_parts[name];
        const uint8_t* data = nullptr;
        size_t size = 0;
        DataRead read;
        while ((read = reader->Read(data, size)) == DataRead::Data) {
            total += int64_t(size);
            if (total > limits.max_entry_bytes) {
                error = L"the document unpacks past the limit";
                return PartsRead::TooLarge;
            }
            bytes.append(reinterpret_cast<const char*>(data), size);
        }
        if (read == DataRead::TooLarge) {
            error = L"the document unpacks past the limit";
            return PartsRead::TooLarge;
        }
        if (read != DataRead::End) {
            error = read == DataRead::Encrypted ? L"encrypted" : reader->Error();
            return PartsRead::Damaged;
        }
    }
    if (next == EntryRead::Damaged) {
        error = reader->Error();
        return PartsRead::Damaged;
    }
    return PartsRead::Read;
}

// On failure `lines` may already hold the text of earlier parts, so the caller has to discard it.
bool CDocumentParts::AppendLines(DocumentKind kind, std::vector<std::string>& lines, std::wstring& error) const
{
    switch (kind) {
    case DocumentKind::Word: return AppendPart("word/document.xml", kind, lines, error);
    case DocumentKind::Spreadsheet: return AppendCells(lines, error);
    case DocumentKind::Presentation: return AppendSlides(lines, error);
    case DocumentKind::OpenDocument: return AppendPart("content.xml", kind, lines, error);
    case DocumentKind::Epub: return AppendBook(lines, error);
    }
    return false;
}

bool CDocumentParts::AppendPart(const std::string& name, DocumentKind kind, std::vector<std::string>& lines,
                                std::wstring& error) const
{
    CPart part(m_parts, name, error);
    if (!part.Root())
        return false;
    switch (kind) {
    case DocumentKind::Word: AppendXmlText(*part.Root(), kWordRules, lines); break;
    case DocumentKind::Presentation: AppendXmlText(*part.Root(), kSlideRules, lines); break;
    case DocumentKind::OpenDocument: AppendXmlText(*part.Root(), kOpenDocumentRules, lines); break;
    case DocumentKind::Epub: {
        // Without a "body" the whole part is read, and the rules still leave out its "head".
        const XMLElement* body = Find(part.Root(), "body");
        AppendXmlText(body ? *body : *part.Root(), kXhtmlRules, lines);
        break;
    }
    // AppendLines sends spreadsheets to AppendCells, so this case does no work.
    case DocumentKind::Spreadsheet: break;
    }
    return true;
}

std::vector<std::string> CDocumentParts::Numbered(const std::string& prefix) const
{
    // The map is ordered by text, which puts "sheet10.xml" before "sheet2.xml"; sorting pairs of
    // number and name puts 2 before 10.
    std::vector<std::pair<long, std::string>> numbered;
    for (const auto& [name, bytes] : m_parts) {
        if (!StartsWith(name, prefix) || !EndsWith(name, ".xml"))
            continue;
        // The two tests above make this subtraction valid: "xl/worksheets/sheet12.xml" has 25
        // characters, less 19 for the prefix and 4 for ".xml" leaves the 2 of "12".
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        // Nine digits fit a 32-bit long, so std::stol below cannot throw for range.
        if (digits.empty() || digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        numbered.emplace_back(std::stol(digits), name);
    }
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string> names;
    for (auto& [number, name] : numbered)
        names.push_back(std::move(name));
    return names;
}

bool CDocumentParts::AppendCells(std::vector<std::string>& lines, std::wstring& error) const
{
    std::vector<std::string> shared;
    // A workbook may have no shared strings, so their absence is no error; a part that is there
    // but broken is.
    if (m_parts.count("xl/sharedStrings.xml")) {
        CPart strings(m_parts, "xl/sharedStrings.xml", error);
        if (!strings.Root())
            return false;
        for (const XMLElement* si = strings.Root()->FirstChildElement(); si; si = si->NextSiblingElement()) {
            // The entry is added before its text is known, because cells refer to strings by
            // position: an empty string must still take up its index.
            shared.emplace_back();
            AppendRunText(*si, shared.back());
        }
    }
    for (const std::string& name : Numbered("xl/worksheets/sheet")) {
        CPart sheet(m_parts, name, error);
        if (!sheet.Root())
            return false;
        const XMLElement* data = Child(sheet.Root(), "sheetData");
        for (const XMLElement* row = data ? data->FirstChildElement() : nullptr; row; row = row->NextSiblingElement()) {
            for (const XMLElement* c = row->FirstChildElement(); c; c = c->NextSiblingElement()) {
                const char* type = c->Attribute("t");
                std::string text;
                if (type && std::strcmp(type, "inlineStr") == 0) {
                    if (const XMLElement* is = Child(c, "is"))
                        AppendRunText(*is, text);
                } else if (const XMLElement* v = Child(c, "v"); v && v->GetText()) {
                    if (type && std::strcmp(type, "s") == 0) {
                        // Text that is no number gives the largest unsigned value, which fails the
                        // range test below like any other index past the table; the cell then
                        // stays empty.
                        const unsigned index = v->UnsignedText(unsigned(-1));
                        if (index < shared.size())
                            text = shared[index];
                    } else {
                        // The value as stored, without the cell's number format: a cell shown as
                        // 50% gives "0.5".
                        text = v->GetText();
                    }
                }
                // Empty cells give no line, unlike empty paragraphs in the other kinds.
                if (!text.empty())
                    lines.push_back(std::move(text));
            }
        }
    }
    return true;
}

bool CDocumentParts::AppendSlides(std::vector<std::string>& lines, std::wstring& error) const
{
    for (const std::string& slide : Numbered("ppt/slides/slide")) {
        if (!AppendPart(slide, DocumentKind::Presentation, lines, error))
            return false;
        // Notes are numbered like the slides they belong to when the
        // presentation was saved; a slide without notes has none.
        const std::string notes = "ppt/notesSlides/notesSlide" + slide.substr(std::strlen("ppt/slides/slide"));
        // The count is needed because AppendPart treats an absent part as an error. For
        // "ppt/slides/slide3.xml" the piece taken over is "3.xml".
        if (m_parts.count(notes) && !AppendPart(notes, DocumentKind::Presentation, lines, error))
            return false;
    }
    return true;
}

bool CDocumentParts::AppendBook(std::vector<std::string>& lines, std::wstring& error) const
{
    CPart container(m_parts, "META-INF/container.xml", error);
    const XMLElement* rootfile = Find(container.Root(), "rootfile");
    // Points into the tree of `container`, which therefore has to stay alive until the hrefs are
    // resolved.
    const char* opfName = rootfile ? rootfile->Attribute("full-path") : nullptr;
    if (!opfName) {
        // An error from loading the container says more, so it is kept.
        if (error.empty())
            error = L"the book names no package document";
        return false;
    }
    CPart opf(m_parts, opfName, error);
    if (!opf.Root())
        return false;
    std::map<std::string, std::string> hrefs;
    const XMLElement* manifest = Child(opf.Root(), "manifest");
    for (const XMLElement* item = manifest ? manifest->FirstChildElement() : nullptr; item;
         item = item->NextSiblingElement()) {
        // Hrefs are relative to the package document, and resolving them gives the names used as
        // keys in m_parts. If an id occurs twice, the later item wins.
        if (item->Attribute("id") && item->Attribute("href"))
            hrefs[item->Attribute("id")] = Resolve(opfName, item->Attribute("href"));
    }
    const XMLElement* spine = Child(opf.Root(), "spine");
    for (const XMLElement* ref = spine ? spine->FirstChildElement() : nullptr; ref; ref = ref->NextSiblingElement()) {
        const char* id = ref->Attribute("idref");
        // The spine, not the manifest, sets the reading order. An idref the manifest does not know
        // is passed over, but a listed chapter whose part is absent fails the book.
        const auto it = id ? hrefs.find(id) : hrefs.end();
        if (it != hrefs.end() && !AppendPart(it->second, DocumentKind::Epub, lines, error))
            return false;
    }
    return true;
}
