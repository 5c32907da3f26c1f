// The matches preview in a page of a main window: the Matches tab for a
// find run and a replace run read back through the rich edit, the cap and
// its link, the File tab's text and the match it selects.
#include "RichEditText.h"
#include "PageTestSupport.h"

#include "resources/MessageIds.h"
#include "storage/Settings.h"

#include <commctrl.h>
#include <richedit.h>

#include <gtest/gtest.h>

namespace {

class MatchesPreview : public PageTest {
protected:
    // Runs a search or a replace to its end and hands back the page. The wait is checked with
    // EXPECT because ASSERT works only in functions that return void.
    CFindPage& RunFind(const std::wstring& masks, const std::wstring& text,
                       CFindPage::RunKind kind = CFindPage::RunKind::Find,
                       const std::wstring& replacement = std::wstring())
    {
        SearchCriteria criteria = TreeCriteria(masks, text);
        criteria.replace = kind == CFindPage::RunKind::Replace;
        criteria.replace_text = replacement;
        CFindPage& page = OpenPage(criteria);
        page.StartSearch(criteria, kind);
        EXPECT_TRUE(WaitForEnd(page));
        return page;
    }

    // Selects the Found row of the file as the keyboard does, and waits
    // for what the preview shows of it.
    void SelectFile(CFindPage& page, const std::wstring& name)
    {
        // The row is looked up by name, so tests need not know in which order the run reported the
        // files.
        CFilesListControl& found = page.GetList(FindResultKind::Found);
        int row = 0;
        while (row < found.GetRowCount() && found.GetRecordAt(row)->name != name)
            ++row;
        ASSERT_LT(row, found.GetRowCount()) << "no row for the file";
        // Clearing all rows first makes this a change of selection even when the file was selected
        // already, as when a test selects it again after changing a setting.
        SetRowSelected(found.GetHwnd(), -1, false);
        SetRowSelected(found.GetHwnd(), row, true);
        // After a find run the list of matches is built for the selection and announced by a
        // posted message, so the helper waits for it and then dispatches it. After a replace run
        // there is no such wait.
        if (!page.CurrentCriteria().replace) {
            ASSERT_TRUE(WaitUntilQueued(page.GetHwnd(), UM_MATCHES_BUILT, kRunBound));
            PumpQueued();
        }
    }

    static void SetRowSelected(HWND list, int row, bool selected)
    {
        // The mask names both bits, so a state of 0 takes selection and focus away. Row -1 applies
        // the change to all rows.
        LVITEMW item = {};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = selected ? LVIS_SELECTED | LVIS_FOCUSED : 0;
        ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }

    // Gives the settings themselves, not a copy: a test assigns to them between the run and the
    // selection.
    Settings& CurrentSettings() { return *Settings::Current(); }
};

// Splits at the single CR that ends a paragraph in the view's text. Text after the last CR counts
// as a line only when there is some, so "1\ta\r3\tb\r" gives two lines, not three.
std::vector<std::wstring> ViewLines(HWND view)
{
    std::vector<std::wstring> lines;
    std::wstring text = ViewText(view);
    size_t start = 0;
    for (size_t at = text.find(L'\r'); at != std::wstring::npos; at = text.find(L'\r', start)) {
        lines.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// The format shared by every character of [start, end); a field that the
// characters do not share has its mask bit cleared.
CHARFORMAT2W RangeFormat(HWND view, int start, int end)
{
    // The format can only be asked for the selection, so this moves it to the range. A caret
    // position needed later must be set again.
    CHARRANGE range = {start, end};
    ::SendMessageW(view, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    ::SendMessageW(view, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    return format;
}

// True only when the whole range is yellow: a mixed range has the mask bit cleared, and with the
// automatic colour crBackColor means nothing. A false result therefore does not prove that no
// character is yellow, which is why the negative checks use ranges of one character.
bool IsYellow(HWND view, int start, int end)
{
    CHARFORMAT2W format = RangeFormat(view, start, end);
    return (format.dwMask & CFM_BACKCOLOR) && !(format.dwEffects & CFE_AUTOBACKCOLOR) &&
           format.crBackColor == RGB(255, 255, 0);
}

// Same three conditions as for yellow, on the text colour.
bool IsBlue(HWND view, int start, int end)
{
    CHARFORMAT2W format = RangeFormat(view, start, end);
    return (format.dwMask & CFM_COLOR) && !(format.dwEffects & CFE_AUTOCOLOR) &&
           format.crTextColor == RGB(0, 0, 255);
}

bool HasEffect(HWND view, int start, int end, DWORD effect)
{
    CHARFORMAT2W format = RangeFormat(view, start, end);
    // Any effect but CFE_LINK is looked up under the strikeout mask, so a further effect needs its
    // own mask here.
    DWORD mask = effect == CFE_LINK ? CFM_LINK : CFM_STRIKEOUT;
    return (format.dwMask & mask) && (format.dwEffects & effect);
}

// Where line index starts in the view.
int LineStart(HWND view, int line)
{
    // Rich edit counts lines as displayed, so view line i is match i only while long lines do not
    // wrap.
    return static_cast<int>(::SendMessageW(view, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
}

// Puts the caret on a view line and posts what a double click there posts.
void DoubleClickLine(CFindPage& page, int line)
{
    HWND view = page.GetMatchesView();
    // One past the start, so the caret is clearly inside the line and not on its border with the
    // line above.
    int at = LineStart(view, line) + 1;
    ::SendMessageW(view, EM_SETSEL, static_cast<WPARAM>(at), at);
    ::PostMessageW(page.GetHwnd(), UM_JUMP_TO_MATCH, 0, 0);
    PumpQueued();
}

std::wstring FileViewSelection(CFindPage& page)
{
    HWND view = page.GetFileView();
    // The positions are fetched through pointers because the message's return value packs them
    // into 16 bits each, too few for the files of a megabyte and more used below.
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(view, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    int length = ::GetWindowTextLengthW(view);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    ::GetWindowTextW(view, &text[0], length + 1);
    text.resize(static_cast<size_t>(length));
    // substr throws when the start lies past the end of the text; the marker text makes the
    // comparison fail with a readable message instead.
    return end <= text.size() && start <= end ? text.substr(start, end - start) : L"<out of range>";
}

std::wstring FileViewText(CFindPage& page)
{
    HWND view = page.GetFileView();
    int length = ::GetWindowTextLengthW(view);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    ::GetWindowTextW(view, &text[0], length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

}  // namespace

TEST_F(MatchesPreview, FindRunShowsNumbersInBlueAndEachMatchOnYellow)
{
    m_tree.File(L"a.txt", "one needle\r\ntwo\r\na needle and a needle\r\n");
    CFindPage& page = RunFind(L"*.txt", L"needle");
    SelectFile(page, L"a.txt");
    HWND view = page.GetMatchesView();
    std::vector<std::wstring> lines = ViewLines(view);
    ASSERT_EQ(3u, lines.size());
    const int numbers[] = {1, 3, 3};
    const FileFindMatches& matches = page.GetPreview().PreviewMatches();
    ASSERT_EQ(3u, matches.size());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "view line " << i);
        std::wstring number = std::to_wstring(numbers[i]);
        EXPECT_EQ(number + L"\t", lines[i].substr(0, number.size() + 1));
        int start = LineStart(view, i);
        EXPECT_TRUE(IsBlue(view, start, start + static_cast<int>(number.size())));
        EXPECT_FALSE(IsBlue(view, start + static_cast<int>(number.size()), start + static_cast<int>(number.size()) + 1));
        int at = start + static_cast<int>(number.size()) + 1 + matches[i].ranges[0].first;
        EXPECT_EQ(L"needle", ViewText(view).substr(static_cast<size_t>(at), 6));
        EXPECT_TRUE(IsYellow(view, at, at + 6));
        // The characters on both sides are checked too, so a highlight that is one too wide or
        // shifted fails.
        EXPECT_FALSE(IsYellow(view, at - 1, at));
        EXPECT_FALSE(IsYellow(view, at + 6, at + 7));
        EXPECT_FALSE(HasEffect(view, at, at + 6, CFE_STRIKEOUT));
    }
}

TEST_F(MatchesPreview, ReplaceRunStrikesTheOldTextAndJumpSelectsTheReplacement)
{
    m_tree.File(L"a.txt", "needle one\r\nand needle needle\r\n");
    CFindPage& page = RunFind(L"*.txt", L"needle", CFindPage::RunKind::Replace, L"pin");
    ASSERT_EQ("pin one\r\nand pin pin\r\n", m_tree.Read(L"a.txt"));
    SelectFile(page, L"a.txt");
    HWND view = page.GetMatchesView();
    std::vector<std::wstring> lines = ViewLines(view);
    ASSERT_EQ(3u, lines.size());
    std::wstring text = ViewText(view);
    const FileFindMatches& matches = page.GetPreview().PreviewMatches();
    ASSERT_EQ(3u, matches.size());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "view line " << i);
        // The 2 is a one-digit line number and its tab. The old text and its replacement stand
        // side by side there: six struck characters, then three plain ones, and all nine are
        // yellow.
        int at = LineStart(view, i) + 2 + matches[i].ranges[0].first;
        EXPECT_EQ(L"needlepin", text.substr(static_cast<size_t>(at), 9));
        EXPECT_TRUE(HasEffect(view, at, at + 6, CFE_STRIKEOUT));
        EXPECT_FALSE(HasEffect(view, at + 6, at + 7, CFE_STRIKEOUT));
        EXPECT_TRUE(IsYellow(view, at, at + 9));
        EXPECT_FALSE(IsYellow(view, at + 9, at + 10));
    }
    // The file as it now is, the replacement selected; the second of two
    // matches on one line selects the second.
    for (int line : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "double click on view line " << line);
        DoubleClickLine(page, line);
        EXPECT_EQ(1, TabCtrl_GetCurSel(page.GetLowerTabs()));
        EXPECT_EQ(L"pin", FileViewSelection(page));
        DWORD start = 0;
        ::SendMessageW(page.GetFileView(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
        // Positions in the replaced file, with CR LF counted as two: "pin one\r\n" is 9 characters
        // and "and " 4 more, giving 13, and "pin " leads on to 17. All three selections read
        // "pin", so only the start tells the matches apart.
        const int expected[] = {0, 13, 17};
        EXPECT_EQ(static_cast<DWORD>(expected[line]), start);
    }
}

// One row a test: each row is a whole run in a main window of its own, which
// on a busy machine takes long enough that the rows together would not end
// within a test's time.
struct CapCase { int matches; int cap; bool note; size_t lines; };
// The note is expected when a cap is set and the matches reach it, and lines counts the note as
// well.
const CapCase kCapCases[] = {
    {150, 100, true, 101},   // the note, then the first 100
    {100, 100, true, 101},   // the run stops at the cap: the note still
    {99, 100, false, 99},
    {150, 0, false, 150},    // no cap at all
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of CapCase.
// Without it a failing row is printed as raw bytes.
void PrintTo(const CapCase& c, std::ostream* out) { *out << c.matches << " matches, cap " << c.cap; }

class MatchesPreviewCap : public MatchesPreview, public testing::WithParamInterface<CapCase> {};

TEST_P(MatchesPreviewCap, TheCapShowsANoteWithALinkThatShowsAll)
{
    const CapCase& c = GetParam();
    std::string content;
    for (int i = 0; i < c.matches; ++i)
        content += "a needle\r\n";
    m_tree.File(L"many.txt", content);
    CFindPage& page = RunFind(L"*.txt", L"needle");
    // Set after the run but before the selection, since it is the selection that starts building
    // the list.
    CurrentSettings().max_number_matches = c.cap;
    SelectFile(page, L"many.txt");
    HWND view = page.GetMatchesView();
    std::vector<std::wstring> lines = ViewLines(view);
    ASSERT_EQ(c.lines, lines.size());
    EXPECT_EQ(L"1\t", lines[c.note ? 1 : 0].substr(0, 2));
    if (c.note) {
        EXPECT_EQ(L"Only first " + std::to_wstring(c.cap) + L" matches were shown. Show all matches.", lines[0]);
        // Offsets in the first line are also positions in the view, as that line starts at 0. The
        // link runs to the end of the line, full stop included, and the character before it must
        // not belong to it.
        int link = static_cast<int>(lines[0].find(L"Show all"));
        int end = static_cast<int>(lines[0].size());
        EXPECT_TRUE(HasEffect(view, link, end, CFE_LINK));
        EXPECT_FALSE(HasEffect(view, link - 1, link, CFE_LINK));
        // A click on the link, as the rich edit reports it.
        ENLINK click = {};
        click.nmhdr.hwndFrom = view;
        click.nmhdr.code = EN_LINK;
        click.msg = WM_LBUTTONDOWN;
        click.chrg = {link, end};
        ::SendMessageW(page.GetHwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
        // The click empties the view at once, while the full list arrives later by message. The
        // rebuilt view has a line for each match and no note: 150 lines where 101 stood before.
        EXPECT_EQ(L"Preparing...", ViewText(view));
        ASSERT_TRUE(WaitUntilQueued(page.GetHwnd(), UM_MATCHES_BUILT, kRunBound));
        PumpQueued();
        lines = ViewLines(view);
        EXPECT_EQ(static_cast<size_t>(c.matches), lines.size());
        EXPECT_EQ(L"1\t", lines[0].substr(0, 2));
    }
    Close(*m_main);
    m_main.reset();
}

INSTANTIATE_TEST_SUITE_P(Rows, MatchesPreviewCap, testing::ValuesIn(kCapCases));

TEST_F(MatchesPreview, AFileOverTheLimitIsNotReadForTheFileTab)
{
    // 8 + 1,100,000 = 1,100,008 bytes, which a limit of 1 must turn away and a limit of 0 must let
    // through. The match stands at the front, so the Matches tab has a line to show in both cases.
    m_tree.File(L"big.txt", "needle\r\n" + std::string(1100000, 'x'));
    CFindPage& page = RunFind(L"*.txt", L"needle");
    CurrentSettings().limit_file_preview = 1;
    SelectFile(page, L"big.txt");
    EXPECT_EQ(L"1\t", ViewLines(page.GetMatchesView()).at(0).substr(0, 2));
    EXPECT_TRUE(page.GetPreview().IsFileViewLoaded());
    TabCtrl_SetCurSel(page.GetLowerTabs(), 1);
    // TabCtrl_SetCurSel does not send TCN_SELCHANGE, so the test sends the notification that a
    // user's click would cause.
    NMHDR change = {page.GetLowerTabs(), 0, TCN_SELCHANGE};
    ::SendMessageW(page.GetHwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&change));
    EXPECT_EQ(L"Preview is unavailable because the file is too large.", FileViewText(page));
    EXPECT_TRUE(::IsWindowVisible(page.GetFileView()));
    EXPECT_FALSE(::IsWindowVisible(page.GetMatchesView()));

    // No limit: the same file is read.
    CurrentSettings().limit_file_preview = 0;
    SelectFile(page, L"big.txt");
    EXPECT_EQ(0, TabCtrl_GetCurSel(page.GetLowerTabs()));   // back on Matches
    DoubleClickLine(page, 0);
    EXPECT_EQ(L"needle", FileViewSelection(page));
    // The length of the whole file, so nothing was cut off on the way into the view.
    EXPECT_EQ(1100008, ::GetWindowTextLengthW(page.GetFileView()));
}

TEST_F(MatchesPreview, TheFileTabReadsAsTheSearchDidAndJumpSelectsExactlyTheMatch)
{
    // An empty shown means that the text is too long to spell out here, and only its end is
    // compared.
    struct Case { const char* label; std::string bytes; std::wstring shown; };
    const std::string e8 = "\xC3\xA9";   // e acute in UTF-8
    // Each case makes positions in the file differ from positions in the view, or changes how
    // bytes are read. In the first, "café " takes 6 bytes but 5 characters, so a jump by bytes
    // would select "eedle\r". With LF alone, the first match of the third line is at 13 in the
    // file but at 15 in the view, where two line ends have grown to CR LF. The UTF-16 strings are
    // given their lengths because a zero byte would end them early.
    const Case cases[] = {
        {"UTF-8 without a mark", "caf" + e8 + " needle\r\n" + e8 + e8 + " needle needle\r\n",
         L"caf\u00e9 needle\r\n\u00e9\u00e9 needle needle\r\n"},
        {"UTF-8 beyond ASCII past the first megabyte",
         std::string(1100000, 'a') + "\r\n" + e8 + " needle\r\n", L""},
        {"UTF-16 with its mark", std::string("\xFF\xFE", 2) +
             std::string("n\0e\0e\0d\0l\0e\0 \0\xE9\0n\0e\0e\0d\0l\0e\0\r\0\n\0", 32),
         L"needle \u00e9needle\r\n"},
        {"ANSI", "caf\xE9 needle\r\n", L"caf\u00e9 needle\r\n"},
        {"LF alone", "a needle\nb\nc needle needle\n", L"a needle\r\nb\r\nc needle needle\r\n"},
        {"CR LF and LF mixed", "needle\r\n\nneedle\n", L"needle\r\n\r\nneedle\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        m_tree.File(L"f.txt", c.bytes);
        CFindPage& page = RunFind(L"*.txt", L"needle");
        SelectFile(page, L"f.txt");
        size_t count = page.GetPreview().PreviewMatches().size();
        ASSERT_GE(count, 1u);
        // Goes through all matches, since an error in the position may show only from the second
        // match of a line or from a later line.
        for (size_t line = 0; line < count; ++line) {
            SCOPED_TRACE(testing::Message() << "view line " << line);
            DoubleClickLine(page, static_cast<int>(line));
            EXPECT_EQ(L"needle", FileViewSelection(page));
        }
        // The tail starts at 1,100,002, after the run of a's and its CR LF.
        if (!c.shown.empty())
            EXPECT_EQ(c.shown, FileViewText(page));
        else
            EXPECT_EQ(L"\u00e9 needle\r\n", FileViewText(page).substr(1100002));
        // The window is closed and released in each pass, so the next case starts from a fresh
        // one.
        Close(*m_main);
        m_main.reset();
    }
}

TEST_F(MatchesPreview, ANewSelectionDuringARunEndsWithTheLastFile)
{
    // The three million characters before the match give this file's reading time to overlap the
    // next selection.
    m_tree.File(L"a.txt", std::string(3000000, 'x') + " needle a\r\n");
    m_tree.File(L"b.txt", "b needle b\r\n");
    CFindPage& page = RunFind(L"*.txt", L"needle");
    CFilesListControl& found = page.GetList(FindResultKind::Found);
    // The order of the two rows is not fixed, so a.txt's row is looked up and b.txt has the other
    // one, 1 - rowA.
    int rowA = found.GetRecordAt(0)->name == L"a.txt" ? 0 : 1;
    // a.txt's run may still read when b.txt is selected; a list that it
    // reports late, or one for a.txt that arrives now, is not shown.
    SetRowSelected(found.GetHwnd(), rowA, true);
    // The rows are set directly because SelectFile would wait for a.txt's list and so remove the
    // overlap.
    SetRowSelected(found.GetHwnd(), rowA, false);
    SetRowSelected(found.GetHwnd(), 1 - rowA, true);
    auto stale = std::make_unique<FileFindMatches>(1);
    stale->front().line = 77;
    stale->front().text = L"stale";
    page.GetListener().OnMatchesBuilt(std::make_unique<std::wstring>(m_tree.Path(L"a.txt")), std::move(stale),
                                      FindReason::None);
    ASSERT_TRUE(PumpUntil([&] { return page.GetPreview().PreviewPath() == m_tree.Path(L"b.txt"); }, kRunBound));
    // Whatever is still queued is handled before the second look, so a late list for a.txt has had
    // its chance to replace b.txt's.
    PumpQueued();
    EXPECT_EQ(m_tree.Path(L"b.txt"), page.GetPreview().PreviewPath());
    std::vector<std::wstring> lines = ViewLines(page.GetMatchesView());
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(L"1\tb needle b  ...", lines[0]);   // the line end shown as spaces
}

TEST_F(MatchesPreview, AFiveMegabyteLineStaysBoundedInTheMatchesView)
{
    std::string line(5000000, 'x');
    // Seven characters replace seven, so the line keeps its 5,000,000 characters. With the second
    // match added at the end it has 5,000,007, the length expected of the File view.
    line.replace(2500000, 7, " needle");
    m_tree.File(L"long.txt", line + " needle");
    CFindPage& page = RunFind(L"*.txt", L"needle");
    SelectFile(page, L"long.txt");
    std::vector<std::wstring> lines = ViewLines(page.GetMatchesView());
    ASSERT_EQ(2u, lines.size());
    for (const std::wstring& shown : lines) {
        SCOPED_TRACE(shown.substr(0, 20));
        EXPECT_EQ(L"1\t", shown.substr(0, 2));
        // The 2 is the line number and tab. Each shown line must also contain its match, so
        // keeping just the beginning of the long line would not pass.
        EXPECT_LE(shown.size(), 2 + kShownLineLimit + 6);
        EXPECT_NE(std::wstring::npos, shown.find(L"needle"));
    }
    DoubleClickLine(page, 1);
    EXPECT_EQ(L"needle", FileViewSelection(page));
    EXPECT_EQ(5000007, ::GetWindowTextLengthW(page.GetFileView()));
}

TEST_F(MatchesPreview, AListThatEndedEarlySaysSoInTheNoteLine)
{
    m_tree.File(L"a.txt", "a needle\r\n");
    CFindPage& page = RunFind(L"*.txt", L"needle");
    SelectFile(page, L"a.txt");
    // A copy of the list on show is delivered again for the same file, this time with a reason.
    // The match must stay, now below the note.
    auto matches = std::make_unique<FileFindMatches>(page.GetPreview().PreviewMatches());
    page.GetListener().OnMatchesBuilt(std::make_unique<std::wstring>(m_tree.Path(L"a.txt")), std::move(matches),
                                      FindReason::ErrorRegexTooComplex);
    PumpQueued();
    std::vector<std::wstring> lines = ViewLines(page.GetMatchesView());
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(L"Not every match of this file is shown: Regular expression too complex for this file.", lines[0]);
    EXPECT_EQ(L"1\t", lines[1].substr(0, 2));
    // Double-clicking the note does nothing.
    DoubleClickLine(page, 0);
    EXPECT_EQ(0, TabCtrl_GetCurSel(page.GetLowerTabs()));
}
