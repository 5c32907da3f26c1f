/*
 * These tests call CompileSearch with criteria, a run request and settings, and check that it
 * gives back either a compiled search or a refusal. Two table tests start from a baseline that
 * compiles, let a small function spoil or loosen it, and compile it in the mode of the case.
 * Refused runs must leave the search pointer null, and accepted ones must leave the refusal's
 * message id at zero. The last test looks inside the compiled search at the values derived from
 * the inputs. Names and patterns stay in memory, as no test here writes a file to search.
 */
#include "engine/criteria/CompileSearch.h"

#include "resources/StringIds.h"

#include <gtest/gtest.h>

namespace {

// The baseline must compile as it stands, so that a refusal in a table case comes from that case's
// change alone. An empty text makes it a search by names.
SearchCriteria Criteria(const wchar_t* text)
{
    SearchCriteria criteria;
    criteria.path = L"C:\\data";
    criteria.file_name = L"*.txt";
    criteria.text = text;
    return criteria;
}

// The low half comes first in FILETIME, so the first cast drops the upper 32 bits on purpose and
// the shift brings them back as the second member. Ticks(20) gives {20, 0}.
FILETIME Ticks(uint64_t ticks)
{
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

}  // namespace

// Every refusal names its message, the field at fault and, for a pattern,
// where in it the fault is; the first fault found is the one refused.
TEST(CompileSearch, RefusesWithTheMessageFieldAndPosition)
{
    // The change is a plain function pointer, so the lambdas in the table can't capture anything;
    // a case must carry its values in its own body.
    struct Case {
        const char* name;
        void (*change)(SearchCriteria&);
        RunMode mode;
        unsigned id;
        SearchField field;
        size_t position;
        const wchar_t* detail;   // null: not checked
    };
    // Hex text "12G4" has an even number of digits, so the G is what makes it fail, not its
    // length. Position 4 for "ab(c" is the end of the four-character pattern, where the group is
    // found still open. The last case has two faults, an empty path and an open group, and pins
    // which one is reported.
    const Case cases[] = {
        {"no path", [](SearchCriteria& c) { c.path.clear(); }, RunMode::Find, IDS_MSG_PATH_EMPTY, SearchField::Path, 0,
         nullptr},
        {"a regular expression of hex bytes", [](SearchCriteria& c) { c.reg_exp = c.binary = true; }, RunMode::Find,
         IDS_MSG_REGEX_WITH_HEX, SearchField::Text, 0, nullptr},
        {"hex text that is not hex", [](SearchCriteria& c) { c.binary = true; c.text = L"12G4"; }, RunMode::Find,
         IDS_MSG_HEX_FORMAT, SearchField::Text, 0, nullptr},
        {"a hex replacement that is not hex",
         [](SearchCriteria& c) { c.binary = true; c.text = L"0A"; c.replace_text = L"XY"; }, RunMode::Replace,
         IDS_MSG_HEX_FORMAT, SearchField::ReplaceText, 0, nullptr},
        {"a pattern the engine refuses", [](SearchCriteria& c) { c.reg_exp = true; c.text = L"ab(c"; },
         RunMode::Find, IDS_MSG_BAD_REG_EXP, SearchField::Text, 4, nullptr},
        {"a group the pattern lacks",
         [](SearchCriteria& c) { c.reg_exp = c.use_captures = true; c.text = L"(\\w+)@"; c.replace_text = L"$2"; },
         RunMode::Replace, IDS_MSG_MISSING_GROUP, SearchField::ReplaceText, 0, L"$2"},
        {"a size maximum below the minimum", [](SearchCriteria& c) { c.size_min = 10; c.size_max = 9; },
         RunMode::Find, IDS_MSG_BAD_SIZE_INTERVAL, SearchField::Size, 0, nullptr},
        {"a last day before the first",
         [](SearchCriteria& c) { c.time_type = TimeKind::Modified; c.time_min = Ticks(20); c.time_max = Ticks(10); },
         RunMode::Find, IDS_MSG_BAD_DATE_INTERVAL, SearchField::Time, 0, nullptr},
        {"the path's fault first", [](SearchCriteria& c) { c.path.clear(); c.reg_exp = true; c.text = L"("; },
         RunMode::Find, IDS_MSG_PATH_EMPTY, SearchField::Path, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh criteria for each case keep one case's change from reaching the next.
        SearchCriteria criteria = Criteria(L"needle");
        c.change(criteria);
        RunRequest request;
        request.mode = c.mode;
        const CompileResult result = CompileSearch(criteria, request, SearchSettings{});
        EXPECT_EQ(nullptr, result.search);
        EXPECT_EQ(c.id, result.refusal.string_id);
        EXPECT_EQ(c.field, result.refusal.field);
        EXPECT_EQ(c.position, result.refusal.position);
        // A null detail must be skipped, because comparing a string object with a null pointer
        // would read through that pointer.
        if (c.detail) {
            EXPECT_EQ(c.detail, result.refusal.detail);
        }
        // The wording for a refused pattern isn't pinned here; it only has to be there.
        if (c.id == IDS_MSG_BAD_REG_EXP) {
            EXPECT_FALSE(result.refusal.detail.empty());
        }
    }
}

// What the front ends may leave as it is: bounds on one side only, no
// text with a replacement, a Matches run without a path.
TEST(CompileSearch, AcceptsOpenBoundsAndNamesOnlySearches)
{
    struct Case {
        const char* name;
        void (*change)(SearchCriteria&);
        RunMode mode;
    };
    // Days 20 to 10 are refused when a kind of time is chosen, yet pass here because none is.
    // Likewise "XY" is refused as a hex replacement beside a text and accepted without one. Sizes
    // 10 to 10 form a valid interval, so the bounds are inclusive of equality.
    const Case cases[] = {
        {"only a minimum size", [](SearchCriteria& c) { c.size_min = 10; }, RunMode::Find},
        {"equal sizes", [](SearchCriteria& c) { c.size_min = c.size_max = 10; }, RunMode::Find},
        {"only a first day", [](SearchCriteria& c) { c.time_type = TimeKind::Created; c.time_min = Ticks(20); },
         RunMode::Find},
        {"days without a kind of time", [](SearchCriteria& c) { c.time_min = Ticks(20); c.time_max = Ticks(10); },
         RunMode::Find},
        {"a replace run by names alone", [](SearchCriteria& c) { c.text.clear(); c.replace_text = L"x"; },
         RunMode::Replace},
        {"a hex replacement without a text", [](SearchCriteria& c) { c.binary = true; c.text.clear(); c.replace_text = L"XY"; },
         RunMode::Replace},
        {"a match list", [](SearchCriteria& c) { c.path.clear(); }, RunMode::Matches},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchCriteria criteria = Criteria(L"needle");
        c.change(criteria);
        RunRequest request;
        request.mode = c.mode;
        const CompileResult result = CompileSearch(criteria, request, SearchSettings{});
        // This has to be an ASSERT, since the search is dereferenced further down.
        ASSERT_NE(nullptr, result.search);
        EXPECT_EQ(0u, result.refusal.string_id);
        // Without a text there is nothing to replace.
        if (criteria.text.empty()) {
            EXPECT_EQ(L"", result.search->replacement);
        }
    }
}

// The compiled values: the hex bytes as the text they are in an ANSI file,
// a hex search always case-sensitive, the masks of the names; the inputs
// kept as given.
TEST(CompileSearch, DerivesTheRunsValuesAndKeepsItsInputs)
{
    // The bytes 6E 65 65 are "nee" and 41 is "A", which the pattern and the replacement are
    // compared with below.
    SearchCriteria criteria = Criteria(L"6E6565");
    criteria.binary = true;
    criteria.replace_text = L"41";
    // The leading minus excludes: b.txt fits the first mask and is still turned away by -b*, while
    // a.txt passes both.
    criteria.file_name = L"*.txt;-b*";
    RunRequest request;
    request.mode = RunMode::Preview;
    request.threads = 3;
    SearchSettings settings;
    settings.null_as_binary = false;
    const SearchCriteria given = criteria;
    const CompileResult result = CompileSearch(criteria, request, settings);
    ASSERT_NE(nullptr, result.search);
    const CompiledSearch& search = *result.search;
    EXPECT_EQ(L"nee", search.pattern);
    EXPECT_EQ(L"A", search.replacement);
    // Case sensitivity was not asked for in the criteria, and the plain search below shows it off
    // by default, so it comes from the hex search itself.
    EXPECT_TRUE(search.case_sensitive);
    EXPECT_TRUE(search.SearchesContent());
    // Zeroing the entry leaves the name as the only thing that differs between the two checks.
    WIN32_FIND_DATAW entry = {};
    wcscpy_s(entry.cFileName, L"a.txt");
    EXPECT_TRUE(PassesAll(search.filters, entry));
    wcscpy_s(entry.cFileName, L"b.txt");
    EXPECT_FALSE(PassesAll(search.filters, entry));
    // The compiled search holds both forms: the decoded bytes in its pattern and the typed hex
    // digits in its criteria.
    EXPECT_EQ(L"6E6565", search.criteria.text);
    EXPECT_EQ(given.text, criteria.text);
    EXPECT_EQ(RunMode::Preview, search.request.mode);
    EXPECT_EQ(3, search.request.threads);
    EXPECT_FALSE(search.settings.null_as_binary);

    // The counterpart without hex: text and replacement pass through undecoded, and the search
    // ignores case.
    SearchCriteria plain = Criteria(L"Needle");
    plain.replace_text = L"pin";
    const CompileResult typed = CompileSearch(plain, RunRequest{}, SearchSettings{});
    ASSERT_NE(nullptr, typed.search);
    EXPECT_EQ(L"Needle", typed.search->pattern);
    EXPECT_EQ(L"pin", typed.search->replacement);
    EXPECT_FALSE(typed.search->case_sensitive);
    const CompileResult names = CompileSearch(Criteria(L""), RunRequest{}, SearchSettings{});
    ASSERT_NE(nullptr, names.search);
    EXPECT_FALSE(names.search->SearchesContent());
}
