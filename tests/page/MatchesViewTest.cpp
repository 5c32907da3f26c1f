// The matches view filled from one rich-text stream: every character read
// back through the rich edit has the look its spans give it, and the view's
// own font stays; and the stream's text as written.
#include "RichEditText.h"
#include "PageTestWindow.h"

#include "page/MatchesRtf.h"
#include "page/MatchesView.h"

#include <richedit.h>

#include <gtest/gtest.h>

namespace {

// An empty newText leaves the record without a replacement of its own, so the one in the fill is
// used.
FileFindMatch Match(int line, const std::wstring& text, std::vector<std::pair<int, int>> ranges,
                    const std::wstring& newText = std::wstring())
{
    FileFindMatch match;
    match.line = line;
    match.text = text;
    match.ranges = std::move(ranges);
    match.new_text = newText;
    return match;
}

// The parts of a character's look that spans can change. Expected and shown looks are both brought
// into this form, so they compare with one ==.
struct Look {
    bool blue = false;
    bool yellow = false;
    bool struck = false;
    bool link = false;
    bool operator==(const Look& other) const
    {
        return blue == other.blue && yellow == other.yellow && struck == other.struck && link == other.link;
    }
};

// Lets a failed EXPECT_EQ print the look in words instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Look& look)
{
    return out << (look.blue ? "blue " : "") << (look.yellow ? "yellow " : "") << (look.struck ? "struck " : "")
               << (look.link ? "link" : "") << (look == Look{} ? "plain" : "");
}

// Goes on through the spans after a hit, since they may overlap: an old text in a replace run is
// struck out and highlighted at once. The end of a span is not part of it.
Look ExpectedLook(const MatchesContent& content, int at)
{
    Look look;
    for (const MatchesSpan& span : content.spans) {
        if (at < span.start || at >= span.end)
            continue;
        look.blue |= span.format == MatchesFormat::LineNumber;
        look.yellow |= span.format == MatchesFormat::Highlight;
        look.struck |= span.format == MatchesFormat::StruckOut;
        look.link |= span.format == MatchesFormat::Link;
    }
    return look;
}

// Selects the one character and asks for the format of the selection, so the view's selection
// moves with each call. A selection of a single character cannot mix formats.
CHARFORMAT2W CharacterFormat(HWND view, int at)
{
    CHARRANGE range = {at, at + 1};
    ::SendMessageW(view, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    CHARFORMAT2W format = {};
    // The control tells the versions of the structure apart by this size, so it must be set before
    // the message is sent.
    format.cbSize = sizeof(format);
    ::SendMessageW(view, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    return format;
}

Look ShownLook(HWND view, int at)
{
    CHARFORMAT2W format = CharacterFormat(view, at);
    Look look;
    // With the automatic colour flag set the colour field has no meaning, so the flag is tested
    // before the colour is compared; the background below works the same way.
    look.blue = !(format.dwEffects & CFE_AUTOCOLOR) && format.crTextColor == CMatchesView::kLineNumberColor;
    look.yellow =
        !(format.dwEffects & CFE_AUTOBACKCOLOR) && format.crBackColor == CMatchesView::kHighlightColor;
    look.struck = (format.dwEffects & CFE_STRIKEOUT) != 0;
    look.link = (format.dwEffects & CFE_LINK) != 0;
    return look;
}

class MatchesViewFill : public testing::Test {
protected:
    // The library is loaded first because it registers the rich edit window class. A failed ASSERT
    // here keeps the test's body from running.
    void SetUp() override
    {
        ::LoadLibraryW(L"RICHED20.DLL");
        ASSERT_TRUE(CreateHiddenWindow(m_parent));
        ASSERT_TRUE(m_view.Create(m_parent.GetHwnd(), RECT{0, 0, 600, 400}));
    }
    void TearDown() override
    {
        // Destroying the parent destroys the view inside it too. There may be no parent if SetUp
        // failed early.
        if (m_parent.GetHwnd())
            ::DestroyWindow(m_parent.GetHwnd());
    }

    // Every character of the view as the content's spans have it look.
    void ExpectShown(const MatchesContent& content)
    {
        HWND view = m_view.GetHwnd();
        // Compared first and fatally: with a different text the positions of the spans would say
        // nothing about the view's characters.
        ASSERT_EQ(content.text, ViewText(view));
        for (int at = 0; at < static_cast<int>(content.text.size()); ++at) {
            // Paragraph ends are left out, as they have no look to compare.
            if (content.text[static_cast<size_t>(at)] == L'\r')
                continue;
            EXPECT_EQ(ExpectedLook(content, at), ShownLook(view, at))
                << "at " << at << " in \"" << testing::PrintToString(content.text) << "\"";
        }
    }

    CWindow m_parent;
    CMatchesView m_view;
};

TEST_F(MatchesViewFill, EveryCharacterLooksAsItsSpansSay)
{
    MatchesFill find;
    find.cap = 2;
    find.incomplete = FindReason::ErrorRead;
    MatchesFill replace;
    replace.replace = true;
    replace.replace_text = L"pin";
    struct Case {
        const char* label;
        FileFindMatches matches;
        MatchesFill fill;
    };
    // The cases fill the same view one after another, so a look left over from the case before
    // would show up as well. Positions count UTF-16 units: the character written as \xd83d\xde00
    // takes 28 and 29, which puts the second needle of that line at 31.
    const Case cases[] = {
        {"find run, the notes and the link, two matches on a line",
         {Match(3, L"a needle and a needle", {{2, 6}, {15, 6}}), Match(40, L"needle at the start", {{0, 6}}),
          Match(41, L"never shown", {{0, 5}})},
         find},
        {"replace run, old struck out and the new after it, each its own new text",
         {Match(7, L"one needle, two needle", {{4, 6}, {16, 6}}), Match(9, L"x needle", {{2, 6}}, L"[e]")},
         replace},
        {"what rich text holds as control: braces, backslashes, tabs, beyond ASCII",
         {Match(1, L"{\\par} \\u66? needle\tafter \x00e9\x4e2d\xd83d\xde00 needle",
                {{13, 6}, {31, 6}})},
         replace},
        {"an empty match and a match at the end of the line",
         {Match(5, L"ab", {{1, 0}}), Match(6, L"tail needle", {{5, 6}})}, MatchesFill{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MatchesContent content = BuildMatchesContent(c.matches, c.fill);
        m_view.ShowContent(content);
        ExpectShown(content);
    }
}

TEST_F(MatchesViewFill, TheViewsFontStaysAndNothingOfTheLastListIsLeft)
{
    HWND view = m_view.GetHwnd();
    // The size the window's DPI gives the view, set as its default.
    CHARFORMAT2W size = {};
    size.cbSize = sizeof(size);
    size.dwMask = CFM_SIZE;
    // The height is in twentieths of a point, so 330 is 16.5 points.
    size.yHeight = 330;
    ::SendMessageW(view, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&size));
    MatchesFill replace;
    replace.replace = true;
    replace.replace_text = L"pin";
    // A list with blue, struck out and highlighted text, then a notice, go in first, so that the
    // plain list after them would show any format that stayed behind.
    m_view.ShowContent(BuildMatchesContent({Match(2, L"needle", {{0, 6}})}, replace));
    m_view.ShowNotice(L"Preparing...");
    MatchesContent plain = BuildMatchesContent({Match(12, L"nothing marked here", {})}, MatchesFill{});
    m_view.ShowContent(plain);
    ExpectShown(plain);
    // Position 0 lies in the line number, 3 is the first character after the tab and 10 lies
    // further on in the text, so coloured and plain parts are both checked for the font.
    for (int at : {0, 3, 10}) {
        CHARFORMAT2W format = CharacterFormat(view, at);
        EXPECT_EQ(330, format.yHeight) << "at " << at;
        EXPECT_TRUE(format.dwEffects & CFE_BOLD) << "at " << at;
        EXPECT_STREQ(L"MS Shell Dlg", format.szFaceName) << "at " << at;
    }
}

TEST(BuildMatchesRtf, WritesSevenBitTextWithALookChangeOnlyWhereTheSpansChange)
{
    MatchesContent content;
    content.text = L"12\t{a}\\b \x00e9\r";
    // The struck span ends at 6 inside the highlight that runs to 8, so the stream must switch one
    // off and keep the other on.
    content.spans = {{0, 2, MatchesFormat::LineNumber},
                     {3, 6, MatchesFormat::StruckOut},
                     {3, 8, MatchesFormat::Highlight},
                     {8, 9, MatchesFormat::Link}};
    std::string rtf = BuildMatchesRtf(content, MatchesColors{RGB(0, 0, 255), RGB(255, 255, 0)});
    EXPECT_EQ("{\\rtf1\\ansi\\uc1{\\colortbl ;\\red0\\green0\\blue255;\\red255\\green255\\blue0;}"
              "\\cf0\\highlight0\\strike0 "
              "\\cf1 12\\cf0 \\tab \\highlight2 \\strike \\{a\\}\\strike0 \\\\b\\highlight0  \\u233?\\par\n\\par\n}",
              rtf);
}

}  // namespace
