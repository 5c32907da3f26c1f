/*
 * Converts values to the text held in XML attributes and back. The setters format a value and hand
 * it to the element; the ReadAttribute overloads fetch the attribute's text and pass it to the
 * parser for their type, assigning the output only when the attribute exists. The integer, bool
 * and FILETIME readers all rest on ParseInt64, so its clamping and its tolerance of trailing text
 * apply to them too. No state is kept between calls, and malformed text yields a value rather than
 * an error.
 */
#include "storage/XmlValues.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Picks the shortest form for the code point, which DecodeUtf8 insists on when the text is read
// back: U+20AC lies in the three-byte range and gives E2 82 AC. Surrogates must not be passed in;
// ToUtf8 joins or replaces them first.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::wstring& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<wchar_t>(c);
    } else {
        // The 20 bits left after the subtraction are split ten and ten: U+1F600 leaves 0xF600,
        // which gives D83D and DE00.
        c -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (c >> 10));
        out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
    }
}

// Decodes one UTF-8 sequence at text[i] and advances i past it. A malformed
// sequence (bad lead or continuation byte, overlong form, surrogate, beyond
// U+10FFFF) consumes one byte and gives U+FFFD.
char32_t DecodeUtf8(const unsigned char* text, size_t& i)
{
    const unsigned char lead = text[i];
    int length = 0;
    char32_t c = 0;
    // The smallest code point that needs this length; a lower result is an overlong form. C0 80
    // decodes to 0, which is below 0x80, and is refused.
    char32_t minimum = 0;
    if (lead < 0x80) { ++i; return lead; }
    if ((lead & 0xE0) == 0xC0) { length = 2; c = lead & 0x1F; minimum = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; c = lead & 0x0F; minimum = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; c = lead & 0x07; minimum = 0x10000; }
    else { ++i; return kReplacementCharacter; }
    for (int k = 1; k < length; ++k) {
        const unsigned char next = text[i + k];   // the terminating NUL stops this
        // Only the lead byte is skipped, so that a valid sequence starting at the next byte is
        // still decoded: C3 41 gives U+FFFD and then "A".
        if ((next & 0xC0) != 0x80) { ++i; return kReplacementCharacter; }
        c = (c << 6) | (next & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kReplacementCharacter;
    }
    i += length;
    return c;
}

// Compared by hand because isspace depends on the locale and is undefined for negative char
// values.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

const char* SkipSpace(const char* text)
{
    while (IsSpace(*text))
        ++text;
    return text;
}

}  // namespace

std::string FormatInteger(int64_t value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string ToUtf8(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200, which is U+1F600; the extra
            // increment then skips the second half.
            AppendUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            AppendUtf8(out, kReplacementCharacter);
        } else {
            AppendUtf8(out, static_cast<char32_t>(c));
        }
    }
    return out;
}

std::wstring FromUtf8(const char* text)
{
    std::wstring out;
    if (text == nullptr)
        return out;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    // DecodeUtf8 advances by at least one byte and does not step past the NUL, so this loop ends.
    while (bytes[i] != 0)
        AppendUtf16(out, DecodeUtf8(bytes, i));
    return out;
}

int64_t ParseInt64(const char* text)
{
    if (text == nullptr)
        return 0;
    text = SkipSpace(text);
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    // Accumulated as a magnitude that sticks just past the largest one that
    // fits, so that absurdly long digit runs clamp instead of overflowing.
    const uint64_t limit = uint64_t(std::numeric_limits<int64_t>::max()) + 1;
    uint64_t magnitude = 0;
    // Testing against limit / 10 first keeps the multiplication within 64 bits: the largest
    // product plus 9 is exactly limit + 1. Once reached, that value stays.
    for (; *text >= '0' && *text <= '9'; ++text)
        magnitude = magnitude > limit / 10 ? limit + 1 : std::min(limit + 1, magnitude * 10 + (*text - '0'));
    // A magnitude of 2^63 is valid only as a negative number and cannot be negated as an int64_t,
    // so the clamping branch supplies the exact minimum for it.
    if (negative)
        return magnitude >= limit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
    return magnitude >= limit ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(magnitude);
}

int ParseInt32(const char* text)
{
    // Clamped before it is narrowed: "3000000000" gives 2147483647 instead of wrapping.
    const int64_t value = ParseInt64(text);
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

double ParseNumber(const char* text)
{
    if (text == nullptr)
        return 0;
    text = SkipSpace(text);
    // from_chars takes a minus sign but no plus. It also stops at the first character that does
    // not fit, so "1.1b" gives 1.1.
    if (*text == '+')
        ++text;
    double value = 0;
    const auto result = std::from_chars(text, text + std::strlen(text), value);
    return result.ec == std::errc() ? value : 0;
}

std::string FormatVersion(double version)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", version);
    return buffer;
}

void SetStringAttribute(tinyxml2::XMLElement* element, const char* name, const std::wstring& value)
{
    element->SetAttribute(name, ToUtf8(value).c_str());
}

void SetIntAttribute(tinyxml2::XMLElement* element, const char* name, int64_t value)
{
    element->SetAttribute(name, FormatInteger(value).c_str());
}

void SetBoolAttribute(tinyxml2::XMLElement* element, const char* name, bool value)
{
    element->SetAttribute(name, value ? "1" : "0");
}

bool ReadAttribute(const tinyxml2::XMLElement* element, const char* name, std::wstring& value)
{
    const char* text = element->Attribute(name);
    if (text != nullptr)
        value = FromUtf8(text);
    return text != nullptr;
}

bool ReadAttribute(const tinyxml2::XMLElement* element, const char* name, int& value)
{
    const char* text = element->Attribute(name);
    if (text != nullptr)
        value = ParseInt32(text);
    return text != nullptr;
}

bool ReadAttribute(const tinyxml2::XMLElement* element, const char* name, int64_t& value)
{
    const char* text = element->Attribute(name);
    if (text != nullptr)
        value = ParseInt64(text);
    return text != nullptr;
}

bool ReadAttribute(const tinyxml2::XMLElement* element, const char* name, bool& value)
{
    const char* text = element->Attribute(name);
    // A nonzero number counts as true, while the word "true" has no digits and reads as false.
    if (text != nullptr)
        value = ParseInt32(text) != 0;
    return text != nullptr;
}

bool ReadAttribute(const tinyxml2::XMLElement* element, const char* name, FILETIME& value)
{
    const char* text = element->Attribute(name);
    if (text != nullptr)
        value = Int64ToFileTime(ParseInt64(text));
    return text != nullptr;
}

int64_t FileTimeToInt64(const FILETIME& time)
{
    // The high half is widened first, since shifting a 32-bit value by 32 is undefined. High 1 and
    // low 2 give 4294967298.
    const uint64_t bits = (uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return static_cast<int64_t>(bits);
}

FILETIME Int64ToFileTime(int64_t value)
{
    const auto bits = static_cast<uint64_t>(value);
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(bits & 0xFFFFFFFFu);
    time.dwHighDateTime = static_cast<DWORD>(bits >> 32);
    return time;
}

const char* ElementText(const tinyxml2::XMLElement* element)
{
    if (element == nullptr || element->FirstChild() == nullptr)
        return nullptr;
    // Only the first child is looked at, so a comment ahead of the text gives null.
    const tinyxml2::XMLText* text = element->FirstChild()->ToText();
    return text != nullptr ? text->Value() : nullptr;
}
