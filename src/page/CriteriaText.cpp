/*
 * Turns what is typed in the size and date fields into byte counts and file times, and back. A
 * size text is trimmed, read digit by digit and then scaled by its unit, with each step checked
 * against the 64-bit limit before it is taken. Dates go through a zone conversion that answers a
 * zero file time on failure, and the day functions build on that. Nothing here keeps state, so the
 * functions can be called in any order.
 */
#include "page/CriteriaText.h"

#include <limits>

namespace {

// File times count 100-nanosecond ticks, 10,000,000 to the second, so a day has 864,000,000,000.
constexpr uint64_t kTicksPerDay = 24ull * 60 * 60 * 10000000;

uint64_t ToTicks(const FILETIME& time)
{
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

FILETIME FromTicks(uint64_t ticks)
{
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

SYSTEMTIME Midnight(const SYSTEMTIME& day)
{
    SYSTEMTIME midnight = {};
    midnight.wYear = day.wYear;
    midnight.wMonth = day.wMonth;
    midnight.wDay = day.wDay;
    return midnight;
}

// A local wall-clock time as a file time: the zone's rules of that date
// (daylight saving included) decide the offset.
FILETIME LocalToFileTime(const SYSTEMTIME& local, const TIME_ZONE_INFORMATION* zone)
{
    SYSTEMTIME universal = {};
    FILETIME time = {};
    // A zero file time stands for a failed conversion; LocalDayEnd tests for it before it
    // subtracts.
    if (!::TzSpecificLocalTimeToSystemTime(zone, &local, &universal) ||
        !::SystemTimeToFileTime(&universal, &time))
        return FILETIME{};
    return time;
}

}  // namespace

std::wstring TrimBlanks(const std::wstring& text)
{
    const wchar_t* blanks = L" \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::wstring::npos)
        return std::wstring();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

int64_t UnitBytes(SizeUnit unit)
{
    switch (unit) {
    case SizeUnit::Kb:
        return 1024;
    case SizeUnit::Mb:
        return 1048576;
    case SizeUnit::Gb:
        return 1073741824;
    case SizeUnit::Bytes:
        break;
    }
    return 1;
}

SizeUnit ChooseSizeUnit(int64_t sizeMin, int64_t sizeMax)
{
    // Largest unit first, so the first fit wins: 1048576 and 0 give Mb. Two zeros fit at once and
    // give Gb; a negative size fits no unit and ends as Bytes.
    for (SizeUnit unit : {SizeUnit::Gb, SizeUnit::Mb, SizeUnit::Kb}) {
        int64_t bytes = UnitBytes(unit);
        auto fits = [bytes](int64_t size) { return size == 0 || (size > 0 && size % bytes == 0); };
        if (fits(sizeMin) && fits(sizeMax))
            return unit;
    }
    return SizeUnit::Bytes;
}

SizeFieldProblem ReadSizeField(const std::wstring& text, SizeUnit unit, int64_t& bytes)
{
    std::wstring number = TrimBlanks(text);
    bytes = 0;
    if (number.empty())
        return SizeFieldProblem::None;
    size_t at = 0;
    bool negative = number[0] == L'-';
    if (number[0] == L'-' || number[0] == L'+')
        at = 1;
    if (at == number.size())
        return SizeFieldProblem::NotANumber;
    const int64_t limit = std::numeric_limits<int64_t>::max();
    int64_t value = 0;
    // Digits past 64 bits still have to be digits: "99999999999999999999x"
    // is no number at all.
    bool tooLarge = false;
    for (; at < number.size(); ++at) {
        wchar_t c = number[at];
        if (c < L'0' || c > L'9')
            return SizeFieldProblem::NotANumber;
        int digit = c - L'0';
        // Tested before multiplying, since signed overflow is undefined. With 922337203685477580
        // read so far, a 7 still fits and gives the limit itself, while an 8 is too large.
        if (value > (limit - digit) / 10)
            tooLarge = true;
        else
            value = value * 10 + digit;
    }
    if (negative && !tooLarge)
        return SizeFieldProblem::None;  // below every size: no lower bound
    int64_t factor = UnitBytes(unit);
    // Dividing the limit keeps the test itself from overflowing: in Gb the largest number accepted
    // is 8589934591.
    if (tooLarge || value > limit / factor)
        return SizeFieldProblem::TooLarge;
    bytes = value * factor;
    return SizeFieldProblem::None;
}

bool ParseSizeField(const std::wstring& text, SizeUnit unit, int64_t& bytes)
{
    return ReadSizeField(text, unit, bytes) == SizeFieldProblem::None;
}

std::wstring SizeFieldText(int64_t bytes, SizeUnit unit)
{
    if (bytes == 0)
        return std::wstring();
    // The division drops a remainder: 1536 bytes in Kb shows "1". A unit from ChooseSizeUnit
    // divides the sizes it was chosen for exactly.
    return std::to_wstring(bytes / UnitBytes(unit));
}

FILETIME LocalDayStart(const SYSTEMTIME& day, const TIME_ZONE_INFORMATION* zone)
{
    return LocalToFileTime(Midnight(day), zone);
}

FILETIME LocalDayEnd(const SYSTEMTIME& day, const TIME_ZONE_INFORMATION* zone)
{
    // The next calendar date, found by day arithmetic on the date alone.
    SYSTEMTIME midnight = Midnight(day);
    FILETIME asDate = {};
    if (!::SystemTimeToFileTime(&midnight, &asDate))
        return FILETIME{};
    // The date is treated as universal time here, where a day is 24 hours long. Adding 24 hours to
    // the local start would miss the next midnight on a day when the clocks change.
    FILETIME nextDate = FromTicks(ToTicks(asDate) + kTicksPerDay);
    SYSTEMTIME next = {};
    if (!::FileTimeToSystemTime(&nextDate, &next))
        return FILETIME{};
    uint64_t nextStart = ToTicks(LocalToFileTime(next, zone));
    // Zero is a failed conversion; taking one from it would wrap round to the largest tick count.
    return nextStart == 0 ? FILETIME{} : FromTicks(nextStart - 1);
}

SYSTEMTIME LocalDayOf(const FILETIME& time, const TIME_ZONE_INFORMATION* zone)
{
    SYSTEMTIME universal = {};
    SYSTEMTIME local = {};
    if (!::FileTimeToSystemTime(&time, &universal) ||
        !::SystemTimeToTzSpecificLocalTime(zone, &universal, &local))
        return universal;
    return Midnight(local);
}
