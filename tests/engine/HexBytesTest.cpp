// The one reading of hexadecimal texts that the search page and the console
// share: whole bytes only, anything else refused with the message that says
// why.
#include "engine/criteria/HexBytes.h"

#include "resources/StringIds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ParseHexBytes, ReadsWholeBytesAndRefusesTheRestWithItsReason)
{
    struct Case { const wchar_t* text; unsigned refusal; std::string bytes; };
    const Case cases[] = {
        {L"12AB3F", 0, std::string("\x12\xAB\x3F", 3)},
        {L"12ab3F", 0, std::string("\x12\xAB\x3F", 3)},   // case ignored, also within a byte
        {L"00", 0, std::string("\0", 1)},                 // a zero byte is a byte
        {L"fF", 0, std::string("\xFF", 1)},
        {L"ABC", IDS_MSG_HEX_ODD_DIGITS, ""},             // once read as AB C0
        {L"A", IDS_MSG_HEX_ODD_DIGITS, ""},
        {L"12G4", IDS_MSG_HEX_FORMAT, ""},
        {L"G", IDS_MSG_HEX_FORMAT, ""},
        {L"ABG", IDS_MSG_HEX_FORMAT, ""},                 // a wrong character outweighs the count
        {L"1 2", IDS_MSG_HEX_FORMAT, ""},                 // a space is no digit
        {L"0x12", IDS_MSG_HEX_FORMAT, ""},
        {L"\xFF11", IDS_MSG_HEX_FORMAT, ""},              // a full-width digit is not one of ours
        {L"", IDS_MSG_HEX_FORMAT, ""},                    // no byte to look for
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "text " << testing::PrintToString(std::wstring(c.text)));
        std::string bytes = "left over";
        EXPECT_EQ(c.refusal, ParseHexBytes(c.text, bytes));
        EXPECT_EQ(c.bytes, bytes);
    }
}

TEST(HexSearchText, GivesTheCharactersOfTheBytesOrTheRefusal)
{
    std::wstring text = L"left over";
    EXPECT_EQ(0u, HexSearchText(L"414263", text));
    EXPECT_EQ(L"ABc", text);
    EXPECT_EQ(IDS_MSG_HEX_ODD_DIGITS, HexSearchText(L"41426", text));
    EXPECT_EQ(L"", text);
    EXPECT_EQ(IDS_MSG_HEX_FORMAT, HexSearchText(L"4G", text));
    EXPECT_EQ(L"", text);
}

}  // namespace
