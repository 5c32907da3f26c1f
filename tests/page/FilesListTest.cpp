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
constexpr int64_t kMb = 1048576;

TEST(FoundList, ColumnsWithoutAndWithReplaces)
{
    {
        CFoundFilesListControl list;
        CListHarness harness(list);
        EXPECT_TRUE(harness.Columns().empty());
  // nothing before the first record
        harness.Add(MakeFile(L"C:\\a", L"x.txt"));
        EXPECT_EQ((std::vector<ColumnView>{{L"File name", 200}, {L"Folder", 560}, {L"Size", 80},
                                           {L"Modified", 100}, {L"Type", 60}}),
                  harness.Columns());
        EXPECT_FALSE(list.HasReplacesColumn());
    }
    CFoundFilesListControl list;
    CListHarness harness(list);
    harness.Add(MakeFile(L"C:\\a", L"x.txt", 10, 4));
    EXPECT_EQ((std::vector<ColumnView>{{L"File name", 200}, {L"Folder", 480}, {L"Replaces", 80}, {L"Size", 80},
                                       {L"Modified", 100}, {L"Type", 60}}),
              harness.Columns());
    EXPECT_TRUE(list.HasReplacesColumn());
}

TEST(SkippedAndErrorsLists, ShareTheirColumns)
{
    const std::vector<ColumnView> expected = {{L"File name", 200}, {L"Folder", 360}, {L"Size", 80},
                                              {L"Modified", 100}, {L"Type", 60},     {L"Reason", 200}};
    CSkippedFilesListControl skipped;
    CListHarness skippedHarness(skipped);
    skippedHarness.Add(MakeFailure(FindResultKind::Skipped, FindReason::SkippedExtension, L"a.exe"));
    EXPECT_EQ(expected, skippedHarness.Columns());
    CErrorFilesListControl errors;
    CListHarness errorsHarness(errors);
    errorsHarness.Add(MakeFailure(FindResultKind::Error, FindReason::ErrorOpen, L"b.txt"));
    EXPECT_EQ(expected, errorsHarness.Columns());
}

TEST(FoundList, ReplacesColumnFollowsTheFirstRecordOfEachFill)
{
    CFoundFilesListControl list;
    CListHarness harness(list);
    const Texts withReplaces = {L"File name", L"Folder", L"Replaces", L"Size", L"Modified", L"Type"};
    const Texts without = {L"File name", L"Folder", L"Size", L"Modified", L"Type"};
    harness.Add(MakeFile(L"C:\\a", L"one.txt", 10, 3));
    EXPECT_EQ(withReplaces, harness.ColumnTexts());
    list.Clear();
    harness.Add(MakeFile(L"C:\\a", L"two.txt", 10, 0));
    EXPECT_EQ(without, harness.ColumnTexts());
    harness.Add(MakeFile(L"C:\\a", L"later.txt", 10, 5));  // not the first of its fill: no change
    EXPECT_EQ(without, harness.ColumnTexts());
    list.Clear();
    harness.Add(MakeFile(L"C:\\a", L"three.txt", 10, -1));
    EXPECT_EQ(withReplaces, harness.ColumnTexts());  // exactly one Replaces column again
    list.Clear();
    harness.Add(MakeFile(L"C:\\a", L"four.txt", 10, 2));
    EXPECT_EQ(withReplaces, harness.ColumnTexts());
}

TEST(FoundList, EachCellShowsItsOwnColumnWhateverTheReplaceCount)
{
    CFoundFilesListControl list;
    CListHarness harness(list);
    harness.Add(MakeFile(L"C:\\a\\", L"changed.TXT", 1536, 7));
    harness.Add(MakeFile(L"C:\\b", L"failed.txt", 512, -1));
    harness.Add(MakeFile(L"C:\\b", L"untouched.txt", 2 * kMb, 0));
    const std::wstring date = FormatModifiedDate(list.GetRecordAt(0)->modified);
    ASSERT_FALSE(date.empty());
    EXPECT_EQ((Texts{L"changed.TXT", L"C:\\a\\", L"7", L"1.50 Kb", date, L"txt"}),
              (Texts{harness.Cell(0, 0), harness.Cell(0, 1), harness.Cell(0, 2), harness.Cell(0, 3),
                     harness.Cell(0, 4), harness.Cell(0, 5)}));
    EXPECT_EQ(L"Failed", harness.Cell(1, 2));
    // A record without replacements in a replacing fill keeps its size in
    // the Size column and its type in the Type column.
    EXPECT_EQ((Texts{L"0", L"2.00 Mb", date, L"txt"}),
              (Texts{harness.Cell(2, 2), harness.Cell(2, 3), harness.Cell(2, 4), harness.Cell(2, 5)}));
}

TEST(ReasonLists, ShowTheReasonAndNeverAReplacesColumn)
{
    CErrorFilesListControl list;
    CListHarness harness(list);
    auto failed = MakeFailure(FindResultKind::Error, FindReason::ErrorCreateTemp, L"a.txt");
    failed->replace_count = -1;  // a replacement that failed reports its count too
    harness.Add(std::move(failed));
    harness.Add(MakeFailure(FindResultKind::Error, FindReason::ErrorOpen, L"b.txt"));
    harness.Add(MakeFailure(FindResultKind::Error, static_cast<FindReason>(250), L"c.txt"));
    EXPECT_EQ(6u, harness.ColumnTexts().size());
    EXPECT_FALSE(list.HasReplacesColumn());
    EXPECT_EQ((Texts{L"Failed to create a temporary file", L"File open error", L""}), harness.ColumnOfCells(5));

    CSkippedFilesListControl skipped;
    CListHarness skippedHarness(skipped);
    skippedHarness.Add(MakeFailure(FindResultKind::Skipped, FindReason::SkippedNullCharacter, L"d.bin"));
    EXPECT_EQ(L"File contains a NULL character", skippedHarness.Cell(0, 5));
}

TEST(FoundList, FoldersGatherOnTopInArrivalOrder)
{
    CFoundFilesListControl list;
    CListHarness harness(list);
    harness.Add(MakeFile(L"C:\\", L"first.txt"));
    harness.Add(MakeFolder(L"C:\\", L"beta"));
    harness.Add(MakeFile(L"C:\\", L"second.txt"));
    harness.Add(MakeFolder(L"C:\\", L"alpha"));
    EXPECT_EQ((Texts{L"beta", L"alpha", L"first.txt", L"second.txt"}), harness.ColumnOfCells(0));
    EXPECT_EQ((Texts{L"<DIR>", L"<DIR>", L"txt", L"txt"}), harness.ColumnOfCells(4));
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
        list.AddResults(std::move(records));
    }
    EXPECT_EQ(40, static_cast<int>(::SendMessageW(harness.List(), LVM_GETITEMCOUNT, 0, 0)));
    EXPECT_EQ(L"dir19", harness.Cell(19, 0));
    EXPECT_EQ(L"C:\\dir19", harness.Cell(39, 1));
    list.Clear();
    EXPECT_EQ(0, static_cast<int>(::SendMessageW(harness.List(), LVM_GETITEMCOUNT, 0, 0)));
}

TEST(FoundList, HeaderClicksSortWithArrowsAndFoldersStayOnTop)
{
    CFoundFilesListControl list;
    CListHarness harness(list);
    harness.Add(MakeFile(L"C:\\", L"two-gb.iso", 2048 * kMb));
    harness.Add(MakeFolder(L"C:\\", L"zeta"));
    harness.Add(MakeFile(L"C:\\", L"three-mb.bin", 3 * kMb));
    harness.Add(MakeFolder(L"C:\\", L"alpha"));
    const int size = 2;
    harness.ClickHeader(size);
    EXPECT_EQ((Texts{L"zeta", L"alpha", L"three-mb.bin", L"two-gb.iso"}), harness.ColumnOfCells(0));
    EXPECT_EQ(ColumnKind::Size, list.GetSortColumn());
    EXPECT_TRUE(harness.HeaderFormat(size) & HDF_SORTUP);
    EXPECT_FALSE(harness.HeaderFormat(size) & HDF_SORTDOWN);

    harness.ClickHeader(size);
    EXPECT_EQ((Texts{L"zeta", L"alpha", L"two-gb.iso", L"three-mb.bin"}), harness.ColumnOfCells(0));
    EXPECT_TRUE(harness.HeaderFormat(size) & HDF_SORTDOWN);
    EXPECT_FALSE(harness.HeaderFormat(size) & HDF_SORTUP);

    harness.ClickHeader(0);  // another column starts ascending, and only it has an arrow
    EXPECT_EQ((Texts{L"alpha", L"zeta", L"three-mb.bin", L"two-gb.iso"}), harness.ColumnOfCells(0));
    EXPECT_TRUE(harness.HeaderFormat(0) & HDF_SORTUP);
    for (int column = 1; column < 5; ++column) {
        SCOPED_TRACE(testing::Message() << "column " << column);
        EXPECT_EQ(0, harness.HeaderFormat(column) & (HDF_SORTUP | HDF_SORTDOWN));
    }
}

TEST(FoundList, TypeSortTreatsDocAndDocAlike)
{
    CFoundFilesListControl list;
    CListHarness harness(list);
    harness.Add(MakeFile(L"C:\\", L"b.txt"));
    harness.Add(MakeFile(L"C:\\", L"a.Doc"));
    harness.Add(MakeFile(L"C:\\", L"c.doc"));
    harness.ClickHeader(4);
    EXPECT_EQ((Texts{L"a.Doc", L"c.doc", L"b.txt"}), harness.ColumnOfCells(0));
    harness.ClickHeader(4);
    EXPECT_EQ((Texts{L"b.txt", L"a.Doc", L"c.doc"}), harness.ColumnOfCells(0));
}

TEST(FoundList, RowsArrivingAfterASortAreNotSorted)
{
    CFoundFilesListControl list;
    CListHarness harness(list);
    harness.Add(MakeFile(L"C:\\", L"b.txt"));
    harness.Add(MakeFile(L"C:\\", L"a.txt"));
    harness.ClickHeader(0);
    harness.Add(MakeFile(L"C:\\", L"0.txt"));
    harness.Add(MakeFolder(L"C:\\", L"dir"));
    EXPECT_EQ((Texts{L"dir", L"a.txt", L"b.txt", L"0.txt"}), harness.ColumnOfCells(0));
}

TEST(FoundList, SelectionStaysWithItsRecordsWhenRowsMove)
{
    CFoundFilesListControl list;
    CListHarness harness(list);
    harness.Add(MakeFile(L"C:\\", L"c.txt"));
    harness.Add(MakeFile(L"C:\\", L"a.txt"));
    harness.Add(MakeFile(L"C:\\", L"b.txt"));
    harness.Select({0});  // c.txt
    harness.ClickHeader(0);
    EXPECT_EQ((std::vector<int>{2}), harness.Selected());
    harness.Add(MakeFolder(L"C:\\", L"dir"));  // moves every file down one row
    EXPECT_EQ((std::vector<int>{3}), harness.Selected());
    EXPECT_EQ(L"c.txt", harness.Cell(3, 0));
}

TEST(FoundList, OneIconPerTypeExecutablesIncluded)
{
    CFoundFilesListControl list;
    CListHarness harness(list);
    harness.Add(MakeFile(L"C:\\", L"one.exe"));
    harness.Add(MakeFile(L"C:\\", L"two.EXE"));
    harness.Add(MakeFile(L"C:\\", L"a.txt"));
    harness.Add(MakeFile(L"C:\\", L"b.txt"));
    harness.Add(MakeFile(L"C:\\", L"x.ico"));
    harness.Add(MakeFile(L"C:\\", L"y.ico"));
    harness.Add(MakeFolder(L"C:\\", L"dir"));
    std::vector<int> images;
    for (int row = 0; row < list.GetRowCount(); ++row)
        images.push_back(harness.Image(row));
    // Rows: dir, one.exe, two.EXE, a.txt, b.txt, x.ico, y.ico.
    EXPECT_GE(images[1], 0);
    EXPECT_EQ(images[1], images[2]);
    EXPECT_EQ(images[3], images[4]);
    EXPECT_EQ(images[5], images[6]);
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
    ASSERT_GT(perPage, 1);
    for (int row = 1; row < perPage; ++row)
        harness.Add(MakeFile(L"C:\\", L"f" + std::to_wstring(row) + L".txt"));
    EXPECT_EQ(900 - 440, harness.Columns()[1].width);  // still fits: untouched
    harness.Add(MakeFile(L"C:\\", L"overflow.txt"));
    RECT window = {};
    ::GetWindowRect(harness.List(), &window);
    RECT parent = {};
    ::GetWindowRect(harness.Parent(), &parent);
    EXPECT_EQ(parent.right - parent.left - 1, window.right - window.left);
    RECT client = {};
    ::GetClientRect(harness.List(), &client);
    EXPECT_EQ(client.right - 440, harness.Columns()[1].width);
    // Once only: a later fit by the page stays.
    list.FitColumns(900);
    harness.Add(MakeFile(L"C:\\", L"more.txt"));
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
    EXPECT_EQ(200, harness.Columns()[0].width);
    item.cxy = 20;
    ::SendMessageW(list.GetHeader(), HDM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(20, harness.Columns()[0].width);
}

}  // namespace
