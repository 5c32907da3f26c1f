// The order of a list's rows: folders first in arrival order, sorting by
// column kind, removal that keeps the records.
#include "page/ResultRows.h"

#include "ListTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Gives the names in row order, top to bottom, so a test can compare a whole list at once.
std::vector<std::wstring> Names(const CResultRows& rows)
{
    std::vector<std::wstring> names;
    for (int row = 0; row < rows.RowCount(); ++row)
        names.push_back(rows.At(row)->name);
    return names;
}

// 1024 * 1024 bytes, in 64 bits because 2 * 1024 * kMb is 2147483648, one more than a signed
// 32-bit integer holds.
constexpr int64_t kMb = 1048576;

// Folders and files arrive interleaved, and the files' arrival order (big, small, mid) differs
// from their order by name (big, mid, small) and by size (small, mid, big), so a sort that does
// nothing shows up.
void FillMixed(CResultRows& rows)
{
    rows.Add(MakeFile(L"C:\\b", L"big.iso", 2 * 1024 * kMb));
    rows.Add(MakeFolder(L"C:\\", L"zeta"));
    rows.Add(MakeFile(L"C:\\a", L"small.bin", 3 * kMb));
    rows.Add(MakeFolder(L"C:\\", L"alpha"));
    rows.Add(MakeFile(L"C:\\a", L"mid.dat", 500 * kMb));
}

TEST(ResultRows, FoldersComeFirstInArrivalOrder)
{
    CResultRows rows;
    FillMixed(rows);
    // Folders added second and fourth move above the file added first, yet neither group is
    // reordered within itself.
    EXPECT_EQ((std::vector<std::wstring>{L"zeta", L"alpha", L"big.iso", L"small.bin", L"mid.dat"}), Names(rows));
    EXPECT_EQ(2, rows.FolderRowCount());
    // Five rows make 0 to 4 the valid range; an index on either side of it gives null.
    EXPECT_EQ(nullptr, rows.At(5));
    EXPECT_EQ(nullptr, rows.At(-1));
}

// The two doc files differ in case and have a txt file between them, so sorting by type must bring
// them together and keep their order.
void FillDocs(CResultRows& rows)
{
    rows.Add(MakeFile(L"C:\\", L"one.Doc"));
    rows.Add(MakeFile(L"C:\\", L"two.txt"));
    rows.Add(MakeFile(L"C:\\", L"three.doc"));
}

// The rows are filled through a function, so each case starts from a fresh list in arrival order.
struct SortCase {
    const char* name;
    void (*fill)(CResultRows&);
    ColumnKind kind;
    std::vector<std::wstring> ascending;
    std::vector<std::wstring> descending;
};

TEST(ResultRows, SortsByColumnBothWaysFoldersOnTopEqualKeysInOrder)
{
    // Descending is not ascending turned round. Folders stay on top both ways, and equal keys keep
    // their order: by type, one.Doc precedes three.doc in both lists. By size the folders stay as
    // zeta, alpha, while by name they are sorted too.
    const SortCase cases[] = {
        {"sizes numerically", FillMixed, ColumnKind::Size,
         {L"zeta", L"alpha", L"small.bin", L"mid.dat", L"big.iso"},
         {L"zeta", L"alpha", L"big.iso", L"mid.dat", L"small.bin"}},
        {"names order the folders among themselves", FillMixed, ColumnKind::FileName,
         {L"alpha", L"zeta", L"big.iso", L"mid.dat", L"small.bin"},
         {L"zeta", L"alpha", L"small.bin", L"mid.dat", L"big.iso"}},
        {"equal keys keep their order", FillDocs, ColumnKind::Type,
         {L"one.Doc", L"three.doc", L"two.txt"},
         {L"two.txt", L"one.Doc", L"three.doc"}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        CResultRows rows;
        c.fill(rows);
        rows.Sort(c.kind, true);
        EXPECT_EQ(c.ascending, Names(rows));
        // Works on the rows as the ascending sort left them, so ties keep the order of that
        // result.
        rows.Sort(c.kind, false);
        EXPECT_EQ(c.descending, Names(rows));
    }
}

struct CompareCase {
    const char* name;
    ColumnKind kind;
    std::unique_ptr<FileFindResult> (*a)();
    std::unique_ptr<FileFindResult> (*b)();
    // Only the sign is compared, so CompareByColumn may return a value of any magnitude.
    int expected;  // sign
};

int Sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

TEST(CompareByColumn, EachKindComparesItsField)
{
    // Several pairs are chosen to expose a wrong comparison. The underscore (0x5F) lies after "A"
    // (0x41) but before "a" (0x61), so it comes first only when letters are lowered. 5 << 32 and 1
    // << 32 have equal low halves, so a size cut to 32 bits would call them equal. As text, "2 GB"
    // would come before "3 MB".
    const CompareCase cases[] = {
        {"names ignore case", ColumnKind::FileName, [] { return MakeFile(L"C:\\", L"ABC"); },
         [] { return MakeFile(L"C:\\", L"abc"); }, 0},
        {"names in order", ColumnKind::FileName, [] { return MakeFile(L"C:\\", L"a"); },
         [] { return MakeFile(L"C:\\", L"B"); }, -1},
        {"letters beyond ASCII ignore case too", ColumnKind::FileName,
         [] { return MakeFile(L"C:\\", L"\u00C9T\u00C9"); }, [] { return MakeFile(L"C:\\", L"\u00E9t\u00E9"); }, 0},
        {"an underscore sorts before letters, as lowered", ColumnKind::FileName,
         [] { return MakeFile(L"C:\\", L"_x"); }, [] { return MakeFile(L"C:\\", L"Ab"); }, -1},
        {"a prefix sorts first", ColumnKind::FileName, [] { return MakeFile(L"C:\\", L"ab"); },
         [] { return MakeFile(L"C:\\", L"AB.txt"); }, -1},
        {"folders ignore case", ColumnKind::FolderPath, [] { return MakeFile(L"C:\\X", L"a"); },
         [] { return MakeFile(L"c:\\x", L"b"); }, 0},
        {"3 MB before 2 GB", ColumnKind::Size, [] { return MakeFile(L"C:\\", L"a", 3 * kMb); },
         [] { return MakeFile(L"C:\\", L"b", 2048 * kMb); }, -1},
        {"sizes past 32 bits", ColumnKind::Size, [] { return MakeFile(L"C:\\", L"a", 5LL << 32); },
         [] { return MakeFile(L"C:\\", L"b", 1LL << 32); }, 1},
        {"Doc equals doc", ColumnKind::Type, [] { return MakeFile(L"C:\\", L"a.Doc"); },
         [] { return MakeFile(L"C:\\", L"b.doc"); }, 0},
        {"replace counts, Failed first", ColumnKind::Replaces, [] { return MakeFile(L"C:\\", L"a", 1, -1); },
         [] { return MakeFile(L"C:\\", L"b", 1, 3); }, -1},
        {"reasons by their texts", ColumnKind::Reason,
         [] { return MakeFailure(FindResultKind::Error, FindReason::ErrorRead, L"a"); },     // "File read error"
         [] { return MakeFailure(FindResultKind::Error, FindReason::ErrorOpen, L"b"); }, 1},  // "File open error"
        {"no column, no order", ColumnKind::None, [] { return MakeFile(L"C:\\", L"a", 1); },
         [] { return MakeFile(L"C:\\", L"b", 2); }, 0},
    };
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, Sign(CompareByColumn(*c.a(), *c.b(), c.kind)));
        // Swapping the two records must flip the sign, which a sort relies on; an expected 0 stays
        // 0.
        EXPECT_EQ(-c.expected, Sign(CompareByColumn(*c.b(), *c.a(), c.kind)));
    }
}

TEST(CompareByColumn, ModifiedComparesTheTimes)
{
    auto older = MakeFile(L"C:\\", L"a");
    auto newer = MakeFile(L"C:\\", L"b");
    // One step of the high half is 2^32 ticks of 100 ns, about 429 seconds, which a comparison of
    // the low halves alone would miss.
    newer->modified.dwHighDateTime += 1;
    EXPECT_LT(CompareByColumn(*older, *newer, ColumnKind::Modified), 0);
    EXPECT_GT(CompareByColumn(*newer, *older, ColumnKind::Modified), 0);
}

TEST(ResultRows, RemovedRowsKeepTheirRecordsUntilClear)
{
    CResultRows rows;
    FillMixed(rows);
    // The rows are zeta, alpha, big.iso, small.bin, mid.dat, so 0, 2 and 4 go and rows 1 and 3
    // stay. The indexes all refer to the list before the removal.
    rows.RemoveRows({4, 0, 2, 2, 9, -1});  // any order, repeats and strangers ignored
    EXPECT_EQ((std::vector<std::wstring>{L"alpha", L"small.bin"}), Names(rows));
    EXPECT_EQ(1, rows.FolderRowCount());
    // Two rows are shown, but all five records still exist.
    EXPECT_EQ(5u, rows.RecordCount());
    // The new folder lands at row 1, behind the one folder left and ahead of the file, so the
    // insertion point must follow the reduced folder count.
    rows.Add(MakeFolder(L"C:\\", L"late"));
    EXPECT_EQ((std::vector<std::wstring>{L"alpha", L"late", L"small.bin"}), Names(rows));
    rows.Clear();
    EXPECT_EQ(0u, rows.RecordCount());
    EXPECT_EQ(0, rows.RowCount());
}

}  // namespace
