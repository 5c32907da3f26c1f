/*
 * Reads exported CSV and JSON text back into plain structures and returns false at the first
 * departure from the accepted form. ReadCsv is a single pass over wide text. CJsonParser is a
 * recursive descent over UTF-8 bytes, in which Value, String and Eat share the position m_at and
 * each leaves it just past what it consumed. The parser refers to the caller's text without
 * copying it, so that string must outlive it, and one parser serves one Parse.
 */
#include "ExportParsers.h"

#include <windows.h>

#include <cstring>

// The first call measures, the second converts. Invalid UTF-8 makes the first return 0, so the
// result is empty.
std::wstring FromUtf8(const std::string& utf8)
{
    std::wstring wide(size_t(::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()),
                                                    nullptr, 0)), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), wide.data(), int(wide.size()));
    return wide;
}

// Quotes have a meaning with a comma as separator; with another one they are ordinary characters.
// The line a,"b""c" gives the fields a and b"c. Records are appended, so after a failure those
// already read remain.
bool ReadCsv(const std::wstring& text, wchar_t separator, std::vector<std::vector<std::wstring>>& records)
{
    size_t i = 0;
    while (i < text.size()) {
        std::vector<std::wstring> record;
        for (;;) {
            std::wstring field;
            if (separator == L',' && i < text.size() && text[i] == L'"') {
                for (++i;; ++i) {
                    if (i >= text.size())
                        return false;
                    if (text[i] == L'"') {
                        if (i + 1 < text.size() && text[i + 1] == L'"')
                            ++i;
                        else
                            break;
                    }
                    field += text[i];
                }
                // Steps over the closing quote. Anything but a separator or CRLF after it is
                // refused below.
                ++i;
            } else {
                while (i < text.size() && text[i] != separator && text[i] != L'\r' && text[i] != L'\n') {
                    if (text[i] == L'"' && separator == L',')
                        return false;
                    field += text[i++];
                }
            }
            record.push_back(field);
            // A separator always promises another field, so a line that ends in one gets an empty
            // last field.
            if (i < text.size() && text[i] == separator) {
                ++i;
                continue;
            }
            // Also refuses a last record without CRLF, since comparing at the very end of the text
            // finds nothing.
            if (text.compare(i, 2, L"\r\n") != 0)
                return false;
            i += 2;
            break;
        }
        records.push_back(record);
    }
    return true;
}

bool CJsonParser::Parse(Json& out)
{
    // White space may follow the value, but nothing else: the position has to reach the end.
    return Value(out) && (Space(), m_at == m_text.size());
}

void CJsonParser::Space()
{
    while (m_at < m_text.size() && std::strchr(" \t\r\n", m_text[m_at]))
        ++m_at;
}
bool CJsonParser::Eat(char c)
{
    Space();
    if (m_at < m_text.size() && m_text[m_at] == c) {
        ++m_at;
        return true;
    }
    return false;
}
bool CJsonParser::Value(Json& out)
{
    Space();
    if (m_at >= m_text.size())
        return false;
    const char c = m_text[m_at];
    if (c == '{') {
        ++m_at;
        JsonObject object;
        // The empty object is settled first, so that a member is required after each comma and
        // {"a":1,} is refused.
        if (!Eat('}')) {
            do {
                Json key, value;
                Space();
                if (!String(key) || !Eat(':') || !Value(value))
                    return false;
                std::wstring k = std::get<std::wstring>(key.value);
                // A repeated key overwrites the value stored before it.
                object[std::string(k.begin(), k.end())] = value;
            } while (Eat(','));
            if (!Eat('}'))
                return false;
        }
        out.value = object;
        return true;
    }
    if (c == '[') {
        ++m_at;
        JsonArray array;
        if (!Eat(']')) {
            do {
                Json value;
                if (!Value(value))
                    return false;
                array.push_back(value);
            } while (Eat(','));
            if (!Eat(']'))
                return false;
        }
        out.value = array;
        return true;
    }
    if (c == '"')
        return String(out);
    if (m_text.compare(m_at, 4, "null") == 0) {
        m_at += 4;
        out.value = nullptr;
        return true;
    }
    size_t used = 0;
    try {
        // used receives the length of the number: for 12,3 it is 2, which leaves the position at
        // the comma. Text that is no number throws and is refused.
        out.value = std::stod(m_text.substr(m_at), &used);
    } catch (...) {
        return false;
    }
    m_at += used;
    return used > 0;
}
bool CJsonParser::String(Json& out)
{
    if (m_text[m_at] != '"')
        return false;
    std::string utf8;
    std::wstring wide;
    for (++m_at; m_at < m_text.size() && m_text[m_at] != '"'; ++m_at) {
        const unsigned char c = static_cast<unsigned char>(m_text[m_at]);
        if (c < 0x20)
            return false;  // control characters must be escaped
        if (c != '\\') {
            utf8 += char(c);
            continue;
        }
        // Plain bytes are gathered and converted in one go, here or at the end, so that a
        // multi-byte sequence is not cut apart.
        wide += FromUtf8(utf8);
        utf8.clear();
        const char e = m_text[++m_at];
        switch (e) {
        case '"': wide += L'"'; break;
        case '\\': wide += L'\\'; break;
        case '/': wide += L'/'; break;
        case 'n': wide += L'\n'; break;
        case 'r': wide += L'\r'; break;
        case 't': wide += L'\t'; break;
        case 'b': wide += L'\b'; break;
        case 'f': wide += L'\f'; break;
        case 'u':
            // Each escape gives one UTF-16 unit, so a surrogate pair arrives as two escapes. The
            // position then stops on the last digit, and the loop moves past it.
            wide += wchar_t(std::stoul(m_text.substr(m_at + 1, 4), nullptr, 16));
            m_at += 4;
            break;
        default: return false;
        }
    }
    // The loop ended without meeting a closing quote.
    if (m_at >= m_text.size())
        return false;
    ++m_at;
    wide += FromUtf8(utf8);
    out.value = wide;
    return true;
}

