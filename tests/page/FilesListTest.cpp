// The results lists as a user sees them: columns per list, the Replaces
// column across fills, cell texts, folders first, sorting by header clicks
// with their arrows, icons per type and the one-time column fit.
#include "ListHarness.h"
#include "page/FoundFilesListControl.h"
#include "page/ReasonFilesListControls.h"
#include "page/ResultText.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::wstring>;
// Bytes in one Mb as the list prints it: 2 * kMb shows as "2.00 Mb". It is 64-bit because 2048 *
// kMb is 2147483648, one more than a signed 32-bit int can hold.
constexpr int64_t kMb = 1048576;

// A row of a hand-made list in C:\\: a file of a size, or a folder.
struct Entry {
    // Not owned. The tables below pass string literals, which outlive every Entry.
    const wchar_t* name;
    // In bytes. AddAll does not read it for a folder, so the 0 that Folder() puts here reaches no
    // record.
    int64_t size;
    bool folder;
};

// The default of 10 bytes is what the tests expect to read back as "10 B".
Entry File(const wchar_t* name, int64_t size = 10)
{
    return {name, size, false};
}

Entry Folder(const wchar_t* name)
{
    return {name, 0, true};
}

// Hands the records over one by one, so the order of the vector is the order of arrival that the
// row checks count on.
void AddAll(CListHarness& harness, const std::vector<Entry>& entries)
{
    for (const Entry& e : entries)
        harness.Add(e.folder ? MakeFolder(L"C:\\", e.name) : MakeFile(L"C:\\", e.name, e.size));
}

struct ColumnsCase {
    const char* name;
    int replaceCount;
    std::vector<ColumnView> expected;
    bool replaces;
};

TEST(FoundList, ColumnsWithoutAndWithReplaces)
{
    // Both rows of widths add up to 1000. The Replaces column takes its 80 from Folder, 560 - 80 =
    // 480, and the other columns keep their widths.
    const ColumnsCase cases[] = {
        {"no replacements", 0,
         {{L"File name", 200}, {L"Folder", 560}, {L"Size", 80}, {L"Modified", 100}, {L"Type", 60}}, false},
        {"replacements", 4,
         {{L"File name", 200}, {L"Folder", 480}, {L"Replaces", 80}, {L"Size", 80}, {L"Modified", 100},
          {L"Type", 60}},
         true},
    };
    for (const ColumnsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each case, because the first record added decides the columns and a used
        // list would already have them.
        CFoundFilesListControl list;
        CListHarness harness(list);
        EXPECT_TRUE(harness.Columns().empty());  // nothing before the first record
        harness.Add(MakeFile(L"C:\\a", L"x.txt", 10, c.replaceCount));
        EXPECT_EQ(c.expected, harness.Columns());
        EXPECT_EQ(c.replaces, list.HasReplacesColumn());
    }
}

struct Failure {
    FindResultKind kind;
    FindReason reason;
    const wchar_t* name;
    int replaceCount;  // a replacement that failed reports its count too
};

// Gives the list classes one plain function type, so that a table row can name the class it tests.
template <typename List>
std::unique_ptr<CFilesListControl> MakeList()
{
    return std::make_unique<List>();
}

struct ReasonListCase {
    const char* name;
    // A function rather than a finished list: each case builds its own list inside the loop.
    std::unique_ptr<CFilesListControl> (*make)();
    std::vector<Failure> failures;
    Texts reasons;
};

TEST(ReasonLists, ShareTheirColumnsShowTheReasonAndNeverAReplacesColumn)
{
    // These widths also add up to 1000: the 200 of Reason comes out of Folder, which has 360 here
    // against 560 in the Found list.
    const std::vector<ColumnView> columns = {{L"File name", 200}, {L"Folder", 360}, {L"Size", 80},
                                             {L"Modified", 100},  {L"Type", 60},    {L"Reason", 200}};
    // The first error has a count of -1. In the Found list a first record like that brings in the
    // Replaces column; here the columns must stay as they are.
    const ReasonListCase cases[] = {
        {"errors", MakeList<CErrorFilesListControl>,
         {{FindResultKind::Error, FindReason::ErrorCreateTemp, L"a.txt", -1},
          {FindResultKind::Error, FindReason::ErrorOpen, L"b.txt", 0},
          {FindResultKind::Error, static_cast<FindReason>(250), L"c.txt", 0}},  // unknown: no text
         {L"Failed to create a temporary file", L"File open error", L""}},
        {"skipped", MakeList<CSkippedFilesListControl>,
         {{FindResultKind::Skipped, FindReason::SkippedExtension, L"a.exe", 0},
          {FindResultKind::Skipped, FindReason::SkippedNullCharacter, L"d.bin", 0}},
         {L"File extension is in the skip list", L"File contains a NULL character"}},
    };
    for (const ReasonListCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the harness built on it, so that it is destroyed after the harness.
        std::unique_ptr<CFilesListControl> list = c.make();
        CListHarness harness(*list);
        for (const Failure& f : c.failures) {
            auto record = MakeFailure(f.kind, f.reason, f.name);
            // Has to be set before the record is moved into the list, which may choose its columns
            // from the count at that moment.
            record->replace_count = f.replaceCount;
            harness.Add(std::move(record));
        }
        EXPECT_EQ(columns, harness.Columns());
        EXPECT_FALSE(list->HasReplacesColumn());
        // Reason is the sixth column, index 5. That index holds only while no Replaces column
        // pushes it to the right.
        EXPECT_EQ(c.reasons, harness.ColumnOfCells(5));
    }
}

// One record added to a list that is shared by all steps, so each step starts from the columns the
// previous one left.
struct FillStep {
    bool newFill;  // the list is cleared first
    const wchar_t* name;
    int replaceCount;
    bool replaces;
};

TEST(FoundList, ReplacesColumnFollowsTheFirstRecordOfEachFill)
{
    CFoundFilesListControl list;
    CListHarness harness(list);
    const Texts withReplaces = {L"File name", L"Folder", L"Replaces", L"Size", L"Modified", L"Type"};
    const Texts without = {L"File name", L"Folder", L"Size", L"Modified", L"Type"};
    const FillStep steps[] = {
        {false, L"one.txt", 3, true},
        {true, L"two.txt", 0, false},
        {false, L"later.txt", 5, false},  // not the first of its fill: no change
        {true, L"three.txt", -1, true},   // exactly one Replaces column again
        {true, L"four.txt", 2, true},
    };
    for (const FillStep& step : steps) {
        SCOPED_TRACE(testing::Message() << step.name);
        if (step.newFill)
            list.Clear();
        harness.Add(MakeFile(L"C:\\a", step.name, 10, step.replaceCount));
        // Comparing the whole row of titles also catches a second Replaces column, or one in the
        // wrong place.
        EXPECT_EQ(step.replaces ? withReplaces : without, harness.ColumnTexts());
    }
}

TEST(FoundList, EachCellShowsItsOwnColumnWhateverTheReplaceCount)
{
    CFoundFilesListControl list;
    CListHarness harness(list);
    // As the first record, its count of 7 brings in Replaces at index 2 and moves Size, Modified
    // and Type to 3, 4 and 5. The size is 1536 / 1024 = 1.50 Kb, the folder keeps its trailing
    // backslash, and the type is shown in lower case.
    harness.Add(MakeFile(L"C:\\a\\", L"changed.TXT", 1536, 7));
    harness.Add(MakeFile(L"C:\\b", L"failed.txt", 512, -1));
    harness.Add(MakeFile(L"C:\\b", L"untouched.txt", 2 * kMb, 0));
    const std::wstring date = FormatModifiedDate(list.GetRecordAt(0)->modified);
    // With an empty date, the comparisons below would accept a blank Modified cell.
    ASSERT_FALSE(date.empty());
    EXPECT_EQ((Texts{L"changed.TXT", L"C:\\a\\", L"7", L"1.50 Kb", date, L"txt"}),
              (Texts{harness.Cell(0, 0), harness.Cell(0, 1), harness.Cell(0, 2), harness.Cell(0, 3),
                     harness.Cell(0, 4), harness.Cell(0, 5)}));
    // A count of -1 is shown as a word, not as a number.
    EXPECT_EQ(L"Failed", harness.Cell(1, 2));
    // A record without replacements in a replacing fill keeps its size in
    // the Size column and its type in the Type column.
    EXPECT_EQ((Texts{L"0", L"2.00 Mb", date, L"txt"}),
              (Texts{harness.Cell(2, 2), harness.Cell(2, 3), harness.Cell(2, 4), harness.Cell(2, 5)}));
}

TEST(FoundList, FoldersGatherOnTopInArrivalOrder)
{
    CFoundFilesListControl list;
    CListHarness harness(list);
    AddAll(harness, {File(L"first.txt"), Folder(L"beta"), File(L"second.txt"), Folder(L"alpha")});
    EXPECT_EQ((Texts{L"beta", L"alpha", L"first.txt", L"second.txt"}), harness.ColumnOfCells(0));
    EXPECT_EQ((Texts{L"<DIR>", L"<DIR>", L"txt", L"txt"}), harness.ColumnOfCells(4));
    // A folder's size cell is blank, not "0 B".
    EXPECT_EQ((Texts{L"", L"", L"10 B", L"10 B"}), harness.ColumnOfCells(2));
    EXPECT_EQ(4, list.GetRowCount());
    EXPECT_EQ(4u, list.GetRecordCount());
}

TEST(FoundList, RowsAddedInQuickSuccessionAreAllThereForAnyoneWhoLooks)
{
    // The list view learns its row count late during a flood of batches;
    // whatever reads or paints it first brings the count up to date.
    CFoundFilesListControl list;
    CListHarness harness(list);
    for (int batch = 0; batch < 20; ++batch) {
        FileFindResults records;
        records.push_back(MakeFolder(L"C:\\", L"dir" + std::to_wstring(batch)));
        records.push_back(MakeFile(L"C:\\dir" + std::to_wstring(batch), L"file.txt"));
        // Goes to the list directly as a batch of two, where the other tests add single records
        // through the harness.
        list.AddResults(std::move(records));
    }
    EXPECT_EQ(40, static_cast<int>(::SendMessageW(harness.List(), LVM_GETITEMCOUNT, 0, 0)));
    EXPECT_EQ(L"dir19", harness.Cell(19, 0));
    // The 20 folders fill rows 0 to 19 and the files follow in rows 20 to 39, so batch 19 has its
    // folder in row 19 and its file in row 39.
    EXPECT_EQ(L"C:\\dir19", harness.Cell(39, 1));
    list.Clear();
    EXPECT_EQ(0, static_cast<int>(::SendMessageW(harness.List(), LVM_GETITEMCOUNT, 0, 0)));
}

struct SortStep {
    // An index into the header, where kind is what the list reports as sorted. The two are kept
    // apart because an index means another column once Replaces is shown.
    int column;  // the header item clicked
    ColumnKind kind;
    bool ascending;
    Texts names;
};

// The steps are clicks on one list, so a second click on the same column reverses the direction
// the first one set.
struct SortCase {
    const char* name;
    std::vector<Entry> entries;
    std::vector<SortStep> steps;
};

TEST(FoundList, HeaderClicksSortWithArrowsAndFoldersStayOnTop)
{
    // Equal rows keep their order in both directions. Sorting by size leaves zeta before alpha, as
    // they arrived, and descending by type gives b.txt, a.Doc, c.doc, with the two doc files not
    // swapped. A descending sort is therefore not the ascending one read backwards.
    const SortCase cases[] = {
        {"sizes, folders on top",
         {File(L"two-gb.iso", 2048 * kMb), Folder(L"zeta"), File(L"three-mb.bin", 3 * kMb), Folder(L"alpha")},
         {{2, ColumnKind::Size, true, {L"zeta", L"alpha", L"three-mb.bin", L"two-gb.iso"}},
          {2, ColumnKind::Size, false, {L"zeta", L"alpha", L"two-gb.iso", L"three-mb.bin"}},
          // another column starts ascending, and only it has an arrow
          {0, ColumnKind::FileName, true, {L"alpha", L"zeta", L"three-mb.bin", L"two-gb.iso"}}}},
        {"types, Doc and doc alike",
         {File(L"b.txt"), File(L"a.Doc"), File(L"c.doc")},
         {{4, ColumnKind::Type, true, {L"a.Doc", L"c.doc", L"b.txt"}},
          {4, ColumnKind::Type, false, {L"b.txt", L"a.Doc", L"c.doc"}}}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFoundFilesListControl list;
        CListHarness harness(list);
        AddAll(harness, c.entries);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const SortStep& step = c.steps[i];
            SCOPED_TRACE(testing::Message() << "click " << i + 1 << " on column " << step.column);
            harness.ClickHeader(step.column);
            EXPECT_EQ(step.names, harness.ColumnOfCells(0));
            EXPECT_EQ(step.kind, list.GetSortColumn());
            // Five columns, since no record here brings in Replaces.
            for (int column = 0; column < 5; ++column) {
                SCOPED_TRACE(testing::Message() << "arrow of column " << column);
                const int arrow = column != step.column ? 0 : (step.ascending ? HDF_SORTUP : HDF_SORTDOWN);
                // The mask drops the other format bits, such as text alignment, and leaves the
                // arrow alone.
                EXPECT_EQ(arrow, harness.HeaderFormat(column) & (HDF_SORTUP | HDF_SORTDOWN));
            }
        }
    }
}

TEST(FoundList, RowsArrivingAfterASortAreNotSorted)
{
    CFoundFilesListControl list;
    CListHarness harness(list);
    AddAll(harness, {File(L"b.txt"), File(L"a.txt")});
    harness.ClickHeader(0);
    AddAll(harness, {File(L"0.txt"), Folder(L"dir")});
    // By name 0.txt would come first, but it stays at the end where it arrived. The folder still
    // goes to the top, sorted or not.
    EXPECT_EQ((Texts{L"dir", L"a.txt", L"b.txt", L"0.txt"}), harness.ColumnOfCells(0));
}

TEST(FoundList, SelectionStaysWithItsRecordsWhenRowsMove)
{
    CFoundFilesListControl list;
    CListHarness harness(list);
    AddAll(harness, {File(L"c.txt"), File(L"a.txt"), File(L"b.txt")});
    harness.Select({0});  // c.txt
    harness.ClickHeader(0);
    // Sorted by name the rows are a.txt, b.txt, c.txt, so the selected record has moved from row 0
    // to row 2.
    EXPECT_EQ((std::vector<int>{2}), harness.Selected());
    harness.Add(MakeFolder(L"C:\\", L"dir"));  // moves every file down one row
    EXPECT_EQ((std::vector<int>{3}), harness.Selected());
    EXPECT_EQ(L"c.txt", harness.Cell(3, 0));
}

TEST(FoundList, OneIconPerTypeExecutablesIncluded)
{
    CFoundFilesListControl list;
    CListHarness harness(list);
    AddAll(harness, {File(L"one.exe"), File(L"two.EXE"), File(L"a.txt"), File(L"b.txt"), File(L"x.ico"),
                     File(L"y.ico"), Folder(L"dir")});
    std::vector<int> images;
    for (int row = 0; row < list.GetRowCount(); ++row)
        images.push_back(harness.Image(row));
    // Rows: dir, one.exe, two.EXE, a.txt, b.txt, x.ico, y.ico.
    EXPECT_GE(images[1], 0);
    // The extension is compared without regard to case.
    EXPECT_EQ(images[1], images[2]);
    EXPECT_EQ(images[3], images[4]);
    EXPECT_EQ(images[5], images[6]);
    // The pairs above would also match if every file had the same icon; the count shows that the
    // types differ.
    EXPECT_EQ(4, ImageList_GetImageCount(list.GetImageList()));  // dir, exe, txt, ico
    for (int row = 0; row < list.GetRowCount(); ++row)
        harness.Image(row);  // drawing the rows again adds nothing
    EXPECT_EQ(4, ImageList_GetImageCount(list.GetImageList()));
}

TEST(FoundList, ClearKeepsColumnsSortAndIcons)
{
    CFoundFilesListControl list;
    CListHarness harness(list);
    harness.Add(MakeFile(L"C:\\", L"a.txt"));
    harness.ClickHeader(0);
    // Called for its effect: drawing the row puts its icon into the image list, which the last
    // check counts.
    harness.Image(0);
    list.Clear();
    EXPECT_EQ(0, list.GetRowCount());
    EXPECT_EQ(0u, list.GetRecordCount());
    EXPECT_EQ(0, static_cast<int>(::SendMessageW(harness.List(), LVM_GETITEMCOUNT, 0, 0)));
    EXPECT_EQ(5u, harness.ColumnTexts().size());
    EXPECT_EQ(ColumnKind::FileName, list.GetSortColumn());
    EXPECT_EQ(1, ImageList_GetImageCount(list.GetImageList()));
}

TEST(FoundList, FitsColumnsOnceWhenTheRowsFirstOverflow)
{
    CFoundFilesListControl list;
    CListHarness harness(list, 900, 120, 1000);
    harness.Add(MakeFile(L"C:\\", L"first.txt"));  // the header is there from now on
    const int perPage = static_cast<int>(::SendMessageW(harness.List(), LVM_GETCOUNTPERPAGE, 0, 0));
    // With room for one row or none, the loop below would add nothing.
    ASSERT_GT(perPage, 1);
    // Starts at 1 because first.txt is already row 0, and ends with exactly as many rows as fit on
    // a page.
    for (int row = 1; row < perPage; ++row)
        harness.Add(MakeFile(L"C:\\", L"f" + std::to_wstring(row) + L".txt"));
    // 440 is the sum of the other columns, 200 + 80 + 100 + 60. Folder gets what is left of 900,
    // which is 460.
    EXPECT_EQ(900 - 440, harness.Columns()[1].width);  // still fits: untouched
    harness.Add(MakeFile(L"C:\\", L"overflow.txt"));
    RECT window = {};
    ::GetWindowRect(harness.List(), &window);
    RECT parent = {};
    ::GetWindowRect(harness.Parent(), &parent);
    // The overflow also widens the list's window, to one pixel less than its parent.
    EXPECT_EQ(parent.right - parent.left - 1, window.right - window.left);
    RECT client = {};
    ::GetClientRect(harness.List(), &client);
    // The client area leaves out the vertical scroll bar, so the columns fill exactly the width
    // that can be seen.
    EXPECT_EQ(client.right - 440, harness.Columns()[1].width);
    // Once only: a later fit by the page stays.
    list.FitColumns(900);
    harness.Add(MakeFile(L"C:\\", L"more.txt"));
    // Back at 900 - 440 although the rows still overflow: the new row did not start another fit.
    EXPECT_EQ(460, harness.Columns()[1].width);
}

TEST(ListControl, RefusesAColumnNarrowerThanTwentyPixels)
{
    CFoundFilesListControl list;
    CListHarness harness(list);
    harness.Add(MakeFile(L"C:\\", L"a.txt"));
    HDITEMW item = {};
    item.mask = HDI_WIDTH;
    item.cxy = 19;
    ::SendMessageW(list.GetHeader(), HDM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // The header drops the whole change and keeps the old width; it does not round 19 up to 20.
    EXPECT_EQ(200, harness.Columns()[0].width);
    item.cxy = 20;
    ::SendMessageW(list.GetHeader(), HDM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // Twenty itself is allowed.
    EXPECT_EQ(20, harness.Columns()[0].width);
}

}  // namespace
