#pragma once
// Value forms of the storage files: UTF-8 text, numbers read from their
// leading digits, bools as "0" or "1", version numbers formatted with "%g".

#include <tinyxml2.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <type_traits>

// Unpaired surrogates become U+FFFD: the files always hold valid UTF-8.
std::string ToUtf8(const std::wstring& text);
// Invalid UTF-8 becomes U+FFFD; a null pointer gives the empty text.
std::wstring FromUtf8(const char* text);

// The value of the leading decimal digits, after optional white space and
// one optional sign; text without digits (or a null pointer) gives 0. Values
// beyond the type's range are clamped to it.
int ParseInt32(const char* text);
int64_t ParseInt64(const char* text);
// A decimal number such as "1" or "1.1"; anything else gives 0.
double ParseNumber(const char* text);

// Decimal digits with a leading "-" when negative.
std::string FormatInteger(int64_t value);

// The "%g" form: 1.0 gives "1", 1.1 gives "1.1".
std::string FormatVersion(double version);

void SetStringAttribute(tinyxml2::XMLElement* element, const char* name, const std::wstring& value);
void SetIntAttribute(tinyxml2::XMLElement* element, const char* name, int64_t value);
void SetBoolAttribute(tinyxml2::XMLElement* element, const char* name, bool value);

// Each reader leaves value as it was when the attribute is absent and
// returns whether it was present.
bool ReadAttribute(const tinyxml2::XMLElement* element, const char* name, std::wstring& value);
bool ReadAttribute(const tinyxml2::XMLElement* element, const char* name, int& value);
bool ReadAttribute(const tinyxml2::XMLElement* element, const char* name, int64_t& value);
bool ReadAttribute(const tinyxml2::XMLElement* element, const char* name, bool& value);
bool ReadAttribute(const tinyxml2::XMLElement* element, const char* name, FILETIME& value);

// A kind or mode (an enum class) is stored as its number, and read back as
// whatever number the file holds.
template <typename Enum, std::enable_if_t<std::is_enum_v<Enum>, int> = 0>
void SetIntAttribute(tinyxml2::XMLElement* element, const char* name, Enum value)
{
    SetIntAttribute(element, name, static_cast<int64_t>(value));
}
template <typename Enum, std::enable_if_t<std::is_enum_v<Enum>, int> = 0>
bool ReadAttribute(const tinyxml2::XMLElement* element, const char* name, Enum& value)
{
    int number = static_cast<int>(value);
    bool present = ReadAttribute(element, name, number);
    value = static_cast<Enum>(number);
    return present;
}

// A FILETIME stored as one signed 64-bit number of 100-nanosecond units.
int64_t FileTimeToInt64(const FILETIME& time);
FILETIME Int64ToFileTime(int64_t value);

// The text of the element's first child when that child is a text node, else
// null (also for a null element).
const char* ElementText(const tinyxml2::XMLElement* element);
