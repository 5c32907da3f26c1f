/*
 * Feeds argument lists to the command line parser and checks the command, the message and the
 * option fields that come back; no program is started. The whole-line tests go through one helper
 * that hands the list to ParseCliArguments and leaves the filled CliOptions with the test. Size
 * and date intervals are also tested on their own parsing functions, since their edge cases are
 * easier to list there. Accepted and refused inputs stand in tables, and a trace names the row
 * that failed. The tests share no state, so they can run in any order.
 */
#include "cli/CliOptions.h"

#include <gtest/gtest.h>

namespace {

// The list begins with the first real argument: no program name stands in front of it.
CliParseResult Parse(std::vector<std::wstring> args, CliOptions& options)
{
    return ParseCliArguments(args, options);
}

TEST(CliOptions, DefaultsAreThoseOfANewPage)
{
    CliOptions options;
    // An assertion, not an expectation: after a refused line the fields below would say nothing
    // about the defaults.
    ASSERT_EQ(CliCommand::Run, Parse({L"C:\\x"}, options).command);
    EXPECT_EQ(L"C:\\x", options.criteria.path);
    EXPECT_EQ(L"*.*", options.criteria.file_name);
    EXPECT_TRUE(options.criteria.include_subfolders);
    EXPECT_EQ(ReadOnlyPolicy::Skip, options.criteria.replace_read_only);
    EXPECT_TRUE(options.null_as_binary);
    EXPECT_FALSE(options.replace_run);
}

TEST(CliOptions, EachOptionSetsItsField)
{
    CliOptions o;
    // All the options go in one line, so the test also shows that none swallows or resets a
    // neighbour. Values are chosen to differ from the defaults where the defaults test pins them,
    // such as replace against Skip.
    ASSERT_EQ(CliCommand::Run,
              Parse({L"--names", L"*.c;-a*", L"--text", L"abc", L"--case", L"--word", L"--no-subfolders",
                     L"--hidden", L"only", L"--readonly", L"none", L"--folders", L"none", L"--size", L"1K:2M",
                     L"--replace", L"xyz", L"--backup", L"--readonly-files", L"replace", L"--no-skip-list",
                     L"--keep-nul", L"--matches", L"--all", L"--settings", L"D:\\s", L"--threads", L"3",
                     L"C:\\a;-C:\\a\\tmp"},
                    o).command);
    EXPECT_EQ(L"*.c;-a*", o.criteria.file_name);
    EXPECT_EQ(L"abc", o.criteria.text);
    EXPECT_TRUE(o.criteria.case_sensitive);
    EXPECT_TRUE(o.criteria.whole_words);
    EXPECT_FALSE(o.criteria.include_subfolders);
    EXPECT_EQ(AttributeFilter::Only, o.criteria.hidden);
    EXPECT_EQ(AttributeFilter::Without, o.criteria.read_only);
    EXPECT_EQ(AttributeFilter::Without, o.criteria.folder);
    // The suffixes are binary multiples: 1K is 1 * 1024 and 2M is 2 * 1048576 = 2097152 bytes.
    EXPECT_EQ(1024, o.criteria.size_min);
    EXPECT_EQ(2 * 1048576, o.criteria.size_max);
    EXPECT_EQ(L"xyz", o.criteria.replace_text);
    EXPECT_TRUE(o.criteria.replace);
    EXPECT_TRUE(o.replace_run);
    EXPECT_TRUE(o.criteria.backup);
    EXPECT_EQ(ReadOnlyPolicy::Replace, o.criteria.replace_read_only);
    EXPECT_TRUE(o.no_skip_list);
    // This flag starts out true, so --keep-nul has to clear it rather than set something.
    EXPECT_FALSE(o.null_as_binary);
    EXPECT_TRUE(o.print_matches);
    EXPECT_FALSE(o.quiet);
    EXPECT_EQ(L"D:\\s", o.settings_folder);
    EXPECT_EQ(3, o.threads);
    // PATH is kept as one string. The part after the semicolon starts with a dash but is not an
    // option, because only the start of a whole argument could make it one.
    EXPECT_EQ(L"C:\\a;-C:\\a\\tmp", o.criteria.path);
}

TEST(CliOptions, QuietLeavesRecordsToTheCountsAllIsTheDefault)
{
    CliOptions plain, quiet, both;
    ASSERT_EQ(CliCommand::Run, Parse({L"C:\\"}, plain).command);
    EXPECT_FALSE(plain.quiet);
    ASSERT_EQ(CliCommand::Run, Parse({L"--quiet", L"C:\\"}, quiet).command);
    EXPECT_TRUE(quiet.quiet);
    // The later --all undoes the --quiet before it.
    ASSERT_EQ(CliCommand::Run, Parse({L"--quiet", L"--all", L"C:\\"}, both).command);
    EXPECT_FALSE(both.quiet);
}

TEST(CliOptions, SizeIntervals)
{
    struct Case { const wchar_t* text; bool ok; int64_t min; int64_t max; };
    // A side left empty gives 0, so "1G:" is 1073741824 and 0, and ":" is 0 and 0. Equal bounds
    // pass, reversed ones do not. The last two rows overflow in different ways: the first has too
    // many digits for 64 bits, while 9999999999 fits until it is multiplied by 1073741824, giving
    // about 1.07e19 against a signed limit of about 9.22e18.
    const Case cases[] = {
        {L"10:20", true, 10, 20},
        {L":5k", true, 0, 5120},
        {L"1G:", true, 1073741824, 0},
        {L":", true, 0, 0},
        {L"3:3", true, 3, 3},
        {L"4:3", false, 0, 0},
        {L"10", false, 0, 0},
        {L"1X:", false, 0, 0},
        {L"-1:", false, 0, 0},
        {L"1KB:", false, 0, 0},
        {L"1:2:3", false, 0, 0},
        {L"99999999999999999999:", false, 0, 0},
        {L"9999999999G:", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        // No row expects -5, so a bound that an accepted interval left unwritten would show up.
        int64_t min = -5, max = -5;
        EXPECT_EQ(c.ok, ParseSizeInterval(c.text, min, max));
        if (c.ok) {
            EXPECT_EQ(c.min, min);
            EXPECT_EQ(c.max, max);
        }
    }
}

TEST(CliOptions, DateIntervals)
{
    FILETIME from, to;
    // 29 February exists because 2024 is a leap year. The first date stands for the start of its
    // day and the second for its last second, so both days belong to the interval.
    // FileTimeToSystemTime applies no time zone, so the hours checked are those stored in the
    // FILETIME.
    ASSERT_TRUE(ParseDateInterval(L"2024-02-29:2024-03-01", from, to));
    SYSTEMTIME start, end;
    FileTimeToSystemTime(&from, &start);
    FileTimeToSystemTime(&to, &end);
    EXPECT_EQ(29, start.wDay);
    EXPECT_EQ(0, start.wHour);
    EXPECT_EQ(1, end.wDay);
    EXPECT_EQ(23, end.wHour);
    EXPECT_EQ(59, end.wSecond);
    ASSERT_TRUE(ParseDateInterval(L":2024-01-01", from, to));
    // The OR is zero only when both halves are, which is how an open start is returned.
    EXPECT_EQ(0u, from.dwLowDateTime | from.dwHighDateTime);
    // Refused in turn: 29 February outside a leap year, month 13, a one-digit month, reversed
    // dates, a date without the colon, text that is no date, and 31 April.
    for (const wchar_t* bad : {L"2023-02-29:", L"2024-13-01:", L"2024-1-01:", L"2024-01-02:2024-01-01", L"2024-01-01",
                               L"x:", L"2024-04-31:"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(bad)));
        EXPECT_FALSE(ParseDateInterval(bad, from, to));
    }
}

TEST(CliOptions, BadUsageNamesTheProblem)
{
    struct Case { std::vector<std::wstring> args; const wchar_t* message; };
    // Both date options in the --created and --accessed row have the open interval ":", so giving
    // two of them is refused even when neither limits anything. The quotes around a bad thread
    // count keep an empty value visible in the message.
    const Case cases[] = {
        {{L"--bogus", L"C:\\"}, L"Unknown option: --bogus"},
        {{L"C:\\", L"--text"}, L"Option --text needs a value"},
        {{}, L"Path to look in is not specified"},
        {{L"C:\\", L"D:\\"}, L"Only one PATH may be given"},
        {{L"--size", L"1X:", L"C:\\"}, L"Incorrect size interval: 1X:"},
        {{L"--modified", L"2024-02-30:", L"C:\\"}, L"Incorrect date interval: 2024-02-30:"},
        {{L"--created", L":", L"--accessed", L":", L"C:\\"}, L"Only one of --created"},
        {{L"--hex", L"--text", L"12G4", L"C:\\"}, L"Text must be in hex format"},
        {{L"--hex", L"--text", L"12", L"--replace", L"zz", L"C:\\"}, L"Text must be in hex format"},
        {{L"--hex", L"--text", L"abc", L"C:\\"}, L"Hex text must have two digits for each byte"},
        {{L"--hex", L"--text", L"12", L"--replace", L"0D0", L"C:\\"}, L"Hex text must have two digits for each byte"},
        {{L"--regex", L"--text", L"a(b", L"C:\\"}, L"Invalid regular expression: "},
        {{L"--regex", L"--hex", L"--text", L"ab", L"C:\\"}, L"cannot be combined"},
        {{L"--replace", L"x", L"C:\\"}, L"needs a text to find"},
        {{L"--hidden", L"yes", L"C:\\"}, L"Option --hidden takes only or none"},
        {{L"--readonly-files", L"ask", L"C:\\"}, L"takes replace or skip"},
        {{L"--threads", L"0", L"C:\\"}, L"--threads takes a number from 1 to 8, not \"0\""},
        {{L"--threads", L"9", L"C:\\"}, L"not \"9\""},
        {{L"--threads", L"-1", L"C:\\"}, L"not \"-1\""},
        {{L"--threads", L"4x", L"C:\\"}, L"not \"4x\""},
        {{L"--threads", L"", L"C:\\"}, L"not \"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.message));
        // Fresh for each row, so that nothing set by one bad line reaches the next.
        CliOptions options;
        const CliParseResult result = Parse(c.args, options);
        EXPECT_EQ(CliCommand::BadUsage, result.command);
        // The table holds only a telling fragment, and the message may have more text around it.
        EXPECT_NE(std::wstring::npos, result.message.find(c.message)) << testing::PrintToString(result.message);
    }
    CliOptions options;
    const CliParseResult regex = Parse({L"--regex", L"--text", L"a(b", L"C:\\"}, options);
    // The pattern a(b has three characters, so offset 3 is its end, where the closing parenthesis
    // is found missing.
    EXPECT_NE(std::wstring::npos, regex.message.find(L"at offset 3")) << testing::PrintToString(regex.message);
}

TEST(CliOptions, HelpVersionAndEndOfOptions)
{
    CliOptions options;
    // Neither --help nor --version needs a PATH, though a run without one is bad usage.
    EXPECT_EQ(CliCommand::Help, Parse({L"--help"}, options).command);
    EXPECT_EQ(CliCommand::Version, Parse({L"--version"}, options).command);
    CliOptions dashed;
    // After a bare -- the next argument is the PATH even though it starts with two dashes.
    ASSERT_EQ(CliCommand::Run, Parse({L"--", L"--odd folder"}, dashed).command);
    EXPECT_EQ(L"--odd folder", dashed.criteria.path);
}

}  // namespace
