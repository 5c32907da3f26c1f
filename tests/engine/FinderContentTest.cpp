/*
 * Runs content searches, replaces and one-file match builds over trees of small files, then
 * compares what a recording listener collected with the expected paths, reasons and counts. A test
 * fills its tree, sets up the search parameters, lets the run end and only then reads the
 * listener, because the finder reports while it works. The third argument of RunToEnd decides
 * whether files are rewritten, and the fourth supplies a handler configuration. Listeners add up
 * what they receive, so a fresh one is used wherever counts must start from zero.
 */
#include "WalkTestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>

namespace {

using Params = TestSearch;

// Builds a configuration whose skip list holds only jpg and whose single handler entry covers all
// extensions. With star at 0 no extension has a text handler, so SkipJpg(true, 0) makes the finder
// skip text files as well.
FileHandlerConfig SkipJpg(bool ignoreFiles = true, int star = 1)
{
    FileHandlerConfig config;
    config.ignore_files = ignoreFiles;
    config.skip_extensions = std::make_shared<const std::vector<std::wstring>>(std::vector<std::wstring>{L"jpg"});
    config.extension_handlers = {{L"*", star}};
    return config;
}

// Gives its tests one tree in which the files differ in letter case, extension, encoding mark or
// content, so that a changed option moves known names between the found and skipped lists.
class FinderContent : public testing::Test {
protected:
    void SetUp() override
    {
        m_tree.File(L"match.txt", "it has a needle in it\r\n");
        m_tree.File(L"upper.txt", "NEEDLE\n");
        m_tree.File(L"nomatch.txt", "nothing here\r\n");
        // The upper-case extension must still meet the lower-case jpg entry of the skip list.
        m_tree.File(L"photo.JPG", "needle");
        // The length is passed because the string constructor would otherwise stop at the NUL and
        // store just "no". With 7 the text after the NUL is in the file, where the NUL case looks
        // for it.
        m_tree.File(L"binary.dat", std::string("no\0text", 7));
        m_tree.File(L"x.bak", "needle");
        m_tree.File(L"y.BAK", "needle");
        // Starts with a UTF-8 byte order mark, which must not count as text: the case anchored at
        // a line start expects a match here.
        m_tree.File(L"sub\\deep.txt", "\xEF\xBB\xBFneedle");
    }

    CTestTree m_tree;
};

TEST_F(FinderContent, VerdictsOfTheContentTest)
{
    // One search over the fixture's tree. Both lists hold relative paths in sorted order, parted
    // by spaces; a file that was tested without a match, such as nomatch.txt, belongs to neither.
    struct Case {
        const char* name;
        std::function<void(Params&)> adjust;
        FileHandlerConfig config;
        const wchar_t* found;
        const wchar_t* skipped;
    };
    // Some absences matter as much as the names. With replace and backup set, x.bak and y.BAK are
    // in neither list, so they are passed over without a record. The byte search is exact about
    // case and loses upper.txt, while the regular expression, typed in capitals, still finds
    // lower-case text because case sensitivity is off. The anchored one loses match.txt, where the
    // word stands in mid-line.
    const Case cases[] = {
        {"case-insensitive", [](Params&) {}, SkipJpg(),
         L"match.txt sub\\deep.txt upper.txt x.bak y.BAK", L"binary.dat photo.JPG"},
        {"case-sensitive", [](Params& p) { p.case_sensitive = true; }, SkipJpg(),
         L"match.txt sub\\deep.txt x.bak y.BAK", L"binary.dat photo.JPG"},
        {"skip list not in force", [](Params&) {}, SkipJpg(false),
         L"match.txt photo.JPG sub\\deep.txt upper.txt x.bak y.BAK", L"binary.dat"},
        {"no text handler for any extension", [](Params&) {}, SkipJpg(true, 0), L"",
         L"binary.dat match.txt nomatch.txt photo.JPG sub\\deep.txt upper.txt x.bak y.BAK"},
        {"NUL characters searched", [](Params& p) { p.settings.null_as_binary = false; p.text = L"TEXT"; }, SkipJpg(),
         L"binary.dat", L"photo.JPG"},
        {"backups left alone when replacing with backups", [](Params& p) { p.replace = true; p.backup = true; },
         SkipJpg(), L"match.txt sub\\deep.txt upper.txt", L"binary.dat photo.JPG"},
        {"whole words", [](Params& p) { p.text = L"has"; p.whole_words = true; }, SkipJpg(), L"match.txt",
         L"binary.dat photo.JPG"},
        {"regular expression, case as typed", [](Params& p) { p.reg_exp = true; p.text = L"N\\w+LE\\b"; }, SkipJpg(),
         L"match.txt sub\\deep.txt upper.txt x.bak y.BAK", L"binary.dat photo.JPG"},
        {"regular expression anchored at a line start", [](Params& p) { p.reg_exp = true; p.text = L"^needle"; },
         SkipJpg(), L"sub\\deep.txt upper.txt x.bak y.BAK", L"binary.dat photo.JPG"},
        {"hexadecimal bytes", [](Params& p) { p.binary = true; p.text = L"6E6565"; },
         SkipJpg(), L"match.txt sub\\deep.txt x.bak y.BAK", L"binary.dat photo.JPG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Params params = TreeParams(m_tree.Root());
        // Set before adjust runs, so that a case can put its own text in place of this default.
        params.text = L"needle";
        c.adjust(params);
        CRecordingListener listener;
        // With false here nothing is rewritten, even in the case that sets params.replace; the
        // zero replace counts below depend on that. The configuration is passed by address and has
        // to stay alive until the run has ended.
        RunToEnd(listener, params, false, &c.config);
        EXPECT_EQ(std::wstring(c.found), listener.SortedPaths(m_tree.Root()));
        EXPECT_EQ(std::wstring(c.skipped), listener.SortedPaths(m_tree.Root(), FindResultKind::Skipped));
        EXPECT_EQ(L"", listener.SortedPaths(m_tree.Root(), FindResultKind::Error));
        for (const FileFindResult* record : listener.Records()) {
            EXPECT_FALSE(record->is_folder);
            EXPECT_EQ(0, record->replace_count);
            // A search over a tree reports that a file matches but does not list where; the match
            // lists come from RunMode::Matches or from a replace.
            EXPECT_TRUE(record->matches.empty());
            // binary.dat is exempt because its NUL, not its extension, gets it skipped in most of
            // these cases.
            if (record->kind == FindResultKind::Skipped && record->name != L"binary.dat") {
                EXPECT_EQ(FindReason::SkippedExtension, record->reason);
            }
        }
    }
}

TEST_F(FinderContent, UnreadableFileIsAnError)
{
    const std::wstring locked = m_tree.Path(L"match.txt");
    // A share mode of 0 refuses further opens while this handle exists, so the finder's own open
    // fails. The handle must therefore be closed only after the run.
    HANDLE file = ::CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    // The mask limits the walk to the locked file, which makes exactly one record the right
    // result.
    Params params = TreeParams(m_tree.Root(), L"match.txt");
    params.text = L"needle";
    CRecordingListener listener;
    RunToEnd(listener, params);
    ::CloseHandle(file);
    const auto records = listener.Records();
    // Stops the test here if the count is wrong, since the next lines index the first record.
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(FindResultKind::Error, records[0]->kind);
    EXPECT_EQ(FindReason::ErrorOpen, records[0]->reason);
}

TEST_F(FinderContent, MatchBuildOfOneFile)
{
    // Mixes CR LF with a lone LF to check that both count as line ends. In the context of the
    // first match, "one" takes 3 characters, CR LF 2 and "two " 4, so the range starts at 9 and is
    // 6 long.
    m_tree.File(L"lines.txt", "one\r\ntwo needle\r\nthree\nneedle four\r\n");
    Params params;
    // In this mode the path names the file itself, not the root of a walk.
    params.path = m_tree.Path(L"lines.txt");
    params.text = L"needle";
    params.request.mode = RunMode::Matches;
    CRecordingListener listener;
    RunToEnd(listener, params);
    EXPECT_EQ(1, listener.matches_built);
    // A match build is announced by its own call and does not also send the finished call of a
    // search.
    EXPECT_EQ(0, listener.finished);
    EXPECT_EQ(params.path, listener.matches_path);
    ASSERT_EQ(2u, listener.matches.size());
    EXPECT_EQ(2, listener.matches[0].line);
    EXPECT_EQ(4, listener.matches[1].line);
    // The context starts after the previous line's start: "one", CR LF, "two ".
    EXPECT_EQ(std::make_pair(9, 6), listener.matches[0].ranges.at(0));

    // A cap stops at the first; a file without a text handler gives an empty list.
    params.request.max_matches = 1;
    CRecordingListener capped;
    RunToEnd(capped, params);
    EXPECT_EQ(1u, capped.matches.size());
    const FileHandlerConfig none = SkipJpg(true, 0);
    CRecordingListener unhandled;
    RunToEnd(unhandled, params, false, &none);
    // The build is still reported once, with an empty list and no reason: having no text handler
    // does not count as an incomplete list.
    EXPECT_EQ(1, unhandled.matches_built);
    EXPECT_TRUE(unhandled.matches.empty());
    EXPECT_EQ(FindReason::None, unhandled.matches_incomplete);
}

// AUX is a reserved device name in Win32, and on many Windows versions an extension does not
// change that. An open by the plain path could reach the device, so finding the needle shows that
// the real file was read.
TEST_F(FinderContent, MatchBuildOfAFileNamedAfterADevice)
{
    m_tree.File(L"aux.c", "needle\r\n");
    Params params;
    params.path = m_tree.Path(L"aux.c");
    params.text = L"needle";
    params.request.mode = RunMode::Matches;
    CRecordingListener listener;
    RunToEnd(listener, params);
    ASSERT_EQ(1u, listener.matches.size());
    EXPECT_EQ(1, listener.matches[0].line);
}

// Whether a match list is all of the file's matches: a cap is the page's
// own choice, an error that ended the build early is not.
TEST_F(FinderContent, MatchBuildSaysWhenItsListIsIncomplete)
{
    // Two needles in the first read block; beyond it, lines of a's on which
    // (a+)+\d backtracks past the engine's limit.
    std::string hard = "needle one\r\nneedle two\r\n";
    while (hard.size() < 1100000) hard += std::string(98, 'b') + "\r\n";
    // No digit follows the a's, so the pattern can try each way of splitting a run of 30 between
    // its nested repeats, about 2^29 from the first position alone. The b lines before them fit
    // neither alternative; they bring the text from 24 bytes to 1,100,024 and keep the costly part
    // away from the two needles.
    for (int i = 0; i < 200; ++i) hard += std::string(30, 'a') + "\r\n";
    m_tree.File(L"hard.txt", hard);
    struct Case {
        const char* name;
        const wchar_t* file;
        const wchar_t* text;
        // Zero means no limit: the first case expects both needles with it.
        uint32_t cap;
        bool locked;
        // FindReason::None also covers a capped list and an empty one; only an early end through
        // an error gives another value.
        FindReason incomplete;
        size_t found;
    };
    const Case cases[] = {
        {"every match", L"hard.txt", L"needle", 0, false, FindReason::None, 2},
        {"capped by the caller", L"hard.txt", L"needle", 1, false, FindReason::None, 1},
        {"no match at all", L"nomatch.txt", L"needle", 0, false, FindReason::None, 0},
        // The list keeps what was found before the engine gave up.
        {"a regular expression that gave up", L"hard.txt", L"needle|(a+)+\\d", 0, false,
         FindReason::ErrorRegexTooComplex, 2},
        {"a file that cannot be opened", L"match.txt", L"needle", 0, true, FindReason::ErrorOpen, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Params params;
        params.path = m_tree.Path(c.file);
        params.text = c.text;
        // The bar in the text doubles as the switch for regular expressions, so a plain-text case
        // here must not contain one.
        params.reg_exp = std::wstring(c.text).find(L'|') != std::wstring::npos;
        params.request.mode = RunMode::Matches;
        params.request.max_matches = c.cap;
        // Declared inside the loop so that the lock lasts through this case's run and does not
        // reach into the next case.
        CFileHandle lock;
        if (c.locked) {
            lock.Reset(::CreateFileW(params.path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
            ASSERT_TRUE(lock.IsValid());
        }
        CRecordingListener listener;
        RunToEnd(listener, params);
        // Even a file that could not be opened gives one report, so a waiting owner gets an
        // answer.
        EXPECT_EQ(1, listener.matches_built);
        EXPECT_EQ(c.incomplete, listener.matches_incomplete);
        EXPECT_EQ(c.found, listener.matches.size());
    }
}

// The owner of a preview finder may give it the next file as soon as a
// build says it is idle, from its own thread, while the build still ends:
// the build reports the file it was started on, and the next run takes the
// parameters given meanwhile.
TEST_F(FinderContent, MatchBuildReportsItsOwnFileWhenTheNextComesAsItEnds)
{
    const std::wstring files[] = {m_tree.Path(L"match.txt"), m_tree.Path(L"sub\\deep.txt")};
    // Both events reset themselves when a wait succeeds, so one signal lets exactly one wait
    // through and the same pair serves all 40 runs. They are declared before the finder and thus
    // destroyed after it, which keeps them valid for the seam.
    CKernelHandle idle(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
    CKernelHandle changed(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
    CRecordingListener listener;
    CFinder finder(&listener);
    // Holds the finder at the point where it has become idle but its run has not ended. The time
    // limit keeps a failed test from hanging here.
    finder.SetIdleSeam([&] {
        ::SetEvent(idle.Get());
        ::WaitForSingleObject(changed.Get(), 30000);
    });
    Params params;
    params.text = L"needle";
    params.request.mode = RunMode::Matches;
    params.path = files[0];
    std::shared_ptr<const CompiledSearch> next = Compiled(params);
    for (int run = 0; run < 40; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        finder.Start(next);
        ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(idle.Get(), 30000));
        // The finder already says it is idle although its run is still held in the seam; this is
        // the window the test is about.
        EXPECT_EQ(CFinder::State::Idle, finder.GetState());
        // Picks the other file while the current build is held. In run 0 this sets sub\deep.txt,
        // yet the report checked after the wait must still name match.txt.
        params.path = files[(run + 1) % 2];
        // Replaces the test's own reference to the search that is still ending, so the build
        // cannot rely on this variable to keep its parameters.
        next = Compiled(params);
        ::SetEvent(changed.Get());
        finder.Wait();
        EXPECT_EQ(files[run % 2], listener.matches_path);
        EXPECT_EQ(1u, listener.matches.size());
    }
    EXPECT_EQ(40, listener.matches_built);
}

// Starts from an empty tree, since a replace changes the files and the tests need different
// contents.
class FinderReplace : public testing::Test {
protected:
    // Describes the replacement, but the run rewrites files only when RunToEnd is also given true.
    Params ReplaceParams(const std::wstring& masks = L"*.txt") const
    {
        Params params = TreeParams(m_tree.Root(), masks);
        params.text = L"needle";
        params.replace_text = L"pin";
        params.replace = true;
        return params;
    }

    CTestTree m_tree;
};

TEST_F(FinderReplace, FoundFilesAreReplacedAndCounted)
{
    m_tree.File(L"two.txt", "needle and needle\r\n");
    m_tree.File(L"sub\\one.txt", "a needle\r\n");
    m_tree.File(L"none.txt", "nothing\r\n");
    // This path is 254 characters long below the root, so with the root in front it passes the
    // classic MAX_PATH limit of 260. Its file name is a reserved device name too, so both the read
    // and the write have to cope with such paths.
    m_tree.File(L"deep\\" + std::wstring(120, L'd') + L"\\" + std::wstring(120, L'e') + L"\\aux.txt", "needle");
    CRecordingListener listener;
    RunToEnd(listener, ReplaceParams(), true);
    std::map<std::wstring, int> counts;
    for (const FileFindResult* record : listener.Records()) {
        // Keyed by the bare name, which works because no two files here share one. none.txt must
        // not appear in the map: a file without a match gets no record.
        counts[record->name] = record->replace_count;
        EXPECT_EQ(static_cast<size_t>(record->replace_count), record->matches.size());
    }
    EXPECT_EQ((std::map<std::wstring, int>{{L"two.txt", 2}, {L"one.txt", 1}, {L"aux.txt", 1}}), counts);
    EXPECT_EQ("pin and pin\r\n", m_tree.Read(L"two.txt"));
    EXPECT_EQ("a pin\r\n", m_tree.Read(L"sub\\one.txt"));
    EXPECT_EQ("nothing\r\n", m_tree.Read(L"none.txt"));
    EXPECT_EQ("pin", m_tree.Read(L"deep\\" + std::wstring(120, L'd') + L"\\" + std::wstring(120, L'e') + L"\\aux.txt"));
}

TEST_F(FinderReplace, RegularExpressionReplacesEveryMatchLiterally)
{
    m_tree.File(L"a.txt", "x1 y22 z333\r\n");
    Params params = ReplaceParams();
    params.reg_exp = true;
    // The repeat is greedy, so 1, 22 and 333 are three matches and not six. The replacement looks
    // like a group reference but has to arrive in the file as typed.
    params.text = L"\\d+";
    params.replace_text = L"$1";
    CRecordingListener listener;
    RunToEnd(listener, params, true);
    ASSERT_EQ(1u, listener.Records().size());
    EXPECT_EQ(3, listener.Records()[0]->replace_count);
    EXPECT_EQ("x$1 y$1 z$1\r\n", m_tree.Read(L"a.txt"));
}

TEST_F(FinderReplace, BackupsMadeByTheRunAreNotSearchedAgain)
{
    m_tree.File(L"a.txt", "needle\r\n");
    // The mask takes in every name, so a.txt.bak would qualify if the walk came upon it after the
    // backup was made.
    Params params = ReplaceParams(L"*");
    params.backup = true;
    CRecordingListener listener;
    RunToEnd(listener, params, true);
    EXPECT_EQ(L"a.txt", listener.SortedPaths(m_tree.Root()));
    EXPECT_EQ("pin\r\n", m_tree.Read(L"a.txt"));
    EXPECT_EQ("needle\r\n", m_tree.Read(L"a.txt.bak"));
}

TEST_F(FinderReplace, ReadOnlyAnswers)
{
    using Policy = ReadOnlyPolicy;
    struct Case {
        const char* name;
        ReadOnlyPolicy setting;
        // Given out in the order of the questions; the cases whose policy decides alone leave it
        // empty.
        std::vector<int> answers;   // per question
        size_t questions;
        const wchar_t* found;
        const wchar_t* skipped;   // each a Skipped record with its own reason
    };
    const Case cases[] = {
        {"yes to all asks once", Policy::Ask, {CFinder::READ_ONLY_REPLACE_ALL}, 1, L"r0.txt r1.txt r2.txt w.txt", L""},
        {"no to all asks once", Policy::Ask, {CFinder::READ_ONLY_SKIP_ALL}, 1, L"w.txt", L"r0.txt r1.txt r2.txt"},
        {"replace without asking", Policy::Replace, {}, 0, L"r0.txt r1.txt r2.txt w.txt", L""},
        {"skip without asking", Policy::Skip, {}, 0, L"w.txt", L"r0.txt r1.txt r2.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own tree, because a replacing run leaves changed contents behind.
        CTestTree tree;
        for (int i = 0; i < 3; ++i) {
            tree.File(L"r" + std::to_wstring(i) + L".txt", "needle");
            tree.AddAttributes(L"r" + std::to_wstring(i) + L".txt", FILE_ATTRIBUTE_READONLY);
        }
        tree.File(L"w.txt", "needle");
        Params params = TreeParams(tree.Root(), L"*.txt");
        params.text = L"needle";
        params.replace_text = L"pin";
        params.replace_read_only = c.setting;
        CRecordingListener listener;
        // A question beyond the list gets 0 to keep the index in range; the count of questions
        // checked below exposes it.
        listener.answer = [&](size_t index, HANDLE) { return index < c.answers.size() ? c.answers[index] : 0; };
        RunToEnd(listener, params, true);
        EXPECT_EQ(c.questions, listener.questions.size());
        EXPECT_EQ(std::wstring(c.found), listener.SortedPaths(tree.Root()));
        EXPECT_EQ(std::wstring(c.skipped), listener.SortedPaths(tree.Root(), FindResultKind::Skipped));
        for (const FileFindResult* record : listener.Records()) {
            if (record->kind != FindResultKind::Skipped) continue;
            EXPECT_EQ(FindReason::SkippedReadOnly, record->reason);
        }
        // The three read-only files share one fate in each case, so r0 in the found list tells
        // what r1 must contain.
        const bool replaced = std::wstring(c.found).find(L"r0") != std::wstring::npos;
        EXPECT_EQ(replaced ? "pin" : "needle", tree.Read(L"r1.txt"));
        const DWORD attributes = ::GetFileAttributesW(tree.Path(L"r1.txt").c_str());
        // The attribute has to be there whether the file was skipped or rewritten, so a replace
        // must not leave it cleared.
        EXPECT_TRUE(attributes & FILE_ATTRIBUTE_READONLY);
    }
}

TEST_F(FinderReplace, EachReadOnlyFileAskedWhenAnsweredOneByOne)
{
    for (int i = 0; i < 3; ++i) {
        m_tree.File(L"r" + std::to_wstring(i) + L".txt", "needle");
        m_tree.AddAttributes(L"r" + std::to_wstring(i) + L".txt", FILE_ATTRIBUTE_READONLY);
    }
    CRecordingListener listener;
    // One answer per question: the first file is left alone, and the other two answers are both
    // expected to end in a replacement.
    const int answers[] = {CFinder::READ_ONLY_SKIP_THIS, CFinder::READ_ONLY_REPLACE_THIS, 7};
    listener.answer = [&](size_t index, HANDLE) { return answers[index % 3]; };
    RunToEnd(listener, ReplaceParams(), true);
    ASSERT_EQ(3u, listener.questions.size());
    // The first file asked about was skipped (a Skipped record), the others replaced.
    for (size_t i = 0; i < 3; ++i) {
        // Takes the name from the question instead of assuming r0, r1, r2, so the test does not
        // depend on the order of the walk. The extra 1 drops the separator after the root.
        const std::wstring name = listener.questions[i].substr(m_tree.Root().size() + 1);
        SCOPED_TRACE(testing::PrintToString(name));
        EXPECT_EQ(i == 0 ? "needle" : "pin", m_tree.Read(name));
    }
    ASSERT_EQ(3u, listener.Records().size());
    size_t skipped = 0;
    for (const FileFindResult* record : listener.Records()) {
        if (record->kind != FindResultKind::Skipped) continue;
        ++skipped;
        EXPECT_EQ(FindReason::SkippedReadOnly, record->reason);
        EXPECT_EQ(listener.questions[0], record->FullPath());
    }
    EXPECT_EQ(1u, skipped);
}

TEST(FinderTogether, TwoFindersRunAtOnce)
{
    CTestTree one, two;
    for (int i = 0; i < 40; ++i) {
        one.File(L"d" + std::to_wstring(i % 4) + L"\\f" + std::to_wstring(i) + L".txt", "needle one");
        // Only odd numbers get the needle, which makes 20 of the 40 files in this tree.
        two.File(L"f" + std::to_wstring(i) + L".txt", i % 2 ? "needle two" : "none");
    }
    CRecordingListener firstListener, secondListener;
    CFinder first(&firstListener), second(&secondListener);
    Params params = TreeParams(one.Root(), L"*.txt");
    params.text = L"needle";
    // Compiled before params.path moves to the second tree, so the two searches keep separate
    // roots.
    const auto firstSearch = Compiled(params);
    params.path = two.Root();
    // Both are started before either is waited for; otherwise the runs could not overlap.
    first.Start(firstSearch);
    second.Start(Compiled(params));
    first.Wait();
    second.Wait();
    EXPECT_EQ(40u, firstListener.Paths(one.Root()).size());
    EXPECT_EQ(20u, secondListener.Paths(two.Root()).size());
    EXPECT_EQ(1, firstListener.finished);
    EXPECT_EQ(1, secondListener.finished);
    EXPECT_EQ(CFinder::State::Idle, first.GetState());
    // A finder runs again with new parameters.
    CRecordingListener again;
    CFinder third(&again);
    params.text = L"two";
    RunToEnd(third, params);
    RunToEnd(third, params);
    EXPECT_EQ(2, again.finished);
    // The listener keeps the records of both runs: 20 files contain "two", found twice.
    EXPECT_EQ(40u, again.Paths(two.Root()).size());
}

}  // namespace
