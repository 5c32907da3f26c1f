// The text rules of the criteria panels: size fields and their unit, and
// local calendar days as file times.
#include "page/CriteriaText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// Joins the two 32-bit halves into one count of 100 ns ticks, so the tests can compare times and
// add lengths as plain integers.
uint64_t Ticks(const FILETIME& time)
{
    // The cast has to come before the shift: dwHighDateTime has 32 bits, and shifting it by 32
    // without widening it is undefined.
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

FILETIME Utc(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second, WORD ms = 0)
{
    // The third field is the weekday, which SystemTimeToFileTime ignores, so 0 does for any date.
    SYSTEMTIME st = {year, month, 0, day, hour, minute, second, ms};
    FILETIME time = {};
    ::SystemTimeToFileTime(&st, &time);
    return time;
}

SYSTEMTIME Day(WORD year, WORD month, WORD day)
{
    return SYSTEMTIME{year, month, 0, day, 0, 0, 0, 0};
}

// Central European time: one hour east of UTC, two in summer (last Sunday
// of March 2:00 to last Sunday of October 3:00).
TIME_ZONE_INFORMATION CentralEurope()
{
    TIME_ZONE_INFORMATION zone = {};
    // Windows counts the bias in minutes with UTC = local time + bias, so a zone east of UTC has a
    // negative one.
    zone.Bias = -60;
    // A year of 0 makes this a yearly rule rather than a date: month 10, weekday 0 (Sunday), day 5
    // for the last one in the month, at 3:00.
    zone.StandardDate = SYSTEMTIME{0, 10, 0, 5, 3, 0, 0, 0};
    zone.DaylightDate = SYSTEMTIME{0, 3, 0, 5, 2, 0, 0, 0};
    // Added to Bias while summer time holds: -60 + -60 = -120, so 1 July begins at 22:00 UTC on 30
    // June.
    zone.DaylightBias = -60;
    return zone;
}

// Five hours west of UTC, no summer time.
TIME_ZONE_INFORMATION FiveWest()
{
    TIME_ZONE_INFORMATION zone = {};
    // The change dates stay zero, and a month of 0 tells Windows that the zone has no summer time.
    zone.Bias = 300;
    return zone;
}

constexpr uint64_t kHour = 36000000000ull;

}  // namespace

TEST(ParseSizeField, ReadsDecimalNumbersInTheUnitAndRefusesTheRest)
{
    const int64_t max = std::numeric_limits<int64_t>::max();
    struct Case { const wchar_t* text; SizeUnit unit; bool ok; int64_t bytes; };
    const Case cases[] = {
        {L"10", SizeUnit::Kb, true, 10240},
        {L"", SizeUnit::Kb, true, 0},                          // empty: no bound
        {L"  20 ", SizeUnit::Kb, true, 20480},
        {L"2", SizeUnit::Gb, true, 2147483648LL},               // past 32 bits
        {L"2048", SizeUnit::Mb, true, 2147483648LL},
        {L"-5", SizeUnit::Bytes, true, 0},                     // below every size
        {L"+7", SizeUnit::Bytes, true, 7},
        {L"12abc", SizeUnit::Bytes, false, 0},                 // not a number
        {L"Kb", SizeUnit::Kb, false, 0},
        {L"-", SizeUnit::Kb, false, 0},
        {L"8589934591", SizeUnit::Gb, true, 8589934591LL * 1073741824LL},
        {L"8589934592", SizeUnit::Gb, false, 0},               // 2^33 Gb is 2^63 bytes
        {L"9223372036854775807", SizeUnit::Bytes, true, max},
        {L"9223372036854775808", SizeUnit::Bytes, false, 0},   // beyond 64 bits
        {L"99999999999999999999999", SizeUnit::Kb, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(std::wstring(c.text)) << " unit "
                                        << static_cast<int>(c.unit));
        // No case expects -1, so a parser that returns true without setting the result fails even
        // where 0 is expected.
        int64_t bytes = -1;
        EXPECT_EQ(c.ok, ParseSizeField(c.text, c.unit, bytes));
        if (c.ok) {
            EXPECT_EQ(c.bytes, bytes);
        }
    }
}

// A size of 0 is whole in every unit and does not limit the choice. The smaller size can pull both
// down: 1073741824 is 1 Gb, but beside 1048576 it is shown as 1024 Mb.
TEST(ChooseSizeUnit, TakesTheLargestUnitBothSizesAreWholeIn)
{
    struct Case { int64_t sizeMin, sizeMax; SizeUnit unit; const wchar_t* shownMin; const wchar_t* shownMax; };
    const Case cases[] = {
        {2097152, 0, SizeUnit::Mb, L"2", L""},
        {1536, 4096, SizeUnit::Bytes, L"1536", L"4096"},   // 1536 is no whole Kb
        {10240, 20480, SizeUnit::Kb, L"10", L"20"},
        {0, 2147483648LL, SizeUnit::Gb, L"", L"2"},
        {1048576, 1073741824, SizeUnit::Mb, L"1", L"1024"},
        {5, 0, SizeUnit::Bytes, L"5", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sizeMin << " / " << c.sizeMax);
        EXPECT_EQ(c.unit, ChooseSizeUnit(c.sizeMin, c.sizeMax));
        // The unit comes from the table, not from the call above, so a wrong choice does not also
        // upset the texts. A size of 0 gives an empty field.
        EXPECT_EQ(c.shownMin, SizeFieldText(c.sizeMin, c.unit));
        EXPECT_EQ(c.shownMax, SizeFieldText(c.sizeMax, c.unit));
    }
}

TEST(LocalDays, BeginAndEndInTheZoneAndHoldTheWholeDay)
{
    const TIME_ZONE_INFORMATION europe = CentralEurope();
    const TIME_ZONE_INFORMATION west = FiveWest();
    struct Case {
        const char* name;
        const TIME_ZONE_INFORMATION* zone;
        SYSTEMTIME day;
        FILETIME start;            // UTC
        uint64_t length;           // of the day, in ticks
    };
    const Case cases[] = {
        {"winter day in Europe", &europe, Day(2026, 12, 18), Utc(2026, 12, 17, 23, 0, 0), 24 * kHour},
        {"summer day in Europe", &europe, Day(2026, 7, 1), Utc(2026, 6, 30, 22, 0, 0), 24 * kHour},
        {"the day clocks go forward", &europe, Day(2026, 3, 29), Utc(2026, 3, 28, 23, 0, 0), 23 * kHour},
        {"the day clocks go back", &europe, Day(2026, 10, 25), Utc(2026, 10, 24, 22, 0, 0), 25 * kHour},
        {"five hours west", &west, Day(2026, 12, 31), Utc(2026, 12, 31, 5, 0, 0), 24 * kHour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FILETIME start = LocalDayStart(c.day, c.zone);
        FILETIME end = LocalDayEnd(c.day, c.zone);
        EXPECT_EQ(Ticks(c.start), Ticks(start));
        // For 29 March the start is 23:00 UTC on the 28th; 23 hours on is 22:00 UTC on the 29th,
        // midnight in summer time, and the day ends one tick before that.
        EXPECT_EQ(Ticks(c.start) + c.length - 1, Ticks(end));  // the last tick of the day
        SYSTEMTIME back = LocalDayOf(start, c.zone);
        EXPECT_EQ(c.day.wYear, back.wYear);
        EXPECT_EQ(c.day.wMonth, back.wMonth);
        EXPECT_EQ(c.day.wDay, back.wDay);
        SYSTEMTIME lastDay = LocalDayOf(end, c.zone);
        EXPECT_EQ(c.day.wDay, lastDay.wDay);
    }
}

TEST(LocalDays, AFileWrittenLateInTheEveningIsInsideItsLocalDay)
{
    const TIME_ZONE_INFORMATION west = FiveWest();
    // 23:59:59.5 local on 18 December is 04:59:59.5 UTC on the 19th.
    FILETIME late = Utc(2026, 12, 19, 4, 59, 59, 500);
    SYSTEMTIME day = Day(2026, 12, 18);
    EXPECT_LE(Ticks(LocalDayStart(day, &west)), Ticks(late));
    // An end at 23:59:59.0 would leave this file out, which is why the end has to be the last tick
    // and not the last whole second.
    EXPECT_GE(Ticks(LocalDayEnd(day, &west)), Ticks(late));
    EXPECT_EQ(18, LocalDayOf(late, &west).wDay);
    // Half a second later it is the next local day.
    FILETIME midnight = Utc(2026, 12, 19, 5, 0, 0);
    EXPECT_LT(Ticks(LocalDayEnd(day, &west)), Ticks(midnight));
}

// Only the ends are trimmed: the space between a and b stays, and a text of nothing but blanks
// becomes empty.
TEST(TrimBlanks, TakesSpacesTabsAndLineBreaksOffBothEnds)
{
    EXPECT_EQ(L"a b", TrimBlanks(L" \t a b\r\n"));
    EXPECT_EQ(L"", TrimBlanks(L" \t\r\n"));
    EXPECT_EQ(L"", TrimBlanks(L""));
}
