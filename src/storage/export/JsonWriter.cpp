/*
 * Builds one JSON object by appending to a string. Begin writes the report's own fields and opens
 * the files array, each Row adds one object to that array, and End closes both, so the text is
 * complete JSON only after calls in that order. Text values go through String, which escapes them;
 * Key writes its name as it is, so names must need no escaping.
 */
#include "storage/export/JsonWriter.h"

#include "storage/export/ExportText.h"

#include <algorithm>
#include <cstdio>

namespace {

bool IsHigh(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Four hex digits hold any UTF-16 unit, so six characters and the NUL fit in code.
void Escape(std::string& out, unsigned unit)
{
    char code[8];
    std::snprintf(code, sizeof code, "\\u%04X", unit);
    out += code;
}

} // namespace

void CJsonWriter::String(const std::wstring& text)
{
    m_out += '"';
    std::wstring run;  // characters that go out as UTF-8
    auto flush = [&] {
        AppendUtf8(m_out, run);
        run.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (IsHigh(c) && i + 1 < text.size() && IsLow(text[i + 1])) {
            run += c;
            run += text[++i];
        } else if (IsHigh(c) || IsLow(c) || c < 0x20 || c == L'"' || c == L'\\' || c == 0x7F) {
            // Waiting characters must go out first, or the escape would land ahead of them: in
            // a"b, the a is flushed, the escaped quote is appended, and b waits for the last
            // flush.
            flush();
            switch (c) {
            case L'"': m_out += "\\\""; break;
            case L'\\': m_out += "\\\\"; break;
            case L'\n': m_out += "\\n"; break;
            case L'\r': m_out += "\\r"; break;
            case L'\t': m_out += "\\t"; break;
            default: Escape(m_out, unsigned(c)); break;
            }
        } else {
            run += c;
        }
    }
    flush();
    m_out += '"';
}

void CJsonWriter::Key(const char* key)
{
    m_out += '"';
    m_out += key;
    m_out += "\":";
}

void CJsonWriter::Begin(const ExportReport& report)
{
    m_out += '{';
    Key("title");
    String(report.title);
    m_out += ',';
    Key("date");
    String(report.date);
    m_out += ',';
    Key("criteria");
    m_out += '[';
    for (size_t i = 0; i < report.criteria.size(); ++i) {
        if (i)
            m_out += ',';
        String(report.criteria[i]);
    }
    m_out += "],";
    Key("files");
    m_out += "[\n";
}

void CJsonWriter::Row(const ExportRow& row)
{
    // The comma goes before a row because a row cannot tell whether another follows, and JSON
    // allows none after the last.
    if (!m_firstRow)
        m_out += ",\n";
    m_firstRow = false;
    m_out += '{';
    Key("path"); String(row.path); m_out += ',';
    Key("folder"); String(row.folder); m_out += ',';
    Key("name"); String(row.name); m_out += ',';
    Key("size"); m_out += row.size < 0 ? "null" : std::to_string(row.size); m_out += ',';
    Key("modified"); String(row.modified); m_out += ',';
    Key("matches"); m_out += row.matches < 0 ? "null" : std::to_string(row.matches); m_out += ',';
    Key("list"); String(row.list);
    if (!row.reason.empty()) {
        m_out += ',';
        Key("reason");
        String(row.reason);
    }
    m_out += ',';
    Key("match_list");
    m_out += '[';
    for (size_t i = 0; i < row.match_list.size(); ++i) {
        const ExportMatch& m = row.match_list[i];
        if (i)
            m_out += ',';
        m_out += '{';
        Key("line"); m_out += std::to_string(m.line); m_out += ',';
        Key("column"); m_out += m.column > 0 ? std::to_string(m.column) : "null"; m_out += ',';
        Key("text"); String(m.text); m_out += ',';
        // Held within the text because substr throws when its start is past the end; a length that
        // runs over is cut by substr itself.
        const size_t at = std::min(m.text.size(), size_t(std::max(m.match_at, 0)));
        Key("old"); String(m.text.substr(at, size_t(std::max(m.match_length, 0))));
        if (m.replaced) {
            m_out += ',';
            Key("new");
            String(m.new_text);
        }
        m_out += '}';
    }
    m_out += "]}";
}

void CJsonWriter::End()
{
    m_out += "\n]}\n";
}
