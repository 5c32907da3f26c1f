/*
 * Walks an XML tree and gathers its text into lines as the given rules direct. Element sorts each
 * element into skipped, paragraph or other, and calls itself through Children and Paragraph; text
 * collects in m_line until EndLine moves it to the caller's list. Text outside a paragraph is
 * ignored.
 */
#include "engine/documents/XmlText.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstring>

namespace {

bool Has(const std::vector<std::string_view>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

class CLineCollector {
public:
    CLineCollector(const XmlTextRules& rules, std::vector<std::string>& lines) : m_rules(rules), m_lines(lines) {}

    void Element(const tinyxml2::XMLElement& e, bool inText)
    {
        const std::string_view name = LocalName(e.Name());
        if (Has(m_rules.skipped, name))
            return;
        if (Has(m_rules.paragraphs, name)) {
            Paragraph(e);
            return;
        }
        // Tabs, breaks and spaces count just inside a paragraph, but without regard to `inText`,
        // since Office puts them beside its text holders.
        if (m_depth > 0)
            Character(e, name);
        Children(e, inText || Has(m_rules.text_holders, name));
    }

private:
    void Paragraph(const tinyxml2::XMLElement& e)
    {
        // An outer paragraph's text so far is a line before the inner one.
        if (!m_line.empty())
            EndLine();
        ++m_depth;
        // Shows afterwards whether anything inside made a line. For an outer paragraph with "a"
        // and then an inner one with "b", the lines are "a" and "b", and the outer one adds no
        // third.
        const size_t before = m_lines.size();
        Children(e, m_rules.text_holders.empty());
        --m_depth;
        // An empty paragraph is a line too, so that lines count paragraphs;
        // one that held paragraphs has given its lines already.
        if (!m_line.empty() || m_lines.size() == before)
            EndLine();
    }

    void Character(const tinyxml2::XMLElement& e, std::string_view name)
    {
        if (Has(m_rules.tabs, name)) {
            m_line += '\t';
        } else if (Has(m_rules.line_breaks, name)) {
            EndLine();
        } else if (!m_rules.spaces.empty() && name == m_rules.spaces) {
            // A missing or unreadable count means one space; the upper bound keeps a huge number
            // in the file from filling memory.
            const int count = std::clamp(e.IntAttribute(std::string(m_rules.space_count).c_str(), 1), 1, 1000);
            m_line.append(size_t(count), ' ');
        }
    }

    void Children(const tinyxml2::XMLElement& e, bool inText)
    {
        for (const tinyxml2::XMLNode* child = e.FirstChild(); child; child = child->NextSibling()) {
            if (const tinyxml2::XMLElement* element = child->ToElement())
                Element(*element, inText);
            else if (const tinyxml2::XMLText* text = child->ToText(); text && inText && m_depth > 0)
                Text(text->Value());
        }
    }

    void Text(const char* text)
    {
        if (!m_rules.collapse_white_space) {
            m_line += text;
            return;
        }
        for (const char* p = text; *p; ++p) {
            // Works across text nodes because it looks at m_line: "a " followed by " b" gives "a
            // b". Leading white space is dropped here, a trailing space in EndLine.
            if (!IsWhite(*p))
                m_line += *p;
            else if (!m_line.empty() && m_line.back() != ' ')
                m_line += ' ';
        }
    }

    void EndLine()
    {
        if (m_rules.collapse_white_space && !m_line.empty() && m_line.back() == ' ')
            m_line.pop_back();
        m_lines.push_back(std::move(m_line));
        // A moved-from string has no specified content, so it is cleared before the next line
        // starts.
        m_line.clear();
    }

    // Both references belong to the caller of AppendXmlText and have to outlive the collector,
    // which lasts for one call.
    const XmlTextRules& m_rules;
    std::vector<std::string>& m_lines;
    std::string m_line;
    int m_depth = 0;  // paragraphs we are in
};

} // namespace

std::string_view LocalName(const char* name)
{
    // The view points into `name` and is valid no longer than that string.
    const char* colon = std::strrchr(name, ':');
    return colon ? std::string_view(colon + 1) : std::string_view(name);
}

void AppendXmlText(const tinyxml2::XMLElement& root, const XmlTextRules& rules, std::vector<std::string>& lines)
{
    CLineCollector(rules, lines).Element(root, rules.text_holders.empty());
}
