#pragma once
// Strict readers of exported files, for the tests that read an export back
// and compare it with the records it was made from.

#include <map>
#include <string>
#include <variant>
#include <vector>

std::wstring FromUtf8(const std::string& utf8);

// A strict RFC 4180 reader: a quote may open a field only at its start, a
// quote inside a quoted field must be doubled, every record ends with CRLF.
bool ReadCsv(const std::wstring& text, wchar_t separator, std::vector<std::vector<std::wstring>>& records);

// A strict JSON parser, enough to compare what was written with the rows.
struct Json;
using JsonObject = std::map<std::string, Json>;
using JsonArray = std::vector<Json>;
struct Json {
    std::variant<std::nullptr_t, double, std::wstring, JsonObject, JsonArray, bool> value;
};

class CJsonParser {
public:
    explicit CJsonParser(const std::string& text) : m_text(text) {}
    bool Parse(Json& out);

private:
    void Space();
    bool Eat(char c);
    bool Value(Json& out);
    bool String(Json& out);

    const std::string& m_text;
    size_t m_at = 0;
};

inline const std::wstring& Str(const Json& j) { return std::get<std::wstring>(j.value); }
inline const JsonObject& Obj(const Json& j) { return std::get<JsonObject>(j.value); }
inline const JsonArray& Arr(const Json& j) { return std::get<JsonArray>(j.value); }
