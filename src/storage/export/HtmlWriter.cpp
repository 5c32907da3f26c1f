/*
 * Builds an HTML report by appending to the caller's string. Begin opens the page and writes the
 * heading, date and criteria, each Row adds one file with its matches, and End closes the page.
 * The calls must come in that order, since the body opened in Begin is closed only in End. Report
 * strings pass through Text, which escapes them, while markup is appended directly.
 */
#include "storage/export/HtmlWriter.h"

#include "storage/export/ExportText.h"

#include <algorithm>

namespace {

// The head element is left open here; Begin adds the title and closes it. Under default-src
// 'none', the style block applies only because style-src allows inline styles.
const char* const kHead =
    "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"/>"
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\"/>"
    "<style>"
    "body{font-family:Segoe UI,Arial,sans-serif;margin:1.5em;color:#222}"
    "h1{font-size:1.4em}h2{font-size:1em;margin:1.2em 0 .3em;word-break:break-all}"
    "table{border-collapse:collapse;font-family:Consolas,monospace;font-size:.9em}"
    "td{padding:1px 8px;vertical-align:top;white-space:pre-wrap}"
    "td.line{color:#0645ad;text-align:right}"
    "mark{background:#ffe066}del{color:#a00}ins{color:#070;text-decoration:none}"
    ".meta{color:#555}"
    "</style>";

} // namespace

void CHtmlWriter::Text(const std::wstring& text)
{
    std::wstring escaped;
    escaped.reserve(text.size());
    for (wchar_t c : text) {
        switch (c) {
        case L'&': escaped += L"&amp;"; break;
        case L'<': escaped += L"&lt;"; break;
        case L'>': escaped += L"&gt;"; break;
        case L'"': escaped += L"&quot;"; break;
        case L'\'': escaped += L"&#39;"; break;
        default:
            // Control characters are no XML text; the tab stays.
            if (c < 0x20 && c != L'\t')
                escaped += L'\uFFFD';
            else
                escaped += c;
        }
    }
    AppendUtf8(m_out, escaped);
}

void CHtmlWriter::Begin(const ExportReport& report)
{
    m_out += kHead;
    m_out += "<title>";
    Text(report.title);
    m_out += "</title></head><body><h1>";
    Text(report.title);
    m_out += "</h1><p class=\"meta\">";
    Text(report.date);
    m_out += "</p><ul class=\"meta\">";
    for (const std::wstring& line : report.criteria) {
        m_out += "<li>";
        Text(line);
        m_out += "</li>";
    }
    m_out += "</ul>\n";
}

void CHtmlWriter::Row(const ExportRow& row)
{
    m_out += "<h2>";
    Text(row.path);
    m_out += "</h2>";
    if (!row.reason.empty()) {
        m_out += "<p class=\"meta\">";
        Text(row.reason);
        m_out += "</p>";
    }
    if (row.match_list.empty()) {
        m_out += '\n';
        return;
    }
    m_out += "<table>";
    for (const ExportMatch& m : row.match_list) {
        // The match range is clamped to the text, because substr throws when its start lies past
        // the end. With 10 characters, match_at 8 and match_length 5, at is 8 and length is 2;
        // negative values count as 0.
        const size_t at = std::min(m.text.size(), size_t(std::max(m.match_at, 0)));
        const size_t length = std::min(m.text.size() - at, size_t(std::max(m.match_length, 0)));
        m_out += "<tr><td class=\"line\">" + std::to_string(m.line) + "</td><td>";
        Text(m.text.substr(0, at));
        if (m.replaced) {
            m_out += "<del>";
            Text(m.text.substr(at, length));
            m_out += "</del><ins>";
            Text(m.new_text);
            m_out += "</ins>";
        } else {
            m_out += "<mark>";
            Text(m.text.substr(at, length));
            m_out += "</mark>";
        }
        // What follows the match; empty when the match reaches the end, as substr accepts a start
        // equal to the size.
        Text(m.text.substr(std::min(m.text.size(), at + length)));
        m_out += "</td></tr>";
    }
    m_out += "</table>\n";
}

void CHtmlWriter::End()
{
    m_out += "</body></html>\n";
}
