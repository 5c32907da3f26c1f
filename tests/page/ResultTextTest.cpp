// The texts of a results row: size, reason, date, type key, replace count.
#include "page/ResultText.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

struct SizeCase { int64_t size; const wchar_t* expected; };

TEST(FormatSizeText, StepsAtKilobyteMegabyteAndTheGigabyteStep)
{
    // The unit is chosen from the byte count before rounding, so a text can show a number that
    // belongs to the next unit: 1048575 / 1024 is 1023.999, which two decimals turn into 1024.00
    // Kb. Likewise 1074790399 / 1048576 is just under 1025 and prints as 1025.00 Mb, while one
    // byte more switches to Gb. Below 1024 the count has no decimals.
    const SizeCase cases[] = {
        {0, L"0 B"},
        {512, L"512 B"},
        {1023, L"1023 B"},
        {1024, L"1.00 Kb"},
        {1536, L"1.50 Kb"},
        {1048575, L"1024.00 Kb"},                // one byte short of a megabyte
        {1048576, L"1.00 Mb"},
        {3 * 1048576, L"3.00 Mb"},
        {1073741824, L"1024.00 Mb"},             // a true gigabyte is still shown in megabytes
        {1074790399, L"1025.00 Mb"},
        {1074790400, L"1.00 Gb"},                // the step: 1025 megabytes
        {2 * 1074790400LL, L"2.00 Gb"},
        {-1, L""},                               // a folder has no size
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size);
        EXPECT_EQ(c.expected, FormatSizeText(c.size));
    }
}

struct ReasonCase { FindResultKind kind; int code; const wchar_t* expected; };

// A code has a text only together with its own kind, so the rows without text probe the numbers
// beside the ranges (99, 105, 199, 214, 219, 222) and valid codes under another kind. A new reason
// needs a row here, and may turn one of the empty rows into a real one.
TEST(FormatReason, EveryReasonOfItsKindAndNothingElse)
{
    const FindResultKind skipped = FindResultKind::Skipped;
    const FindResultKind error = FindResultKind::Error;
    const ReasonCase cases[] = {
        {skipped, 100, L"File extension is in the skip list"},
        {skipped, 101, L"File contains a NULL character"},
        {skipped, 102, L"Replace in this type of files is unsupported"},
        {skipped, 103, L"Read-only file left unchanged"},
        {skipped, 104, L"The file changed after the replacement"},
        {error, 200, L"File open error"},
        {error, 201, L"File read error"},
        {error, 202, L"Failed to create a temporary file"},
        {error, 203, L"Failed to write to the temporary file"},
        {error, 204, L"Load IFilter failed"},
        {error, 205, L"IFilter failed"},
        {error, 206, L"Internal error"},
        {error, 207, L"Failed to convert to plain text"},
        {error, 208, L"Regular expression too complex for this file"},
        {error, 209, L"The replacement cannot be written in the file's encoding"},
        {error, 210, L"The file was changed by another program during the replacement"},
        {error, 211, L"Failed to put the new file in place of the old one"},
        {error, 212, L"The old content could not be put back"},
        {error, 213, L"The folder could not be listed"},
        {error, 220, L"The replace journal could not be written: nothing more was replaced"},
        {error, 221, L"The undo record could not be written: nothing more was replaced"},
        {skipped, 99, L""},
        {skipped, 105, L""},
        {skipped, 199, L""},
        {skipped, 200, L""},                     // an error's code on a skipped record
        {error, 100, L""},                       // a skip's code on an error record
        {error, 199, L""},
        {error, 214, L""},
        {error, 219, L""},
        {error, 222, L""},
        {error, 299, L""},
        {error, 300, L""},
        {error, -200, L""},
        {error, 0, L""},
        {FindResultKind::Found, 100, L""},
        {FindResultKind::Found, 200, L""},
        {FindResultKind::None, 200, L""},
    };
    for (const ReasonCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << ", reason " << c.code);
        EXPECT_EQ(c.expected, FormatReason(c.kind, static_cast<FindReason>(c.code)));
    }
}

FILETIME Utc(WORD year, WORD month, WORD day, WORD hour, WORD minute)
{
    // The zero after the month is the day of the week, which SystemTimeToFileTime ignores. The
    // date itself must exist, because a refused one would leave the stamp at zero, the start of
    // 1601.
    SYSTEMTIME time = {year, month, 0, day, hour, minute, 0, 0};
    FILETIME stamp = {};
    ::SystemTimeToFileTime(&time, &stamp);
    return stamp;
}

// Formats with the user's own short date pattern instead of a fixed text, so the expected value
// follows the regional settings of the machine that runs the tests.
std::wstring ShortDate(WORD year, WORD month, WORD day)
{
    SYSTEMTIME date = {year, month, 0, day, 0, 0, 0, 0};
    wchar_t text[40] = {};
    ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, text, 40);
    return text;
}

TIME_ZONE_INFORMATION FixedZone(LONG biasMinutes)
{
    // Everything but the bias stays zero; with no month in the changeover dates the zone has no
    // daylight saving, so the offset is the same all year.
    TIME_ZONE_INFORMATION zone = {};
    zone.Bias = biasMinutes;  // UTC = local + bias
    return zone;
}

struct DateCase {
    const char* name;
    FILETIME modified;
    LONG bias;
    // Only year, month and day are read from it; the third number in each row is the unused day of
    // the week.
    SYSTEMTIME expected;
};

TEST(FormatModifiedDate, ShowsTheLocalDateOfTheStoredTime)
{
    // Local time is UTC minus the bias: 22:30 on 1 March with -600 is 08:30 on 2 March, 03:00 on 2
    // March with 480 is 19:00 on 1 March, and 20:00 on 31 December with -300 is 01:00 on 1
    // January.
    const DateCase cases[] = {
        {"late evening UTC is the next day ten hours east", Utc(2026, 3, 1, 22, 30), -600, {2026, 3, 0, 2}},
        {"early morning UTC is the day before eight hours west", Utc(2026, 3, 2, 3, 0), 480, {2026, 3, 0, 1}},
        {"midday stays the same day either way", Utc(2026, 3, 2, 12, 0), 480, {2026, 3, 0, 2}},
        {"the new year arrives early in the east", Utc(2025, 12, 31, 20, 0), -300, {2026, 1, 0, 1}},
        {"UTC itself", Utc(2026, 3, 1, 23, 59), 0, {2026, 3, 0, 1}},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TIME_ZONE_INFORMATION zone = FixedZone(c.bias);
        EXPECT_EQ(ShortDate(c.expected.wYear, c.expected.wMonth, c.expected.wDay),
                  FormatModifiedDate(c.modified, &zone));
    }
}

TEST(FormatModifiedDate, WithoutAZoneUsesTheUsersZone)
{
    // The C runtime's own local time is an independent reading of the zone.
    const FILETIME modified = Utc(2026, 7, 10, 23, 30);
    ULARGE_INTEGER ticks = {{modified.dwLowDateTime, modified.dwHighDateTime}};
    // A FILETIME counts 100-nanosecond ticks from 1601 and time_t counts seconds from 1970, so the
    // ticks between the two starts come off first and ten million ticks then make one second.
    const time_t seconds = static_cast<time_t>((ticks.QuadPart - 116444736000000000ULL) / 10000000ULL);
    const std::tm* local = std::localtime(&seconds);
    ASSERT_NE(nullptr, local);
    EXPECT_EQ(ShortDate(static_cast<WORD>(local->tm_year + 1900), static_cast<WORD>(local->tm_mon + 1),
                        static_cast<WORD>(local->tm_mday)),
              FormatModifiedDate(modified));
}

TEST(FormatModifiedDate, AnUnreadableTimeGivesNoText)
{
    // With all bits set the value lies above the highest time Windows can convert, so there is no
    // date to show and the answer is an empty text.
    const FILETIME beyond = {0xFFFFFFFF, 0xFFFFFFFF};
    EXPECT_EQ(L"", FormatModifiedDate(beyond));
}

struct TypeCase { const wchar_t* name; bool folder; const wchar_t* expected; };

TEST(TypeKeyOf, LowerCasedExtensionOrDir)
{
    // A leading dot counts like any other, so .profile has the type profile, while a name without
    // a dot and one that ends in a dot both give an empty key.
    const TypeCase cases[] = {
        {L"Report.DOC", false, L"doc"},
        {L"archive.tar.GZ", false, L"gz"},       // only the text after the last dot
        {L"Makefile", false, L""},
        {L".profile", false, L"profile"},
        {L"trailing.", false, L""},
        {L"\u00C9T\u00C9.\u00C9X", false, L"\u00E9x"},  // letters beyond ASCII lower-case too
        {L"src.v2", true, L"<DIR>"},             // a folder's dot is no type
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "name " << testing::PrintToString(std::wstring(c.name)));
        FileFindResult record;
        record.name = c.name;
        record.is_folder = c.folder;
        EXPECT_EQ(c.expected, TypeKeyOf(record));
    }
}

TEST(FormatReplaces, CountOrFailed)
{
    // Minus one marks a failed replacement; zero is a real count and is shown as a number.
    EXPECT_EQ(L"Failed", FormatReplaces(-1));
    EXPECT_EQ(L"0", FormatReplaces(0));
    EXPECT_EQ(L"12", FormatReplaces(12));
}

}  // namespace
