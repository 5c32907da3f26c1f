// CSV (RFC 4180) and tab-separated text: one row per file, UTF-8 with a
// byte-order mark so that spreadsheets read the names right.
#include "storage/export/DelimitedWriter.h"

#include "storage/export/ExportText.h"

namespace {

const wchar_t* const kHeadings[] = {L"Path", L"Folder", L"Name", L"Size", L"Modified", L"Matches", L"List", L"Reason"};

std::wstring Number(int64_t value)
{
    return value < 0 ? std::wstring() : std::to_wstring(value);
}

} // namespace

CDelimitedWriter::CDelimitedWriter(std::string& out, Style style) : m_out(out), m_style(style) {}

void CDelimitedWriter::Begin(const ExportReport&)
{
    m_out += "\xEF\xBB\xBF";
    bool first = true;
    for (const wchar_t* heading : kHeadings) {
        Cell(heading, first);
        first = false;
    }
    m_out += "\r\n";
}

void CDelimitedWriter::Row(const ExportRow& row)
{
    Cell(DefusedCell(row.path), true);
    Cell(DefusedCell(row.folder), false);
    Cell(DefusedCell(row.name), false);
    Cell(Number(row.size), false);
    Cell(row.modified, false);
    Cell(Number(row.matches), false);
    Cell(row.list, false);
    Cell(DefusedCell(row.reason), false);
    m_out += "\r\n";
}

void CDelimitedWriter::End() {}

void CDelimitedWriter::Cell(const std::wstring& text, bool first)
{
    if (!first)
        m_out += m_style == Style::Csv ? ',' : '\t';
    if (m_style == Style::Tsv) {
        // Tab-separated text cannot quote: a tab or a line end inside a
        // cell would end it, so each becomes a space.
        std::wstring flat = text;
        for (wchar_t& c : flat)
            if (c == L'\t' || c == L'\r' || c == L'\n')
                c = L' ';
        AppendUtf8(m_out, flat);
        return;
    }
    if (text.find_first_of(L",\"\r\n") == std::wstring::npos) {
        AppendUtf8(m_out, text);
        return;
    }
    m_out += '"';
    std::wstring quoted;
    for (wchar_t c : text) {
        quoted += c;
        if (c == L'"')
            quoted += L'"';
    }
    AppendUtf8(m_out, quoted);
    m_out += '"';
}
