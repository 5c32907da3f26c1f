#pragma once
// The text rules of the criteria panels, apart from their windows: trimming,
// size fields with their unit, and the local calendar days of the date
// interval. Hexadecimal byte strings are the engine's (engine/HexBytes.h).

#include <windows.h>

#include <cstdint>
#include <string>

// Without spaces, tabs, carriage returns and line feeds at both ends.
std::wstring TrimBlanks(const std::wstring& text);

// The units of the size list, in its order.
enum class SizeUnit { Bytes = 0, Kb = 1, Mb = 2, Gb = 3 };
int64_t UnitBytes(SizeUnit unit);
// The largest unit of which both sizes are whole multiples (0 counts as
// one), else bytes.
SizeUnit ChooseSizeUnit(int64_t sizeMin, int64_t sizeMax);
// A size box's text times the unit: blanks around an optional sign and
// decimal digits; a negative number gives 0; an empty text gives 0. False
// for anything else and for a product beyond 64 bits.
bool ParseSizeField(const std::wstring& text, SizeUnit unit, int64_t& bytes);
// The same, saying what is wrong with a text it refuses.
enum class SizeFieldProblem { None, NotANumber, TooLarge };
SizeFieldProblem ReadSizeField(const std::wstring& text, SizeUnit unit, int64_t& bytes);
// A stored size shown in the unit: empty for 0.
std::wstring SizeFieldText(int64_t bytes, SizeUnit unit);

// The first and the last instant of a calendar day in a time zone (null:
// the system's), as file times. The last instant is the tick before the
// next day begins, so any time during the day lies between the two.
FILETIME LocalDayStart(const SYSTEMTIME& day, const TIME_ZONE_INFORMATION* zone = nullptr);
FILETIME LocalDayEnd(const SYSTEMTIME& day, const TIME_ZONE_INFORMATION* zone = nullptr);
// The calendar day on which a file time falls in the time zone.
SYSTEMTIME LocalDayOf(const FILETIME& time, const TIME_ZONE_INFORMATION* zone = nullptr);
