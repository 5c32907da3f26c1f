#include "engine/criteria/NameMasks.h"

#include <gtest/gtest.h>

namespace {

TEST(NameMasks, ExcludeFirstThenIncludeSubstringOrWildcard)
{
    struct Case { const wchar_t* masks; const wchar_t* name; bool expected; };
    const Case cases[] = {
        {L"*.txt;-a*", L"a1.txt", false},
        {L"*.txt;-a*", L"b.txt", true},
        {L"*.txt;-a*", L"b.doc", false},
        // No wildcard and no dot: contained anywhere, any case.
        {L"log", L"Catalog.TXT", true},
        {L"log", L"LOGFILE", true},
        {L"log", L"lg.txt", false},
        {L"LOG", L"catalog.txt", true},
        // Letters beyond ASCII are lowered too.
        {L"\u00C4rger", L"mein\u00E4rger.txt", true},
        // With a wildcard the platform matches (ignoring case), not a substring test.
        {L"log*", L"LOGFILE", true},
        {L"log*", L"Catalog.TXT", false},
        {L"*log*", L"Catalog.TXT", true},
        // A dot makes a wildcard mask: exact name only.
        {L"a.txt", L"a.txt", true},
        {L"a.txt", L"xa.txt", false},
        {L"*.*", L"README", true},
        {L"?.c", L"x.c", true},
        {L"?.c", L"xy.c", false},
        // A lone dash is an empty exclude mask, contained in every name.
        {L"*.txt;-", L"b.txt", false},
        // No include mask at all matches nothing.
        {L"", L"b.txt", false},
        {L"-a*", L"b.txt", false},
        // "--" escapes a dash that belongs to the mask.
        {L"--x", L"a-x", true},
        {L"--x", L"ax", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(std::wstring(c.masks)) << " against "
                                        << testing::PrintToString(std::wstring(c.name)));
        CNameMasks masks;
        masks.Set(c.masks);
        EXPECT_EQ(c.expected, masks.Matches(c.name));
    }
}

TEST(NameMasks, SetReplacesEarlierMasks)
{
    CNameMasks masks;
    masks.Set(L"*.txt");
    masks.Set(L"*.c");
    EXPECT_FALSE(masks.Matches(L"a.txt"));
    EXPECT_TRUE(masks.Matches(L"a.c"));
}

}  // namespace
