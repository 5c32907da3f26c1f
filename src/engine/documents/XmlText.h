#pragma once
// The text of an XML part as lines: what the rules call a paragraph is a
// line, nested paragraphs (a text box inside a paragraph, a paragraph in a
// cell) each a line of their own. Names are compared without their prefix,
// since the prefix a document chooses for its namespace is its own affair.

#include <string>
#include <string_view>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

struct XmlTextRules {
    std::vector<std::string_view> paragraphs;
    // Only text inside these counts (Office keeps its text in "t" elements
    // and much else in between); empty: every text inside a paragraph.
    std::vector<std::string_view> text_holders;
    std::vector<std::string_view> skipped;      // subtrees never read
    std::vector<std::string_view> tabs;
    std::vector<std::string_view> line_breaks;
    std::string_view spaces;                    // a run of spaces, its count in attribute `space_count`
    std::string_view space_count;
    bool collapse_white_space = false;          // as a browser shows XHTML and ODF text
};

// Appends the lines of `root` to `lines`, in UTF-8.
void AppendXmlText(const tinyxml2::XMLElement& root, const XmlTextRules& rules, std::vector<std::string>& lines);

// The name after its prefix: "w:p" gives "p".
std::string_view LocalName(const char* name);
