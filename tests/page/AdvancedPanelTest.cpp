// The Advanced panel: the check rules, the size table, the date interval in
// local days, the replacement, clearing, and filling from stored criteria
// and back.
#include "PanelsTestSupport.h"

#include "TestTree.h"
#include "page/CriteriaText.h"
#include "resources/ControlIds.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The index chosen in a combo box of the panel, or CB_ERR when nothing is chosen.
int Selected(HWND panel, int id)
{
    return static_cast<int>(::SendDlgItemMessageW(panel, id, CB_GETCURSEL, 0, 0));
}

// Sets a date picker. The third field of SYSTEMTIME is the day of the week, which is left 0, so
// the day of the month comes fourth.
void SetDay(HWND panel, int id, WORD year, WORD month, WORD day)
{
    SYSTEMTIME date = {year, month, 0, day, 0, 0, 0, 0};
    ::SendDlgItemMessageW(panel, id, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date));
}

// Joins the two halves of a FILETIME into one count of 100-nanosecond ticks, which can be compared
// and calculated with.
uint64_t Ticks(const FILETIME& time)
{
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

TEST_F(PanelsTest, EachGroupFollowsItsCheckBoxAndReplaceNeedsAText)
{
    Open();
    for (int id : {IDC_SIZE_MIN, IDC_SIZE_MAX, IDC_SIZE_UNIT, IDC_DATE_FIRST, IDC_DATE_LAST, IDC_TIME_KIND,
                   IDC_REPLACE_BOX})
        EXPECT_FALSE(IsItemEnabled(Advanced(), id)) << "control " << id;
    EXPECT_FALSE(IsItemEnabled(Advanced(), IDC_REPLACE_CHECK));  // no text to find yet
    EXPECT_EQ(1, Selected(Advanced().GetHwnd(), IDC_SIZE_UNIT));  // Kb
    EXPECT_EQ(1, Selected(Advanced().GetHwnd(), IDC_TIME_KIND));  // Modified

    // Each group is switched on by its own box: the size box enables the size controls, and the
    // date controls wait for theirs.
    ClickCheck(IDC_SIZE_CHECK);
    for (int id : {IDC_SIZE_MIN, IDC_SIZE_MAX, IDC_SIZE_UNIT})
        EXPECT_TRUE(IsItemEnabled(Advanced(), id)) << "control " << id;
    ClickCheck(IDC_DATE_CHECK);
    EXPECT_TRUE(IsItemEnabled(Advanced(), IDC_DATE_FIRST));

    // Text in the General panel is what makes the Replace box available in the Advanced one, so
    // the two panels have to be kept in step.
    Type(General(), IDC_TEXT_BOX, L"old");
    ASSERT_TRUE(IsItemEnabled(Advanced(), IDC_REPLACE_CHECK));
    ClickCheck(IDC_REPLACE_CHECK);
    EXPECT_TRUE(IsItemEnabled(Advanced(), IDC_REPLACE_BOX));
    EXPECT_TRUE(Advanced().BackupOption().IsEnabled());
    EXPECT_TRUE(Advanced().BackupOption().IsChecked());  // backups start on
    EXPECT_TRUE(Panels().IsReplaceChecked());

    Type(General(), IDC_TEXT_BOX, L"");  // no text: no replacing
    EXPECT_FALSE(IsItemEnabled(Advanced(), IDC_REPLACE_CHECK));
    EXPECT_FALSE(IsItemEnabled(Advanced(), IDC_REPLACE_BOX));
    EXPECT_FALSE(Advanced().BackupOption().IsEnabled());
    // The Replace box was ticked above and has not been clicked since, yet without a text the
    // panels must no longer report a replacement.
    EXPECT_FALSE(Panels().IsReplaceChecked());
}

TEST_F(PanelsTest, SizeIntervalIsReadAs64BitBytesOrRefused)
{
    CTestTree folder(L"panels-sizes");
    const std::wstring interval = L"Incorrect size interval";
    struct Case {
        const char* name;
        const wchar_t* sizeMin;
        const wchar_t* sizeMax;
        int unit;   // index: B, Kb, Mb, Gb
        bool ok;
        int64_t bytesMin, bytesMax;
        std::wstring warning;   // and the box that gets the focus
        int focused;
    };
    // Bounds are multiplied by their unit: 10 Kb is 10 * 1024 = 10240 bytes, and 2048 Mb is
    // 2147483648, one more than a signed 32-bit number holds. An empty minimum counts as 0, but an
    // empty maximum below a minimum of 10 is refused. 99999999999 Gb is about 1.07e20 bytes, past
    // the 9.2e18 of a signed 64-bit number. Rows that are accepted leave out the warning and the
    // control, which are not looked at for them.
    const Case cases[] = {
        {"10 to nothing Kb", L"10", L"", 1, false, 0, 0, interval, IDC_SIZE_MIN},
        {"10 to 20 Kb", L"10", L"20", 1, true, 10240, 20480},
        {"2 Gb in Mb", L"", L"2048", 2, true, 0, 2147483648LL},
        {"2 Gb in Gb", L"2", L"2", 3, true, 2147483648LL, 2147483648LL},
        {"maximum below minimum", L"20", L"10", 0, false, 0, 0, interval, IDC_SIZE_MIN},
        {"-5 reads as no lower bound", L"-5", L"7", 0, true, 0, 7},
        // The box and its text are named: the interval is not what is wrong.
        {"not a number", L"12abc", L"20", 0, false, 0, 0,
         L"The minimum size \"12abc\" is not a whole number. Type digits only, such as 12.", IDC_SIZE_MIN},
        {"a maximum that is no number", L"1", L"20 Kb", 1, false, 0, 0,
         L"The maximum size \"20 Kb\" is not a whole number. Type digits only, such as 12.", IDC_SIZE_MAX},
        {"beyond 64 bits", L"1", L"99999999999", 3, false, 0, 0,
         L"The maximum size \"99999999999\" is too large: no file is that big.", IDC_SIZE_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The panels are opened anew for each case, so the path, the check box and the unit have
        // to be set again every time.
        Open();
        Type(General(), IDC_PATH_BOX, folder.Root());
        ClickCheck(IDC_SIZE_CHECK);
        Type(Advanced(), IDC_SIZE_MIN, c.sizeMin);
        Type(Advanced(), IDC_SIZE_MAX, c.sizeMax);
        ::SendDlgItemMessageW(Advanced().GetHwnd(), IDC_SIZE_UNIT, CB_SETCURSEL, static_cast<WPARAM>(c.unit), 0);
        SearchCriteria criteria;
        std::wstring warning;
        // CB_SETCURSEL sends no CBN_SELCHANGE, so the unit just chosen has to be read from the
        // combo box when the criteria are collected.
        EXPECT_EQ(c.ok, CollectShown(criteria, warning));
        if (c.ok) {
            EXPECT_EQ(c.bytesMin, criteria.size_min);
            EXPECT_EQ(c.bytesMax, criteria.size_max);
        } else {
            EXPECT_EQ(c.warning, warning);
            // The focus tells the user which box to correct: the minimum when the interval as a
            // whole is wrong, otherwise the box with the bad text.
            EXPECT_EQ(::GetDlgItem(Advanced().GetHwnd(), c.focused), ::GetFocus());
        }
    }
}

// Typed letters never reach a size box; digits do. (Pasted text can still
// hold anything: the table above answers that.)
TEST_F(PanelsTest, SizeBoxesTakeOnlyTypedDigits)
{
    Open();
    ClickCheck(IDC_SIZE_CHECK);
    for (int id : {IDC_SIZE_MIN, IDC_SIZE_MAX}) {
        SCOPED_TRACE(id);
        HWND box = ::GetDlgItem(Advanced().GetHwnd(), id);
        ::SetFocus(box);
        // Sent one by one as WM_CHAR, the way keys arrive. The letters, the minus, the dot and the
        // blank are dropped, so "1a2-b.3 " leaves 123.
        for (wchar_t typed : std::wstring(L"1a2-b.3 ")) {
            ::SendMessageW(box, WM_CHAR, typed, 1);
        }
        EXPECT_EQ(L"123", TextOf(Advanced(), id));
    }
}

TEST_F(PanelsTest, DatesAreWholeLocalDays)
{
    TIME_ZONE_INFORMATION zone = {};
    ::GetTimeZoneInformation(&zone);
    // Bias is the distance from UTC in minutes. At 0 a local midnight could also be midnight in
    // UTC, and the test could not tell a right conversion from a missing one.
    ASSERT_NE(0, zone.Bias) << "run in a time zone other than UTC (CTest sets TZ for this program)";
    CTestTree folder(L"panels-dates");
    Open();
    Type(General(), IDC_PATH_BOX, folder.Root());
    ClickCheck(IDC_DATE_CHECK);
    // The same day as first and last is a valid interval and stands for that one whole day.
    SetDay(Advanced().GetHwnd(), IDC_DATE_FIRST, 2026, 12, 18);
    SetDay(Advanced().GetHwnd(), IDC_DATE_LAST, 2026, 12, 18);
    SearchCriteria criteria;
    std::wstring warning;
    ASSERT_TRUE(CollectShown(criteria, warning));
    EXPECT_EQ(TimeKind::Modified, criteria.time_type);
    // Midnight local time is not midnight UTC here.
    SYSTEMTIME utc = {};
    ::FileTimeToSystemTime(&criteria.time_min, &utc);
    // The criteria hold UTC times, so the start of the local day shows another hour here; turned
    // back into local time below, it must be 0:00 on the 18th.
    EXPECT_NE(0, utc.wHour);
    SYSTEMTIME local = {};
    ::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
    EXPECT_EQ(18, local.wDay);
    EXPECT_EQ(0, local.wHour);
    EXPECT_EQ(0, local.wMinute);
    // The whole day: the last tick before the next local midnight.
    EXPECT_EQ(Ticks(criteria.time_min) + 24ull * 36000000000ull - 1, Ticks(criteria.time_max));

    // The first day is now one after the last, so the interval is empty and is refused with the
    // focus on the first date.
    SetDay(Advanced().GetHwnd(), IDC_DATE_FIRST, 2026, 12, 19);
    SearchCriteria later;
    EXPECT_FALSE(CollectShown(later, warning));
    EXPECT_EQ(L"Incorrect date interval", warning);
    EXPECT_EQ(::GetDlgItem(Advanced().GetHwnd(), IDC_DATE_FIRST), ::GetFocus());
}

TEST_F(PanelsTest, ReplacementIsKeptWholeAndRefusedWhenNotHex)
{
    CTestTree folder(L"panels-replace");
    Open();
    Type(General(), IDC_PATH_BOX, folder.Root());
    Type(General(), IDC_TEXT_BOX, L"old");
    ClickCheck(IDC_REPLACE_CHECK);
    // Longer than a short fixed buffer, and with a different last character, so that a cut at the
    // end would show in the comparison.
    std::wstring longText(250, L'r');
    longText[249] = L'!';
    Type(Advanced(), IDC_REPLACE_BOX, longText);
    Click(Advanced().ReadOnlyOption());
    Click(Advanced().ReadOnlyOption());  // 2: skip read-only files
    SearchCriteria criteria;
    std::wstring warning;
    ASSERT_TRUE(CollectShown(criteria, warning));
    // Collecting has to carry over the replacement's own options as well: the backup that is on
    // from the start and the policy for read-only files.
    EXPECT_TRUE(criteria.replace);
    EXPECT_EQ(longText, criteria.replace_text);
    EXPECT_TRUE(criteria.backup);
    EXPECT_EQ(ReadOnlyPolicy::Skip, criteria.replace_read_only);

    // From here on both the text to find and its replacement are read as hex digits.
    Click(General().Option(IDC_OPT_HEX));
    Type(General(), IDC_TEXT_BOX, L"0A");
    Type(Advanced(), IDC_REPLACE_BOX, L"0D0A");
    SearchCriteria hex;
    std::shared_ptr<const CompiledSearch> compiled;
    ASSERT_TRUE(CollectShown(hex, warning, &compiled));
    ASSERT_TRUE(compiled);
    // "0D0A" is four digits and so two bytes; a replacement taken literally would have four
    // characters.
    EXPECT_EQ(2u, compiled->replacement.size());
    Type(Advanced(), IDC_REPLACE_BOX, L"XY");
    // The text to find is still valid hex, so the refusal and the focus must come from the
    // replacement box.
    EXPECT_FALSE(CollectShown(hex, warning));
    EXPECT_EQ(L"Text must be in hex format", warning);
    EXPECT_EQ(::GetDlgItem(Advanced().GetHwnd(), IDC_REPLACE_BOX), ::GetFocus());
    // A lone last digit would write a byte half made up.
    Type(Advanced(), IDC_REPLACE_BOX, L"0D0");
    // "0D0" consists of hex digits, so it passes the check that refused "XY" and is stopped by the
    // count of three.
    EXPECT_FALSE(CollectShown(hex, warning));
    EXPECT_EQ(L"Hex text must have two digits for each byte: it has an odd number of digits", warning);
    EXPECT_EQ(::GetDlgItem(Advanced().GetHwnd(), IDC_REPLACE_BOX), ::GetFocus());
}

TEST_F(PanelsTest, ClearingSelectsBytesAndCreatedWhereANewPageHasKbAndModified)
{
    Open();
    ClickCheck(IDC_SIZE_CHECK);
    Type(Advanced(), IDC_SIZE_MIN, L"5");
    Panels().ClearCriteria();
    // Index 0 is bytes in the unit list and Created in the time list; panels just opened have
    // index 1 in both.
    EXPECT_EQ(0, Selected(Advanced().GetHwnd(), IDC_SIZE_UNIT));
    EXPECT_EQ(0, Selected(Advanced().GetHwnd(), IDC_TIME_KIND));
    EXPECT_EQ(L"", TextOf(Advanced(), IDC_SIZE_MIN));
    EXPECT_FALSE(IsItemEnabled(Advanced(), IDC_SIZE_MIN));
    // Clearing unticks the group, which also disables its boxes, and does not merely empty them.
    EXPECT_EQ(BST_UNCHECKED, ::IsDlgButtonChecked(Advanced().GetHwnd(), IDC_SIZE_CHECK));
}

TEST_F(PanelsTest, StoredSizesChooseTheirUnit)
{
    struct Case { int64_t sizeMin, sizeMax; const wchar_t* shownMin; const wchar_t* shownMax; int unit; };
    // One unit serves both bounds, the largest that divides them without a rest. 2097152 is 2 *
    // 1048576 and shows as 2 Mb, and its maximum of 0 as an empty box. 1536 is one and a half Kb,
    // so that pair stays in bytes although 4096 is 4 Kb. 10240 and 20480 are 10 and 20 Kb but not
    // whole Mb.
    const Case cases[] = {
        {2097152, 0, L"2", L"", 2},
        {1536, 4096, L"1536", L"4096", 0},
        {10240, 20480, L"10", L"20", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sizeMin << " / " << c.sizeMax);
        SearchCriteria stored;
        stored.size_min = c.sizeMin;
        stored.size_max = c.sizeMax;
        Open(&stored);
        EXPECT_EQ(c.shownMin, TextOf(Advanced(), IDC_SIZE_MIN));
        EXPECT_EQ(c.shownMax, TextOf(Advanced(), IDC_SIZE_MAX));
        EXPECT_EQ(c.unit, Selected(Advanced().GetHwnd(), IDC_SIZE_UNIT));
        // Stored criteria with a size bound tick the group's box by themselves, and the boxes are
        // enabled with it.
        EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(Advanced().GetHwnd(), IDC_SIZE_CHECK));
        EXPECT_TRUE(IsItemEnabled(Advanced(), IDC_SIZE_MIN));
    }
}

TEST_F(PanelsTest, StoredCriteriaComeBackTheSame)
{
    // Fills the panels from one record and collects a second from them; a field that the filling
    // or the collecting leaves out shows up as a difference below.
    SearchCriteria stored;
    stored.path = L"C:\\src;-C:\\src\\out";
    stored.file_name = L"*.cpp;-*.tmp";
    stored.text = L"needle";
    stored.case_sensitive = true;
    stored.whole_words = true;
    stored.include_subfolders = false;
    stored.hidden = AttributeFilter::Without;
    stored.read_only = AttributeFilter::Only;
    stored.folder = AttributeFilter::Without;
    stored.size_min = 10240;
    stored.size_max = 20480;
    stored.time_type = TimeKind::Accessed;
    // The bounds are the start of one local day and the end of another. They come back the same
    // only if turning them into the dates shown, and those back into times, loses nothing.
    stored.time_min = LocalDayStart(SYSTEMTIME{2026, 3, 0, 29, 0, 0, 0, 0});
    stored.time_max = LocalDayEnd(SYSTEMTIME{2026, 4, 0, 2, 0, 0, 0, 0});
    stored.replace = true;
    stored.replace_text = L"thread";
    // Backups are on in panels just opened, so false comes back only if the stored value was
    // really put into the option.
    stored.backup = false;
    stored.replace_read_only = ReadOnlyPolicy::Skip;
    stored.use_captures = true;
    Open(&stored);
    SearchCriteria back;
    ASSERT_TRUE(Panels().CollectCriteria(back, true));
    EXPECT_EQ(stored.path, back.path);
    EXPECT_EQ(stored.file_name, back.file_name);
    EXPECT_EQ(stored.text, back.text);
    EXPECT_EQ(stored.case_sensitive, back.case_sensitive);
    EXPECT_EQ(stored.whole_words, back.whole_words);
    EXPECT_EQ(stored.reg_exp, back.reg_exp);
    EXPECT_EQ(stored.binary, back.binary);
    EXPECT_EQ(stored.include_subfolders, back.include_subfolders);
    EXPECT_EQ(stored.hidden, back.hidden);
    EXPECT_EQ(stored.read_only, back.read_only);
    EXPECT_EQ(stored.folder, back.folder);
    EXPECT_EQ(stored.size_min, back.size_min);
    EXPECT_EQ(stored.size_max, back.size_max);
    EXPECT_EQ(stored.time_type, back.time_type);
    // FILETIME has no comparison of its own, so the times are compared as tick counts.
    EXPECT_EQ(Ticks(stored.time_min), Ticks(back.time_min));
    EXPECT_EQ(Ticks(stored.time_max), Ticks(back.time_max));
    EXPECT_EQ(stored.replace, back.replace);
    EXPECT_EQ(stored.replace_text, back.replace_text);
    EXPECT_EQ(stored.backup, back.backup);
    EXPECT_EQ(stored.replace_read_only, back.replace_read_only);
    EXPECT_TRUE(back.use_captures);
}

TEST_F(PanelsTest, UseCapturesIsOffByDefaultAndARunRefusesAMissingGroupByName)
{
    CTestTree folder(L"panels-captures");
    Open();
    Type(General(), IDC_PATH_BOX, folder.Root());
    // The expression has two groups, the first also named "word", so $2 is the highest number a
    // replacement may use.
    Type(General(), IDC_TEXT_BOX, L"(?<word>a+)(b)");
    Click(General().Option(IDC_OPT_REG_EXP));
    ClickCheck(IDC_REPLACE_CHECK);
    EXPECT_TRUE(Advanced().CapturesOption().IsEnabled());
    struct Case { const char* name; const wchar_t* replacement; bool captures; bool runs; const wchar_t* warning; };
    // With the option off, "$3" is plain text and runs. With it on, "$2", "${word}" and the "$$"
    // that stands for a dollar sign are accepted, while "$3" and "${none}" name groups the
    // expression lacks and are refused with that name in the message.
    const Case cases[] = {
        {"off: a literal $3", L"$3", false, true, L""},
        {"on: groups that exist", L"$2${word}$$", true, true, L""},
        {"on: a number past the groups", L"x$3", true, false,
         L"The replacement refers to the group $3, which the regular expression does not have"},
        {"on: a name the pattern lacks", L"${none}", true, false,
         L"The replacement refers to the group ${none}, which the regular expression does not have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The panels stay open between the cases and a click toggles the option, so it is clicked
        // only when its state differs from the one needed.
        if (Advanced().CapturesOption().IsChecked() != c.captures)
            Click(Advanced().CapturesOption());
        Type(Advanced(), IDC_REPLACE_BOX, c.replacement);
        SearchCriteria criteria;
        std::wstring warning;
        EXPECT_EQ(c.runs, CollectShown(criteria, warning));
        // An accepted run must leave the warning empty, so this line holds for both outcomes.
        EXPECT_EQ(c.warning, warning);
        if (c.runs)
            EXPECT_EQ(c.captures, criteria.use_captures);
        else
            EXPECT_EQ(::GetDlgItem(Advanced().GetHwnd(), IDC_REPLACE_BOX), ::GetFocus());
    }
    // "Replace:" off takes the option with it.
    ClickCheck(IDC_REPLACE_CHECK);
    EXPECT_FALSE(Advanced().CapturesOption().IsEnabled());
    // The last case left the option checked, so finding it unchecked shows that turning Replace
    // off cleared it and did not just disable it.
    EXPECT_FALSE(Advanced().CapturesOption().IsChecked());
}

namespace {

// The controls Tab visits in a panel, from its first tab stop round to it
// again, as the dialog manager moves the focus on each key.
std::vector<HWND> TabRound(HWND panel)
{
    std::vector<HWND> visited;
    // With no control to start from, GetNextDlgTabItem gives the panel's first tab stop.
    HWND first = ::GetNextDlgTabItem(panel, nullptr, FALSE);
    ::SetFocus(first);
    // The limit of 40 keys ends the walk if the focus never comes back to the first control.
    for (int i = 0; i < 40; ++i) {
        visited.push_back(::GetFocus());
        // The key message is made by hand and given straight to IsDialogMessageW, which moves the
        // focus before it returns, so no message loop is needed.
        MSG key = {::GetFocus(), WM_KEYDOWN, VK_TAB, 1};
        ::IsDialogMessageW(panel, &key);
        // Checked after the move and before the next push, so the first control is in the list
        // once.
        if (::GetFocus() == first)
            break;
    }
    return visited;
}

bool Visits(const std::vector<HWND>& round, HWND control)
{
    return std::find(round.begin(), round.end(), control) != round.end();
}

}  // namespace

TEST_F(PanelsTest, TabPassesOverTheReplaceOptionsWhileReplaceIsOff)
{
    Open();
    HWND panel = Advanced().GetHwnd();
    HWND backup = Advanced().BackupOption().GetHwnd();
    HWND readOnly = Advanced().ReadOnlyOption().GetHwnd();
    // A null handle would not be found in any round, and the checks that the options are passed
    // over would then hold for nothing.
    ASSERT_TRUE(backup && readOnly);
    std::vector<HWND> round = TabRound(panel);
    EXPECT_TRUE(Visits(round, Advanced().GetDlgItem(IDC_SIZE_CHECK)));   // the round is real
    EXPECT_FALSE(Visits(round, backup));
    EXPECT_FALSE(Visits(round, readOnly));

    Type(General(), IDC_TEXT_BOX, L"old");
    ClickCheck(IDC_REPLACE_CHECK);
    // Walked again because the tab stops have changed; the first round is a list of windows and
    // does not follow the panel.
    round = TabRound(panel);
    EXPECT_TRUE(Visits(round, backup));
    EXPECT_TRUE(Visits(round, readOnly));
}
