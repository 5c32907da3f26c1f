// Previews of a replacement, replacing in chosen files, undoing the last
// replacement and group references in the replacement.

#include "WalkTestSupport.h"

#include "engine/match/RegexpHandler.h"
#include "engine/journal/UndoJournal.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <map>

namespace {

using Params = TestSearch;

// Last access time is left out on purpose of comparison: reading a file, as StateOf does, can
// itself move it.
struct FileState {
    std::string bytes;
    DWORD attributes = 0;
    FILETIME created = {};
    FILETIME written = {};
};

bool operator==(const FILETIME& a, const FILETIME& b)
{
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

FileState StateOf(const std::wstring& path)
{
    FileState state;
    state.bytes = ReadTestFile(path);
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    // A missing file is recorded as a failure but does not stop the test; the state then keeps
    // zero attributes and times from the cleared structure.
    EXPECT_TRUE(::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) << "no file " << testing::PrintToString(path);
    state.attributes = data.dwFileAttributes;
    state.created = data.ftCreationTime;
    state.written = data.ftLastWriteTime;
    return state;
}

void ExpectSameState(const FileState& expected, const FileState& actual)
{
    EXPECT_EQ(expected.bytes, actual.bytes);
    EXPECT_EQ(expected.attributes, actual.attributes);
    // EXPECT_TRUE around the comparison rather than EXPECT_EQ, because the operator above sits in
    // the unnamed namespace, where argument-dependent lookup from inside gtest's templates would
    // not find it.
    EXPECT_TRUE(expected.created == actual.created);
    EXPECT_TRUE(expected.written == actual.written);
}

// A fixed time far from now, so that a time the platform sets itself shows.
void SetOldTimes(const std::wstring& path, unsigned day)
{
    // SystemTimeToFileTime reads these fields as UTC, so day 2 gives 2 March 2020, 10:00 UTC. The
    // fields left at zero are minutes and below, and the day of the week, which the conversion
    // ignores.
    SYSTEMTIME system = {};
    system.wYear = 2020;
    system.wMonth = 3;
    system.wDay = static_cast<WORD>(day);
    system.wHour = 10;
    FILETIME time = {};
    ASSERT_TRUE(::SystemTimeToFileTime(&system, &time));
    // FILE_WRITE_ATTRIBUTES is all SetFileTime needs, so the content is not opened for writing.
    HANDLE file = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    // A failed ASSERT in a helper returns from the helper only: the calling test goes on, with the
    // failure recorded.
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    ::SetFileTime(file, &time, &time, &time);
    ::CloseHandle(file);
}

// Lets a test look records up without relying on the order in which the walk found the files. The
// key is the bare name without its folder, so two files of the same name in different folders
// would overwrite each other; the fixture's names are all different. The map holds plain pointers
// and owns no record.
std::map<std::wstring, const FileFindResult*> ByName(const CRecordingListener& listener)
{
    std::map<std::wstring, const FileFindResult*> records;
    for (const FileFindResult* record : listener.Records()) records[record->name] = record;
    return records;
}

// Four files under "files", of which three hold the needle: three times in a.txt, once each in
// b.txt and sub\c.txt. The 3 that the tests expect for records, undone files and copies comes from
// here, so a new file with a match changes those numbers.
class ReplaceConfidence : public testing::Test {
protected:
    void SetUp() override
    {
        m_tree.File(L"files\\a.txt", "one needle\r\ntwo needle needle\r\n");
        m_tree.File(L"files\\b.txt", "needle in b\r\n");
        m_tree.File(L"files\\sub\\c.txt", "c has a needle\n");
        m_tree.File(L"files\\none.txt", "nothing\r\n");
        m_tree.Folder(L"storage");
        for (const wchar_t* name : {L"files\\a.txt", L"files\\b.txt", L"files\\sub\\c.txt", L"files\\none.txt"})
            SetOldTimes(m_tree.Path(name), 2);
        // The only file with special attributes, so a replacement or an undo that loses them shows
        // in the comparison of states.
        m_tree.AddAttributes(L"files\\b.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    }
    // Runs before m_tree is destroyed. The attributes are reset because Windows refuses to delete
    // a read-only file, and a test may leave b.txt as one.
    void TearDown() override
    {
        DiscardUndo(UndoFolder());
        ::SetFileAttributesW(m_tree.Path(L"files\\b.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    }

    // Derived from "storage", which lies beside the searched "files" folder, not within it.
    std::wstring UndoFolder() const { return UndoFolderIn(m_tree.Path(L"storage")); }
    Params ReplaceParams(const wchar_t* text = L"needle", const wchar_t* replacement = L"pin") const
    {
        Params params = TreeParams(m_tree.Path(L"files"), L"*.txt");
        params.text = text;
        params.replace_text = replacement;
        params.replace = true;
        // b.txt is read-only, and the tests count on its being replaced like the others.
        params.replace_read_only = ReadOnlyPolicy::Replace;
        return params;
    }
    // Works on a copy of the parameters, since it has to fill in the undo folder. The run mode
    // stays as the caller set it, so the same helper serves previews and real replacements.
    void Replace(CRecordingListener& listener, const Params& params)
    {
        CFinder finder(&listener);
        Params run = params;
        run.request.undo_folder = UndoFolder();
        RunToEnd(finder, run, true);
    }
    // Includes none.txt, which has no match, so that a run that writes to a file without need
    // shows too.
    std::map<std::wstring, FileState> States() const
    {
        std::map<std::wstring, FileState> states;
        for (const wchar_t* name : {L"files\\a.txt", L"files\\b.txt", L"files\\sub\\c.txt", L"files\\none.txt"})
            states[name] = StateOf(m_tree.Path(name));
        return states;
    }
    void ExpectStates(const std::map<std::wstring, FileState>& expected) const
    {
        for (const auto& [name, state] : expected) {
            SCOPED_TRACE(testing::Message() << "file " << testing::PrintToString(name));
            ExpectSameState(state, StateOf(m_tree.Path(name)));
        }
    }

    CTestTree m_tree;
};

// The preview has to run first, on the untouched files; the real run then gives the records it is
// measured against. With $0 standing for the whole match, each "needle" becomes "[needle]".
TEST_F(ReplaceConfidence, PreviewWritesNothingAndShowsExactlyWhatTheReplacementDoes)
{
    const auto before = States();
    Params params = ReplaceParams(L"ne+dle", L"[$0]");
    params.reg_exp = true;
    params.use_captures = true;
    Params preview = params;
    preview.request.mode = RunMode::Preview;
    CRecordingListener previewed;
    Replace(previewed, preview);
    ExpectStates(before);
    EXPECT_EQ(0u, CountTestFiles(m_tree.Path(L"files"), L"*.tmp"));
    EXPECT_FALSE(HasUndo(UndoFolder()));

    CRecordingListener replaced;
    Replace(replaced, params);
    const auto shown = ByName(previewed);
    const auto done = ByName(replaced);
    ASSERT_EQ(3u, done.size());
    ASSERT_EQ(done.size(), shown.size());
    for (const auto& [name, record] : done) {
        SCOPED_TRACE(testing::Message() << "file " << testing::PrintToString(name));
        const FileFindResult& preview_record = *shown.at(name);
        EXPECT_EQ(record->replace_count, preview_record.replace_count);
        // Fatal, because the loop below indexes both lists with the same number.
        ASSERT_EQ(record->matches.size(), preview_record.matches.size());
        for (size_t i = 0; i < record->matches.size(); ++i) {
            EXPECT_EQ(L"[needle]", preview_record.matches[i].new_text);
            EXPECT_EQ(record->matches[i].new_text, preview_record.matches[i].new_text);
            EXPECT_EQ(record->matches[i].line, preview_record.matches[i].line);
            EXPECT_EQ(record->matches[i].position, preview_record.matches[i].position);
            EXPECT_EQ(record->matches[i].text, preview_record.matches[i].text);
        }
    }
    EXPECT_EQ(3, done.at(L"a.txt")->replace_count);
    EXPECT_EQ("one [needle]\r\ntwo [needle] [needle]\r\n", m_tree.Read(L"files\\a.txt"));
}

TEST_F(ReplaceConfidence, ReplaceInChosenFilesTouchesNoOtherFile)
{
    const auto before = States();
    Params params = ReplaceParams();
    // Full paths. b.txt matches the search as well and is left out here, so only this list can
    // keep it unchanged.
    params.request.only_files = {m_tree.Path(L"files\\a.txt"), m_tree.Path(L"files\\sub\\c.txt")};
    CRecordingListener listener;
    Replace(listener, params);
    EXPECT_EQ(L"a.txt sub\\c.txt", listener.SortedPaths(m_tree.Path(L"files")));
    EXPECT_EQ("one pin\r\ntwo pin pin\r\n", m_tree.Read(L"files\\a.txt"));
    EXPECT_EQ("c has a pin\n", m_tree.Read(L"files\\sub\\c.txt"));
    ExpectSameState(before.at(L"files\\b.txt"), StateOf(m_tree.Path(L"files\\b.txt")));
    ExpectSameState(before.at(L"files\\none.txt"), StateOf(m_tree.Path(L"files\\none.txt")));
    EXPECT_FALSE(listener.cancelled);
}

// The second round, with backups, starts from the tree that the first round's undo put back, so
// the states are taken anew in each round.
TEST_F(ReplaceConfidence, UndoPutsBackEveryFileWithItsAttributesAndTimesAndIsIdempotent)
{
    for (bool backup : {false, true}) {
        SCOPED_TRACE(backup ? "with backups" : "without backups");
        const auto before = States();
        Params params = ReplaceParams();
        params.backup = backup;
        CRecordingListener listener;
        Replace(listener, params);
        ASSERT_EQ("one pin\r\ntwo pin pin\r\n", m_tree.Read(L"files\\a.txt"));
        // Without backups the undo folder holds one copy for each of the three changed files. With
        // them there is none, as the .bak files already hold the old content.
        EXPECT_EQ(backup ? 0u : 3u, CountTestFiles(UndoFolder(), L"*.copy"));

        const UndoOutcome undone = UndoLastReplace(UndoFolder());
        EXPECT_TRUE(undone.had_journal);
        EXPECT_TRUE(undone.finished);
        ASSERT_EQ(3u, undone.files->size());
        for (const auto& record : *undone.files) EXPECT_EQ(FindResultKind::Found, record->kind);
        ExpectStates(before);
        // The backups were the old content: back at their paths, not left beside.
        EXPECT_EQ(0u, CountTestFiles(m_tree.Path(L"files"), L"*.bak"));
        EXPECT_EQ(0u, CountTestFiles(UndoFolder(), L"*.copy"));

        // An undo uses up its journal, so a second call finds none and reports an empty list,
        // which is still there to be read.
        const UndoOutcome again = UndoLastReplace(UndoFolder());
        EXPECT_FALSE(again.had_journal);
        EXPECT_TRUE(again.files->empty());
        ExpectStates(before);
    }
}

TEST_F(ReplaceConfidence, UndoSkipsAFileChangedAfterTheReplacementAndSaysWhy)
{
    CRecordingListener listener;
    Replace(listener, ReplaceParams());
    WriteTestFile(m_tree.Path(L"files\\sub\\c.txt"), "the user's own change\n");
    const UndoOutcome undone = UndoLastReplace(UndoFolder());
    // A skipped file does not make the undo unfinished: it is reported with its reason and the
    // rest are put back.
    ASSERT_TRUE(undone.finished);
    size_t skipped = 0;
    for (const auto& record : *undone.files) {
        if (record->name != L"c.txt") {
            EXPECT_EQ(FindResultKind::Found, record->kind);
            continue;
        }
        ++skipped;
        EXPECT_EQ(FindResultKind::Skipped, record->kind);
        EXPECT_EQ(FindReason::SkippedChangedSinceReplace, record->reason);
    }
    // Guards against a list without c.txt, in which case the loop would have checked nothing about
    // it.
    EXPECT_EQ(1u, skipped);
    EXPECT_EQ("the user's own change\n", m_tree.Read(L"files\\sub\\c.txt"));
    EXPECT_EQ("needle in b\r\n", m_tree.Read(L"files\\b.txt"));
    // The copy for the skipped file goes as well, so a later undo cannot bring its old content
    // back.
    EXPECT_EQ(0u, CountTestFiles(UndoFolder(), L"*.copy"));
}

TEST_F(ReplaceConfidence, InterruptedUndoIsResumed)
{
    struct Cut {
        const char* name;
        UndoStep step;
        size_t at;   // the file number at which the undo stops
    };
    const Cut cuts[] = {
        {"before the second file", UndoStep::BeforeFile, 1},
        {"first file's content back, its metadata not yet", UndoStep::ContentBack, 0},
        {"last file's content back", UndoStep::ContentBack, 2},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.name);
        const auto before = States();
        CRecordingListener listener;
        Replace(listener, ReplaceParams());
        size_t files = 0;
        // Returning false stops the undo at that step. The count goes up before the test, so it is
        // one ahead of the zero-based "at": for BeforeFile with 1, the undo stops when the count
        // reaches 2, with one file done. ContentBack with 2 stops within the third file.
        const UndoOutcome first = UndoLastReplace(UndoFolder(), [&](UndoStep step, const std::wstring&) {
            if (step == UndoStep::BeforeFile) ++files;
            return !(step == cut.step && files == cut.at + 1);
        });
        EXPECT_FALSE(first.finished);
        EXPECT_TRUE(HasUndo(UndoFolder()));
        const UndoOutcome resumed = UndoLastReplace(UndoFolder());
        EXPECT_TRUE(resumed.finished);
        // The two calls together report each file once: if the first reported one, the resumed
        // undo reports the other two.
        EXPECT_EQ(3u - first.files->size(), resumed.files->size());
        for (const auto& record : *resumed.files) EXPECT_EQ(FindResultKind::Found, record->kind);
        ExpectStates(before);
        EXPECT_FALSE(HasUndo(UndoFolder()));
    }
}

TEST_F(ReplaceConfidence, JournalCopiesGoWhenDiscardedOrReplacedByANewerRun)
{
    CRecordingListener first;
    Replace(first, ReplaceParams());
    EXPECT_EQ(3u, CountTestFiles(UndoFolder(), L"*.copy"));
    CRecordingListener second;
    // The first run turned every "needle" into "pin", so the second has to search for "pin" to
    // change the same three files. Six copies would be left if the older ones stayed.
    Replace(second, ReplaceParams(L"pin", L"tack"));
    // The newer run's copies only: those of the older run went with its journal.
    EXPECT_EQ(3u, CountTestFiles(UndoFolder(), L"*.copy"));
    EXPECT_TRUE(DiscardUndo(UndoFolder()));
    EXPECT_EQ(0u, CountTestFiles(UndoFolder(), L"*.copy"));
    EXPECT_FALSE(HasUndo(UndoFolder()));
    EXPECT_FALSE(UndoLastReplace(UndoFolder()).had_journal);
    // Discarding gives up only the way back; the files keep the newer replacement.
    EXPECT_EQ("c has a tack\n", m_tree.Read(L"files\\sub\\c.txt"));
}

struct CaptureCase {
    const char* name;
    const wchar_t* pattern;
    const wchar_t* replacement;
    bool captures;
    const char* expected;
};

// The pattern and replacement of each case run on the same line, written afresh. In "$10" the
// pattern has one group, so the reference is read as $1, "u", followed by a plain 0, and "user"
// becomes "u0". With the option off, "user@" is replaced by the two characters "$1" themselves.
TEST_F(ReplaceConfidence, GroupReferencesInTheReplacement)
{
    const CaptureCase cases[] = {
        {"numbered groups", L"(\\w+)@(\\w+)", L"$2 at $1", true, "x host at user y\r\n"},
        {"a named group", L"(?<who>\\w+)@\\w+", L"<${who}>", true, "x <user> y\r\n"},
        {"a dollar sign", L"@", L"$$1", true, "x user$1host y\r\n"},
        {"$10 with one group is $1 then 0", L"(u)ser", L"$10", true, "x u0@host y\r\n"},
        {"a lone $ stays", L"@", L"$", true, "x user$host y\r\n"},
        {"option off: $1 is literal", L"(\\w+)@", L"$1", false, "x $1host y\r\n"},
    };
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_tree.File(L"cap\\t.txt", "x user@host y\r\n");
        // A folder of its own, so the fixture's files take no part.
        Params params = TreeParams(m_tree.Path(L"cap"), L"*.txt");
        params.text = c.pattern;
        params.replace_text = c.replacement;
        params.replace = true;
        params.reg_exp = true;
        params.case_sensitive = true;
        params.use_captures = c.captures;
        std::wstring missing;
        // The check accepts all of these, the lone $ and $$ included, as none refers to a group
        // its pattern lacks.
        EXPECT_TRUE(CRegexpHandler::CheckReplacement(c.pattern, true, c.replacement, missing));
        CRecordingListener listener;
        Replace(listener, params);
        EXPECT_EQ(c.expected, m_tree.Read(L"cap\\t.txt"));
    }
}

// The pattern has a single group, so $1 is valid and in "$1 and $3" it is $3 that gets named. The
// second half covers both ways in: compiling the search gives none, and a run started without that
// check still must not write.
TEST_F(ReplaceConfidence, MissingGroupIsRefusedByName)
{
    const struct {
        const wchar_t* replacement;
        const wchar_t* missing;
    } cases[] = {{L"$2", L"$2"},         {L"a${nope}b", L"${nope}"}, {L"$1 and $3", L"$3"},
                 // Neither the two digits nor the first name a group: named as written.
                 {L"x$99y", L"$99"},    {L"$20", L"$20"},          {L"${99}", L"${99}"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.replacement)));
        std::wstring missing;
        EXPECT_FALSE(CRegexpHandler::CheckReplacement(L"(\\w+)@", true, c.replacement, missing));
        EXPECT_EQ(c.missing, missing);
    }
    // A run that is given one anyway leaves the file as it was.
    m_tree.File(L"cap\\t.txt", "x user@host y\r\n");
    Params params = TreeParams(m_tree.Path(L"cap"), L"*.txt");
    params.text = L"(\\w+)@";
    params.replace_text = L"$2";
    params.replace = true;
    params.reg_exp = true;
    params.use_captures = true;
    EXPECT_EQ(nullptr, CompileSearch(params, RunRequest{RunMode::Replace}, SearchSettings{}).search);
    CRecordingListener listener;
    CFinder finder(&listener);
    // Unchecked takes the place of the compile step that has just refused these parameters.
    finder.Start(Unchecked(params, RunMode::Replace));
    finder.Wait();
    EXPECT_EQ("x user@host y\r\n", m_tree.Read(L"cap\\t.txt"));
    ASSERT_EQ(1u, listener.Records().size());
    // The file still gets its record, with -1 as the count rather than 0.
    EXPECT_EQ(-1, listener.Records()[0]->replace_count);
}

}  // namespace
