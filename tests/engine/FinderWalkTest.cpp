/*
 * Runs the finder over folder trees built on disk and checks what a recording listener received. A
 * typical test builds a tree, takes parameters from TreeParams, changes a few of them, calls
 * RunToEnd, and then compares the listener's folders entered, batches of records and finished and
 * cancelled values. Found paths are compared as one sorted text relative to the tree's root, so
 * those checks do not depend on the order in which the file system lists names. Where order itself
 * matters, the tests look at the entered list and the batches directly. The tree has to be
 * complete, attributes and times included, before the run starts.
 */
#include "WalkTestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>

namespace {

using Params = TestSearch;

// Splits a 64-bit tick count into the two 32-bit halves of a FILETIME, which counts units of 100
// nanoseconds. The cast drops the upper bits on purpose, and the shift brings them into the high
// half. Time(0) gives a FILETIME of zero.
FILETIME Time(uint64_t ticks)
{
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(ticks);
    time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return time;
}

// Gives a file the same creation and last write time, so that one tree serves both the modified
// and the created rows of the date table. Call it after the content is written, since a later
// write would move the last write time again.
void SetWriteAndCreateTime(const std::wstring& path, uint64_t ticks)
{
    // FILE_WRITE_ATTRIBUTES is all the access that SetFileTime needs, and the backup flag is what
    // would let the same call open a folder.
    HANDLE file = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // A failed ASSERT leaves only this helper, not the test that called it; the test is still
    // marked as failed.
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    const FILETIME time = Time(ticks);
    // The arguments are creation, last access and last write time, in that order. The null in the
    // middle leaves the access time as it is.
    EXPECT_TRUE(::SetFileTime(file, &time, nullptr, &time));
    ::CloseHandle(file);
}

// One tree for the filter table: sizes 0, 10, 20 and 30 bytes, names for the
// masks, a hidden and a read-only file, a hidden folder, a dot folder.
class FinderFilters : public testing::Test {
protected:
    // googletest makes a new fixture object and calls this before each TEST_F, so every test gets
    // its own tree. Attributes are added only after the files are in place: a read-only file could
    // no longer be opened for writing.
    void SetUp() override
    {
        m_tree.File(L"a1.txt", std::string(10, 'a'));
        m_tree.File(L"b.txt", std::string(20, 'b'));
        // Serves two mask rows: its name holds "log" in the middle, and its extension is in
        // capitals, so it matches *.txt only if case is ignored.
        m_tree.File(L"Catalog.TXT", std::string(30, 'c'));
        m_tree.File(L"LOGFILE");
        m_tree.File(L"sub\\c.txt", std::string(10, 'c'));
        m_tree.File(L"sub\\deep\\d.log", std::string(20, 'd'));
        m_tree.File(L"dir.b\\e.txt", std::string(10, 'e'));
        m_tree.File(L".git\\f.txt", std::string(10, 'f'));
        // Only the folder gets the hidden attribute, not this file in it. That separates a filter
        // on an entry's own attribute from one that would also judge its parents.
        m_tree.File(L"hid\\g.txt", std::string(10, 'g'));
        m_tree.AddAttributes(L"hid", FILE_ATTRIBUTE_HIDDEN);
        m_tree.File(L"h.txt", std::string(10, 'h'));
        m_tree.AddAttributes(L"h.txt", FILE_ATTRIBUTE_HIDDEN);
        m_tree.File(L"r.txt", std::string(10, 'r'));
        m_tree.AddAttributes(L"r.txt", FILE_ATTRIBUTE_READONLY);
    }

    CTestTree m_tree;
};

TEST_F(FinderFilters, MasksAttributesSizesAndFolderChoice)
{
    // One row of the table: adjust changes parameters that already hold the tree's root, and
    // expected is the found paths joined by single spaces. Capitals sort before small letters,
    // which is why Catalog.TXT and LOGFILE come before a1.txt. An empty expected text means that
    // nothing may be found.
    struct Case {
        const char* name;
        std::function<void(Params&)> adjust;
        const wchar_t* expected;   // sorted found paths below the root
    };
    // A mask without wildcards matches any part of a name, so "log" finds Catalog.TXT, LOGFILE and
    // d.log, while "log*" has to fit the whole name and finds LOGFILE alone. A lone dash among the
    // masks leaves nothing, but a lone dash in the path excludes nothing. A size limit drops
    // folders too: with 20 to 30 bytes only b.txt (20), Catalog.TXT (30) and d.log (20) remain.
    // Filters decide what is reported, not where the walk goes: hid\g.txt is found even when
    // hidden entries are left out.
    const Case cases[] = {
        {"all", [](Params&) {},
         L"Catalog.TXT LOGFILE a1.txt b.txt dir.b dir.b\\e.txt h.txt hid hid\\g.txt r.txt sub sub\\c.txt "
         L"sub\\deep sub\\deep\\d.log"},
        {"exclude mask", [](Params& p) { p.file_name = L"*.txt;-a*"; },
         L"Catalog.TXT b.txt dir.b\\e.txt h.txt hid\\g.txt r.txt sub\\c.txt"},
        {"substring mask any case", [](Params& p) { p.file_name = L"log"; }, L"Catalog.TXT LOGFILE sub\\deep\\d.log"},
        {"wildcard mask", [](Params& p) { p.file_name = L"log*"; }, L"LOGFILE"},
        {"lone dash", [](Params& p) { p.file_name = L"*.txt;-"; }, L""},
        {"empty masks", [](Params& p) { p.file_name = L""; }, L""},
        {"only folders", [](Params& p) { p.folder = AttributeFilter::Only; }, L"dir.b hid sub sub\\deep"},
        {"no folders", [](Params& p) { p.folder = AttributeFilter::Without; },
         L"Catalog.TXT LOGFILE a1.txt b.txt dir.b\\e.txt h.txt hid\\g.txt r.txt sub\\c.txt sub\\deep\\d.log"},
        {"size bounds inclusive", [](Params& p) { p.size_min = 20; p.size_max = 30; },
         L"Catalog.TXT b.txt sub\\deep\\d.log"},
        {"one byte at least: no folder, no empty file", [](Params& p) { p.size_min = 1; p.file_name = L"*"; },
         L"Catalog.TXT a1.txt b.txt dir.b\\e.txt h.txt hid\\g.txt r.txt sub\\c.txt sub\\deep\\d.log"},
        {"hidden only", [](Params& p) { p.hidden = AttributeFilter::Only; }, L"h.txt hid"},
        {"non-hidden still descends into hidden folders", [](Params& p) { p.hidden = AttributeFilter::Without; p.folder = AttributeFilter::Without; },
         L"Catalog.TXT LOGFILE a1.txt b.txt dir.b\\e.txt hid\\g.txt r.txt sub\\c.txt sub\\deep\\d.log"},
        {"read-only only", [](Params& p) { p.read_only = AttributeFilter::Only; }, L"r.txt"},
        {"non-read-only", [](Params& p) { p.read_only = AttributeFilter::Without; p.file_name = L"?.txt"; },
         L"b.txt dir.b\\e.txt h.txt hid\\g.txt sub\\c.txt"},
        {"no subfolders", [](Params& p) { p.include_subfolders = false; p.file_name = L"*.txt"; },
         L"Catalog.TXT a1.txt b.txt h.txt r.txt"},
        // An excluded folder is still an entry of its parent's listing.
        {"excluded folder any case", [&](Params& p) { p.path += L";-" + m_tree.Path(L"SUB\\"); },
         L"Catalog.TXT LOGFILE a1.txt b.txt dir.b dir.b\\e.txt h.txt hid hid\\g.txt r.txt sub"},
        {"excluded by a name anywhere, any case", [](Params& p) { p.path += L";-DEEP"; },
         L"Catalog.TXT LOGFILE a1.txt b.txt dir.b dir.b\\e.txt h.txt hid hid\\g.txt r.txt sub sub\\c.txt sub\\deep"},
        {"a part of a name excludes nothing", [](Params& p) { p.path += L";-EE"; },
         L"Catalog.TXT LOGFILE a1.txt b.txt dir.b dir.b\\e.txt h.txt hid hid\\g.txt r.txt sub sub\\c.txt "
         L"sub\\deep sub\\deep\\d.log"},
        {"lone dash in path excludes nothing", [](Params& p) { p.path += L";-"; p.file_name = L"*.log"; },
         L"sub\\deep\\d.log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parameters and listener are made anew for each row, because adjust may append to the
        // path and the listener gathers whatever it is told.
        Params params = TreeParams(m_tree.Root());
        c.adjust(params);
        CRecordingListener listener;
        RunToEnd(listener, params);
        EXPECT_EQ(std::wstring(c.expected), listener.SortedPaths(m_tree.Root()));
        // A row that finds nothing must still end like any other: finished is reported exactly
        // once, and not as cancelled.
        EXPECT_EQ(1, listener.finished);
        EXPECT_FALSE(listener.cancelled);
    }
}

// The mask * would match .git and f.txt by name, so their absence shows that the rule for dot
// folders applies apart from the masks.
TEST_F(FinderFilters, DotFoldersAreNeitherReportedNorEntered)
{
    CRecordingListener listener;
    RunToEnd(listener, TreeParams(m_tree.Root(), L"*"));
    for (const std::wstring& folder : listener.entered) EXPECT_EQ(std::wstring::npos, folder.find(L".git"));
    EXPECT_EQ(std::wstring::npos, listener.SortedPaths(m_tree.Root()).find(L".git"));
    // Every other folder is entered, also with masks that match no folder.
    CRecordingListener none;
    // An empty mask finds nothing, yet the walk must still visit the folders. A walk that entered
    // only folders matching the mask would miss files deeper down.
    RunToEnd(none, TreeParams(m_tree.Root(), L""));
    EXPECT_EQ(5u, none.entered.size());   // root, sub, sub\deep, dir.b, hid, and nothing else
    EXPECT_TRUE(none.batches.empty());
}

// The two masks pick one folder and one file that both lie directly in the root, so the same
// checks can run on both kinds of record. The file dir.b\e.txt is not found, which shows that
// masks look at an entry's name and not at its path.
TEST_F(FinderFilters, FolderRecordsHaveNoSizeAndTheirOwnType)
{
    CRecordingListener listener;
    RunToEnd(listener, TreeParams(m_tree.Root(), L"dir.b;b.txt"));
    const auto records = listener.Records();
    ASSERT_EQ(2u, records.size());
    for (const FileFindResult* record : records) {
        SCOPED_TRACE(testing::PrintToString(record->name));
        EXPECT_EQ(m_tree.Root(), record->folder);
        EXPECT_EQ(FindResultKind::Found, record->kind);
        EXPECT_EQ(0, record->replace_count);
        // A folder's type is taken from its name in the same way as a file's, as the text after
        // the dot: dir.b gives "b" and b.txt gives "txt".
        EXPECT_EQ(record->is_folder ? L"b" : L"txt", record->type);
        // The two halves are joined with OR, so the check fails only if the whole time is zero,
        // meaning it was never filled in.
        EXPECT_NE(0u, record->modified.dwLowDateTime | record->modified.dwHighDateTime);
        // A size of -1 marks a folder, which keeps it apart from an empty file with size 0.
        if (record->is_folder)
            EXPECT_EQ(-1, record->size);
        else
            EXPECT_EQ(20, record->size);
    }
}

TEST(FinderDates, BoundsAreInclusiveOnTheChosenTime)
{
    CTestTree tree;
    // One day in FILETIME units: 86,400 seconds times 10,000,000 units per second.
    const uint64_t day = 864000000000ull;
    const uint64_t base = 133000000000000000ull;
    // File i is dated base plus i days, so f0, f1 and f2 lie exactly one day apart and a bound can
    // be set right on a file's time.
    for (int i = 0; i < 3; ++i) {
        const std::wstring name = L"f" + std::to_wstring(i) + L".txt";
        tree.File(name, "x");
        SetWriteAndCreateTime(tree.Path(name), base + i * day);
    }
    using Kind = TimeKind;
    struct Case { const char* name; Kind type; uint64_t min; uint64_t max; const wchar_t* expected; };
    // With bounds of one and two days after base, f1 and f2 sit exactly on the limits and both
    // count. Moving each bound inwards by a single tick loses both. The last row has a lower bound
    // of five days and an upper bound of zero, which no file could meet, so finding all three
    // proves that the bounds are not applied.
    const Case cases[] = {
        {"modified, both bounds met exactly", Kind::Modified, base + day, base + 2 * day, L"f1.txt f2.txt"},
        {"modified, one tick inside", Kind::Modified, base + day + 1, base + 2 * day - 1, L""},
        {"created, upper bound only", Kind::Created, 0, base + day, L"f0.txt f1.txt"},
        {"no time type: bounds ignored for files", Kind::None, base + 5 * day, 0, L"f0.txt f1.txt f2.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Params params = TreeParams(tree.Root(), L"*.txt");
        params.time_type = c.type;
        params.time_min = Time(c.min);
        params.time_max = Time(c.max);
        CRecordingListener listener;
        RunToEnd(listener, params);
        EXPECT_EQ(std::wstring(c.expected), listener.SortedPaths(tree.Root()));
    }
}

// The folders in the order that a depth-first walk in listing order meets them.
void Preorder(const std::wstring& folder, std::vector<std::wstring>& order)
{
    // The folder is recorded before its listing is opened, so one that cannot be listed still has
    // its place in the order.
    order.push_back(folder);
    std::vector<std::wstring> subfolders;
    WIN32_FIND_DATAW data = {};
    HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        // The test for a leading dot skips the entries . and .., without which the recursion would
        // never end, and also the dot folders that the finder does not enter.
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && data.cFileName[0] != L'.')
            subfolders.push_back(folder + L"\\" + data.cFileName);
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    // Recursion starts only once the listing is read and its handle closed, so a deep tree does
    // not hold one open handle per level.
    for (const std::wstring& subfolder : subfolders) Preorder(subfolder, order);
}

// The order of names in a listing belongs to the file system, so the expected order is read from
// the disk by Preorder and not written out. The folders empty, d2\only_other and d2\only_other\x
// hold no .txt file: they must appear among the entered folders but must not produce a batch.
TEST(FinderBatches, OnePerFolderDepthFirstNeverEmpty)
{
    CTestTree tree;
    for (const wchar_t* file : {L"a.txt", L"b.txt", L"d1\\c.txt", L"d1\\d11\\d.txt", L"d1\\d11\\e.txt",
                                L"d1\\d12\\f.txt", L"d2\\g.txt", L"d2\\h.bin"})
        tree.File(file, "x");
    tree.Folder(L"empty");
    tree.Folder(L"d2\\only_other\\x");
    tree.File(L"d2\\only_other\\x\\i.bin");

    CRecordingListener listener;
    RunToEnd(listener, TreeParams(tree.Root(), L"*.txt"));
    std::vector<std::wstring> expectedOrder;
    Preorder(tree.Root(), expectedOrder);
    EXPECT_EQ(expectedOrder, listener.entered);
    // Batches come in the order of their folders, each holding only that folder's records.
    std::vector<std::wstring> batchFolders;
    for (const auto& batch : listener.batches) {
        // An ASSERT and not an EXPECT, because the next lines call front(), which is undefined on
        // an empty batch.
        ASSERT_FALSE(batch->empty());
        for (const auto& record : *batch) EXPECT_EQ(batch->front()->folder, record->folder);
        batchFolders.push_back(batch->front()->folder);
    }
    // The folders that hold a .txt file themselves, kept in walk order: the root, d1 with d11 and
    // d12, which all contain \d1, and d2. The last is compared as a whole path, since the folders
    // below it have no match.
    std::vector<std::wstring> withFiles;
    for (const std::wstring& folder : expectedOrder)
        if (folder == tree.Root() || folder.find(L"\\d1") != std::wstring::npos || folder == tree.Path(L"d2"))
            withFiles.push_back(folder);
    EXPECT_EQ(withFiles, batchFolders);
    EXPECT_EQ(L"a.txt b.txt d1\\c.txt d1\\d11\\d.txt d1\\d11\\e.txt d1\\d12\\f.txt d2\\g.txt",
              listener.SortedPaths(tree.Root()));
}

// With exclusions alone there is no folder to start from. The run must not fall back to some
// default folder, and it must still report that it finished.
TEST(FinderPaths, OnlyExcludedEntriesListNothing)
{
    CTestTree tree;
    tree.File(L"a.txt");
    CRecordingListener listener;
    RunToEnd(listener, TreeParams(L"-" + tree.Root() + L";-x"));
    EXPECT_TRUE(listener.entered.empty());
    EXPECT_TRUE(listener.batches.empty());
    EXPECT_EQ(1, listener.finished);
    EXPECT_FALSE(listener.cancelled);
}

// The folders beside an excluded one whose names begin or end like its
// name are searched: in a replace run they would otherwise stay unchanged
// without a word.
TEST(FinderPaths, ExcludedFoldersAreWholeNamesNotTextPrefixes)
{
    CTestTree tree;
    tree.Files({{L"proj\\a.txt", "needle"}, {L"project\\b.txt", "needle"}, {L"pro\\c.txt", "needle"},
                {L"1\\d.txt", "needle"}, {L"10\\e.txt", "needle"}, {L"100\\f.txt", "needle"},
                {L"sub\\1\\g.txt", "needle"}, {L"sub\\21\\h.txt", "needle"}});
    // The order looks odd but follows the character codes: 0 sorts before the backslash, so
    // 100\f.txt comes before 10\e.txt, and that before 1\d.txt.
    const std::wstring all = L"100\\f.txt 10\\e.txt 1\\d.txt pro\\c.txt proj\\a.txt project\\b.txt sub\\1\\g.txt "
                             L"sub\\21\\h.txt";
    struct Case { const char* name; std::wstring excluded; std::wstring expected; };
    // An entry with a full path excludes just that folder, whatever its letter case, trailing
    // separator or long-path prefix. The bare name 1 removes both 1 and sub\1 but leaves 10, 100
    // and sub\21, while sub\1 removes only the nested one. The last two rows give the start and
    // the end of proj, and neither may exclude anything.
    const Case cases[] = {
        {"a folder by its path", tree.Path(L"proj"),
         L"100\\f.txt 10\\e.txt 1\\d.txt pro\\c.txt project\\b.txt sub\\1\\g.txt sub\\21\\h.txt"},
        {"... in another case, with a trailing separator", tree.Path(L"PROJ\\"),
         L"100\\f.txt 10\\e.txt 1\\d.txt pro\\c.txt project\\b.txt sub\\1\\g.txt sub\\21\\h.txt"},
        {"... in the long-path form", L"\\\\?\\" + tree.Path(L"proj"),
         L"100\\f.txt 10\\e.txt 1\\d.txt pro\\c.txt project\\b.txt sub\\1\\g.txt sub\\21\\h.txt"},
        {"a name wherever it stands", L"1",
         L"100\\f.txt 10\\e.txt pro\\c.txt proj\\a.txt project\\b.txt sub\\21\\h.txt"},
        {"names in a row", L"sub\\1",
         L"100\\f.txt 10\\e.txt 1\\d.txt pro\\c.txt proj\\a.txt project\\b.txt sub\\21\\h.txt"},
        {"the start of a name is none", tree.Path(L"pr"), all},
        {"nor is its end", L"roj", all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Params params = TreeParams(tree.Root() + L";-" + c.excluded, L"*.txt");
        params.text = L"needle";
        CRecordingListener listener;
        RunToEnd(listener, params);
        EXPECT_EQ(c.expected, listener.SortedPaths(tree.Root()));
    }
}

TEST(FinderPaths, SeveralFoldersInOrderAndMissingOnesSilent)
{
    CTestTree one, two;
    one.File(L"a.txt");
    two.File(L"b.txt");
    CRecordingListener listener;
    RunToEnd(listener, TreeParams(two.Root() + L";" + one.Root() + L"\\missing;" + one.Root()));
    // The missing folder is still announced as entered, which is why there are three entries and
    // the second tree's root stands at index 2. It yields neither a batch nor an error record, so
    // only two batches follow.
    ASSERT_EQ(3u, listener.entered.size());
    EXPECT_EQ(two.Root(), listener.entered[0]);
    EXPECT_EQ(one.Root(), listener.entered[2]);
    ASSERT_EQ(2u, listener.batches.size());
    EXPECT_EQ(L"b.txt", listener.batches[0]->front()->name);
    EXPECT_EQ(L"a.txt", listener.batches[1]->front()->name);
}

TEST(FinderPaths, TreeDeeperThanTheClassicLimitIsSearchedCompletely)
{
    CTestTree tree;
    std::wstring deep;
    // Sixteen names of 30 characters with 15 separators make 495 characters, well past MAX_PATH
    // (260). Each level repeats a different letter, from a to p.
    for (int level = 0; level < 16; ++level) deep += (deep.empty() ? L"" : L"\\") + std::wstring(30, L'a' + level);
    tree.File(deep + L"\\bottom.txt", "needle");
    tree.File(L"top.txt", "needle");
    ASSERT_GT(tree.Path(deep).size(), 400u);
    Params params = TreeParams(tree.Root(), L"*.txt");
    params.text = L"needle";
    CRecordingListener listener;
    RunToEnd(listener, params);
    EXPECT_EQ(deep + L"\\bottom.txt top.txt", listener.SortedPaths(tree.Root()));
    // The root and the 16 levels below it, so no level was skipped or visited twice.
    EXPECT_EQ(17u, listener.entered.size());
    // Records keep the ordinary path texts.
    for (const FileFindResult* record : listener.Records()) EXPECT_NE(0, record->folder.compare(0, 4, L"\\\\?\\"));
}

// Under Wine a path ends at the host's limit of 4,096 bytes: the folders
// below it cannot be listed, and their files would go unsearched without a
// word.
TEST(FinderPaths, FolderThatCannotBeListedIsAnErrorRecord)
{
    CTestTree tree;
    const std::wstring name(200, L'd');
    std::wstring deep, visible;
    constexpr int kLevels = 30;
    // Each name is the level's number followed by 200 letters, so no two levels share a name. The
    // first ten levels come to 2,019 characters and all thirty to 6,079, which puts the 4,096
    // limit somewhere below the visible part.
    for (int level = 0; level < kLevels; ++level) {
        deep += (level > 0 ? L"\\" : L"") + std::to_wstring(level) + name;
        if (level == 9) visible = deep;
    }
    if (!tree.HostFolders(deep, visible)) GTEST_SKIP() << "the host made no tree here";
    tree.File(visible + L"\\a.txt", "x");
    CRecordingListener listener;
    RunToEnd(listener, TreeParams(tree.Root(), L"*.txt"));
    // All 31 folders entered without an error record means this platform has no such limit, so
    // there is nothing to check here.
    if (listener.entered.size() == kLevels + 1 && listener.Paths(tree.Root(), FindResultKind::Error).empty())
        GTEST_SKIP() << "the platform lists every level of this tree";
    EXPECT_EQ(visible + L"\\a.txt", listener.SortedPaths(tree.Root(), FindResultKind::Found));
    std::vector<const FileFindResult*> errors;
    for (const FileFindResult* record : listener.Records())
        if (record->kind == FindResultKind::Error) errors.push_back(record);
    // Exactly one record: the walk cannot see below the folder that failed, so the deeper levels
    // do not add errors of their own.
    ASSERT_EQ(1u, errors.size());
    const FileFindResult& error = *errors.front();
    EXPECT_EQ(FindReason::ErrorListFolder, error.reason);
    EXPECT_NE(0, error.system_error);
    EXPECT_TRUE(error.is_folder);
    EXPECT_EQ(-1, error.size);
    // Its time, from its parent's listing: it is too deep to be asked itself.
    EXPECT_NE(0u, error.modified.dwLowDateTime | error.modified.dwHighDateTime);
    // The first folder that could not be listed, the last one announced, under its own name.
    const std::wstring unlisted = error.FullPath();
    EXPECT_EQ(listener.entered.back(), unlisted);
    // Adding the separator makes this a check on whole names: the failed folder has to be a real
    // level of the tree and not a path cut off in the middle of a name.
    EXPECT_EQ(0u, (tree.Root() + L"\\" + deep).find(unlisted + L"\\")) << testing::PrintToString(unlisted);
    EXPECT_GT(unlisted.size(), tree.Path(visible).size());
    EXPECT_EQ(1, listener.finished);
    EXPECT_FALSE(listener.cancelled);
}

// Windows can take names such as aux, con or nul for devices, even with an extension. Searching
// for text makes the finder read the contents, so a hit shows that the file itself was opened and
// not the device.
TEST(FinderPaths, FilesNamedAfterDevicesAreSearchedAsFiles)
{
    CTestTree tree;
    const wchar_t* names[] = {L"aux.c", L"con.h", L"nul.txt", L"com1.log", L"prn", L"lpt1.txt"};
    for (const wchar_t* name : names) tree.File(name, "the needle here");
    Params params = TreeParams(tree.Root());
    params.text = L"needle";
    CRecordingListener listener;
    RunToEnd(listener, params);
    EXPECT_EQ(L"aux.c com1.log con.h lpt1.txt nul.txt prn", listener.SortedPaths(tree.Root()));
}

TEST(FinderPaths, LinksToFoldersAreListedButNotEntered)
{
    CTestTree tree;
    tree.File(L"sub\\a.txt");
    if (!tree.FolderLink(L"sub\\up", L"..")) GTEST_SKIP() << "no folder link can be made here";
    CRecordingListener listener;
    RunToEnd(listener, TreeParams(tree.Root()));
    EXPECT_EQ(L"sub sub\\a.txt sub\\up", listener.SortedPaths(tree.Root()));
    EXPECT_EQ(2u, listener.entered.size());
}

// An ordinary folder's listing begins with the entries . and .., but a drive's root normally has
// neither. Code that drops the first result unseen would lose a real entry there, so the count is
// compared with a plain listing.
TEST(FinderPaths, DriveRootListsEveryEntryIncludingTheFirst)
{
    size_t expected = 0;
    WIN32_FIND_DATAW data = {};
    HANDLE find = ::FindFirstFileW(L"C:\\*", &data);
    ASSERT_NE(INVALID_HANDLE_VALUE, find);
    do {
        const std::wstring name = data.cFileName;
        if (name != L"." && name != L"..") ++expected;
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    Params params = TreeParams(L"C:\\", L"*");
    // Keeps the run to the one listing counted above, and off the rest of the drive.
    params.include_subfolders = false;
    CRecordingListener listener;
    RunToEnd(listener, params);
    EXPECT_EQ(expected, listener.Records().size());
    ASSERT_FALSE(listener.Records().empty());
    EXPECT_EQ(L"C:\\", listener.Records()[0]->folder);
    EXPECT_EQ(0u, listener.Records()[0]->FullPath().find(L"C:\\"));
    // The root's path already ends in a backslash, so joining a name to it must not add a second
    // one.
    EXPECT_EQ(std::wstring::npos, listener.Records()[0]->FullPath().find(L"\\\\"));
}

TEST(FinderPaths, ShortNameOfASingleFolderBecomesItsLongName)
{
    CTestTree tree;
    tree.File(L"a long folder name\\x.txt");
    wchar_t shortName[MAX_PATH] = {};
    const DWORD length = ::GetShortPathNameW(tree.Path(L"a long folder name").c_str(), shortName, MAX_PATH);
    // On a volume without short names the call succeeds and returns the long path unchanged, which
    // would prove nothing, so both that and a failure skip the test.
    if (length == 0 || std::wstring(shortName) == tree.Path(L"a long folder name"))
        GTEST_SKIP() << "no short names here";
    CRecordingListener listener;
    RunToEnd(listener, TreeParams(shortName));
    ASSERT_EQ(1u, listener.Records().size());
    EXPECT_EQ(L"a long folder name", listener.Records()[0]->folder.substr(listener.Records()[0]->folder.rfind(L'\\') + 1));
}

}  // namespace
