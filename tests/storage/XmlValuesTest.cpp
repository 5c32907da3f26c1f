/*
 * Pins down how values pass between storage files and memory: lenient number parsing, UTF-8
 * conversion, file times as 64-bit integers, and the rules of CXmlDocument for white space, bad
 * input and output. The parsers do not report errors; text they cannot use gives zero, and null is
 * accepted.
 */
#include "storage/XmlDocument.h"
#include "storage/XmlValues.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

// One text with the results expected from both widths. They differ once the value leaves the
// 32-bit range: 2147483648 fits as64 but is clamped to INT_MAX in as32.
struct IntCase {
    const char* text;
    int64_t as64;
    int as32;
};

TEST(ParseInteger, TakesLeadingDigitsWithOptionalSignAndClamps)
{
    const IntCase cases[] = {
        {"42", 42, 42},
        {"-17", -17, -17},
        {"+5", 5, 5},
        {"  12", 12, 12},             // leading white space is passed over
        {"12abc", 12, 12},            // only the leading digits count
        {"x", 0, 0},                  // no digits at all
        {"", 0, 0},
        {"-", 0, 0},
        {"1.9", 1, 1},
        {"0x10", 0, 0},
        {"2147483648", 2147483648LL, INT_MAX},
        {"-2147483649", -2147483649LL, INT_MIN},
        {"9223372036854775807", INT64_MAX, INT_MAX},
        {"9223372036854775808", INT64_MAX, INT_MAX},
        {"-9223372036854775808", INT64_MIN, INT_MIN},
        {"-99999999999999999999999999", INT64_MIN, INT_MIN},
        {"116444736000000000", 116444736000000000LL, INT_MAX},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "text: \"" << c.text << "\"");
        EXPECT_EQ(c.as64, ParseInt64(c.text));
        EXPECT_EQ(c.as32, ParseInt32(c.text));
    }
    EXPECT_EQ(0, ParseInt32(nullptr));
    EXPECT_EQ(0, ParseInt64(nullptr));
}

TEST(ParseNumber, ReadsVersionsAndGivesZeroForOtherText)
{
    EXPECT_DOUBLE_EQ(1.0, ParseNumber("1"));
    EXPECT_DOUBLE_EQ(1.1, ParseNumber("1.1"));
    EXPECT_DOUBLE_EQ(0.5, ParseNumber(" +0.5"));
    EXPECT_DOUBLE_EQ(0.0, ParseNumber("one"));
    EXPECT_DOUBLE_EQ(0.0, ParseNumber(""));
    EXPECT_DOUBLE_EQ(0.0, ParseNumber(nullptr));
}

TEST(FormatVersion, UsesTheShortestForm)
{
    EXPECT_EQ("1", FormatVersion(1.0));
    EXPECT_EQ("1.1", FormatVersion(1.1));
}

TEST(Utf8, RoundTripsEveryPlaneAndReplacesBrokenInput)
{
    const std::wstring text = L"a\u00E9\u6D4B\U0001F600z";
    EXPECT_EQ("a\xC3\xA9\xE6\xB5\x8B\xF0\x9F\x98\x80z", ToUtf8(text));
    EXPECT_EQ(text, FromUtf8(ToUtf8(text).c_str()));

    // The literal is split because a hex escape takes all the hex digits that follow, and the
    // letter a is one.
    EXPECT_EQ("\xEF\xBF\xBD" "a", ToUtf8(std::wstring(L"\xD800") + L"a"));   // lone surrogate
    EXPECT_EQ(L"\uFFFDa", FromUtf8("\xFF" "a"));             // invalid lead byte
    // Broken input gives one replacement character for each bad byte: two here, three for the
    // encoded surrogate below.
    EXPECT_EQ(L"\uFFFD\uFFFD", FromUtf8("\xE6\xB5"));        // truncated sequence
    EXPECT_EQ(L"\uFFFD\uFFFD", FromUtf8("\xC0\xAF"));        // overlong '/'
    EXPECT_EQ(L"\uFFFD\uFFFD\uFFFD", FromUtf8("\xED\xA0\x80"));  // encoded surrogate
    EXPECT_EQ(L"", FromUtf8(nullptr));
}

TEST(FileTimeValue, RoundTripsAllBits)
{
    // Negative and extreme values catch a low half that is sign-extended when the two 32-bit
    // halves are joined.
    const int64_t values[] = {0, 1, 116444736000000000LL, -1, INT64_MIN, INT64_MAX};
    for (int64_t value : values) {
        SCOPED_TRACE(value);
        EXPECT_EQ(value, FileTimeToInt64(Int64ToFileTime(value)));
    }
    const FILETIME allOnes = {0xFFFFFFFFu, 0xFFFFFFFFu};
    EXPECT_EQ(-1, FileTimeToInt64(allOnes));
}

TEST(XmlDocument, CondensesTextButNotAttributes)
{
    CXmlDocument doc;
    // In element text a run of spaces or line breaks becomes one space and the ends are trimmed,
    // while the attribute keeps its spaces.
    ASSERT_TRUE(doc.LoadFromBytes("<r a=\"  two  spaces \"><v>  one   two\n three  </v></r>"));
    const tinyxml2::XMLElement* root = doc.FirstChildElement("r");
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ("  two  spaces ", root->Attribute("a"));
    EXPECT_STREQ("one two three", ElementText(root->FirstChildElement("v")));
}

TEST(XmlDocument, RejectsWhatIsNotXml)
{
    const char* inputs[] = {"", "not xml", "<a>", "<a></b>", "\xEF\xBB\xBF"};
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        CXmlDocument doc;
        EXPECT_FALSE(doc.LoadFromBytes(input));
        // Input such as <a></b> fails after an element has been opened, so this checks that no
        // partial tree is left.
        EXPECT_EQ(nullptr, doc.FirstChildElement());
    }
}

TEST(XmlDocument, WritesNoDeclaration)
{
    CXmlDocument doc;
    // InsertEndChild returns a plain node, which has to be turned back into an element before it
    // can take an attribute.
    doc.InsertEndChild(doc.NewElement("settings"))->ToElement()->SetAttribute("version", "1");
    EXPECT_EQ("<settings version=\"1\"/>\n", doc.ToBytes());
}

}  // namespace
