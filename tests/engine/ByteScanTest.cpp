#include "engine/match/RegexpTextFinder.h"
#include "engine/match/TextFinder.h"

#include "EncodeForTest.h"
#include "PassHelpers.h"
#include "TestTree.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct Outcome {
    bool found = false;
    FindResultKind kind = FindResultKind::None;
    FindReason reason = FindReason::None;
};

// The content test (decided from the bytes where it can) and a match build
// that decodes every block must agree: found by both, or neither with the same
// reason. A content test ends at its first hit, before a later NUL.
template <typename Finder>
void ExpectSameOutcome(CPassRunner& runner, const ContentPassParams& params)
{
    Finder tester;
    tester.SetReadBlockBytes(kTestBlockBytes);
    Outcome test;
    test.found = runner.Test(tester, params);
    test.kind = tester.ResultKind();
    test.reason = tester.ResultReason();
    CDecodingFinder<Finder> builder;
    builder.SetReadBlockBytes(kTestBlockBytes);
    FileFindMatches matches;
    Outcome build;
    build.found = runner.Build(builder, params, matches);
    build.kind = builder.ResultKind();
    build.reason = builder.ResultReason();
    ASSERT_EQ(build.found, test.found);
    if (!test.found) {
        EXPECT_EQ(build.kind, test.kind);
        EXPECT_EQ(build.reason, test.reason);
    }
}

}  // namespace

// Files in which the needle lies nowhere, once, in another case, across
// every read boundary, beside a NUL (before it, on its line, after it) and
// beside characters that lower to ASCII letters.
TEST(ByteScan, ContentTestAgreesWithTheDecodedText)
{
    const wchar_t* const needles[] = {L"needle", L"NeedLE", L"key", L"ink", L"ne", L"sky"};
    struct Body { const char* name; std::wstring text; };
    std::wstring large;
    std::mt19937 random(3);
    while (large.size() < 200000) large += (random() % 7 == 0) ? L"\n" : L"ab \u00E9";
    const Body bodies[] = {
        {"none", L"haystack only\nand more\n"},
        {"plain", L"a needle here\n"},
        {"upper", L"a NEEDLE here\n"},
        {"Kelvin sign", L"a \u212Aey and \u0130nk\n"},
        {"long s and Kelvin sign", L"the \u017F\u212Ay is\n"},
        {"large, long s at the end", large + L"\u017Fky"},
        {"NUL before", std::wstring(L"x\0y\nneedle\n", 11)},
        {"NUL on its line", std::wstring(L"ab\nneedle\0\n", 11)},
        {"NUL after", std::wstring(L"needle\nx\0y\n", 11)},
        {"NUL alone", std::wstring(L"abc\0def", 7)},
        {"large, none", large},
        {"large, at the end", large + L"needle"},
        {"large, NUL and none", large + std::wstring(L"\0", 1) + large},
    };
    CTestTree folder;
    CPassRunner runner(StopBy::Flag);
    const std::wstring path = folder.Path(L"scan.txt");
    for (const Body& body : bodies) {
        for (TextEncoding encoding : {ENCODING_ANSI, ENCODING_UTF8, ENCODING_UTF16LE, ENCODING_UTF16BE}) {
            WriteTestFile(path, encoding == ENCODING_ANSI ? EncodeForTest(encoding, body.text)
                                                       : WithMark(encoding, body.text));
            for (const wchar_t* needle : needles) {
                for (int options = 0; options < 8; ++options) {
                    SCOPED_TRACE(testing::Message() << body.name << ", encoding " << encoding << ", " << needle
                                                    << ", options " << options);
                    ContentPassParams params = PlainParams(path, needle, (options & 1) != 0, (options & 2) != 0);
                    params.null_test = (options & 4) == 0;
                    ExpectSameOutcome<CTextFinder>(runner, params);
                }
            }
            for (const wchar_t* pattern : {L"ne+dle", L"\\w+dle", L"NEED\\w", L"a.key"}) {
                for (int options = 0; options < 4; ++options) {
                    SCOPED_TRACE(testing::Message() << body.name << ", encoding " << encoding << ", " << pattern
                                                    << ", options " << options);
                    ContentPassParams params = PlainParams(path, pattern, (options & 1) != 0);
                    params.null_test = (options & 2) == 0;
                    ExpectSameOutcome<CRegexpTextFinder>(runner, params);
                }
            }
        }
    }
}

// A needle put across each boundary of the reads, one byte further each time.
TEST(ByteScan, NeedleAcrossReadBoundariesIsFound)
{
    CTestTree folder;
    CPassRunner runner(StopBy::Flag);
    const std::wstring path = folder.Path(L"cross.txt");
    for (size_t shift = 1; shift < 6; ++shift) {
        SCOPED_TRACE(testing::Message() << "shift " << shift);
        std::string bytes(CTextFileReader::kSniffBytes + 3 * kTestBlockBytes, 'a');
        bytes.replace(CTextFileReader::kSniffBytes + kTestBlockBytes - shift, 6, "needle");
        WriteTestFile(path, bytes);
        CTextFinder finder;
        finder.SetReadBlockBytes(kTestBlockBytes);
        EXPECT_TRUE(runner.Test(finder, PlainParams(path, L"needle")));
        EXPECT_TRUE(runner.Test(finder, PlainParams(path, L"NEEDLE", false)));
        // The long s of UTF-8, its two bytes split by a read, is an s.
        std::string longS(CTextFileReader::kSniffBytes + 3 * kTestBlockBytes, 'a');
        longS.replace(CTextFileReader::kSniffBytes + kTestBlockBytes - shift, 4, "\xC5\xBFky");
        WriteTestFile(path, longS);
        EXPECT_TRUE(runner.Test(finder, PlainParams(path, L"SKY", false)));
        // In UTF-16 only a needle at a character's place is one.
        std::wstring text(CTextFileReader::kSniffBytes + kTestBlockBytes, L'a');
        text.replace(CTextFileReader::kSniffBytes / 2 + kTestBlockBytes / 2 - shift, 6, L"needle");
        for (TextEncoding encoding : {ENCODING_UTF16LE, ENCODING_UTF16BE}) {
            WriteTestFile(path, WithMark(encoding, text));
            EXPECT_TRUE(runner.Test(finder, PlainParams(path, L"needle")));
        }
        WriteTestFile(path, WithMark(ENCODING_UTF16LE, L"a") + std::string("n\0e\0e\0d\0l\0e\0", 12));
        EXPECT_TRUE(runner.Test(finder, PlainParams(path, L"needle")));
        WriteTestFile(path, WithMark(ENCODING_UTF16LE, L"") + "a" + std::string("n\0e\0e\0d\0l\0e\0", 12));
        EXPECT_FALSE(runner.Test(finder, PlainParams(path, L"needle")));
    }
}
