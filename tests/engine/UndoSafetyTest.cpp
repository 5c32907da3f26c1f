// What keeps an undo from losing the old content: the program's own folders
// are never searched, the old content comes back from another volume, a
// put-back that fails keeps what it needs for the next undo, a damaged
// journal is refused as it is, and a replace run that cannot keep its
// records replaces nothing more.

#include "WalkTestSupport.h"

#include "engine/walk/OwnFolders.h"
#include "engine/replace/ReplaceSteps.h"
#include "engine/journal/UndoJournal.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>

namespace {

using Params = TestSearch;

const char kOldA[] = "one needle\r\ntwo needle\r\n";
const char kOldB[] = "needle in b\r\n";
const char kOldC[] = "c has a needle\n";

FILETIME WrittenAt(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    EXPECT_TRUE(::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data));
    return data.ftLastWriteTime;
}

bool SameTime(const FILETIME& a, const FILETIME& b)
{
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

// The names in a folder, sorted, joined by "|".
std::wstring Names(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do
            if (std::wstring(found.cFileName) != L"." && std::wstring(found.cFileName) != L"..")
                names.push_back(found.cFileName);
        while (::FindNextFileW(find, &found));
        ::FindClose(find);
    }
    std::sort(names.begin(), names.end());
    std::wstring joined;
    for (const std::wstring& name : names) joined += (joined.empty() ? L"" : L"|") + name;
    return joined;
}

CFileHandle HoldWithoutSharing(const std::wstring& path)
{
    return CFileHandle(::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
}

// A folder on another file system than the test trees (the host's /dev/shm,
// a memory file system), so that no hard link and no rename reaches across;
// Usable() is false where the host has none.
class COtherVolumeFolder {
public:
    explicit COtherVolumeFolder(const CTestTree& beside)
    {
        static unsigned s_count = 0;
        m_root = L"Z:\\dev\\shm\\orvanta_other_" + std::to_wstring(::GetCurrentProcessId()) + L"_" +
                 std::to_wstring(s_count++);
        if (!::CreateDirectoryW(m_root.c_str(), nullptr)) return;
        const std::wstring probe = beside.Path(L"volume-probe");
        WriteTestFile(probe, "p");
        const std::wstring link = m_root + L"\\probe";
        const bool linked = ::CreateHardLinkW(link.c_str(), probe.c_str(), nullptr) != FALSE;
        m_usable = !linked && ::GetLastError() == ERROR_NOT_SAME_DEVICE;
        ::DeleteFileW(link.c_str());
        ::DeleteFileW(probe.c_str());
    }
    ~COtherVolumeFolder() { RemoveTestTree(m_root); }
    bool Usable() const { return m_usable; }
    std::wstring Path(const std::wstring& relative) const { return m_root + L"\\" + relative; }

private:
    std::wstring m_root;
    bool m_usable = false;
};

class CStepHook : public IReplaceStepObserver {
public:
    explicit CStepHook(std::function<void(ReplaceStep, const std::wstring&)> onStep) : m_onStep(std::move(onStep))
    {
        SetReplaceStepObserver(this);
    }
    ~CStepHook() override { SetReplaceStepObserver(nullptr); }
    void OnReplaceStep(ReplaceStep step, const std::wstring& path) override { m_onStep(step, path); }

private:
    std::function<void(ReplaceStep, const std::wstring&)> m_onStep;
};

class UndoSafety : public testing::Test {
protected:
    void SetUp() override
    {
        m_tree.File(L"files\\a.txt", kOldA);
        m_tree.File(L"files\\b.txt", kOldB);
        m_tree.File(L"files\\sub\\c.txt", kOldC);
        m_tree.Folder(L"storage");
        m_undoFolder = UndoFolderIn(m_tree.Path(L"storage"));
        m_journalFolder = m_tree.Path(L"storage\\Replace journal");
    }
    void TearDown() override { DiscardUndo(m_undoFolder); }

    Params ReplaceParams(const std::wstring& where, const wchar_t* replacement = L"pin") const
    {
        Params params = TreeParams(where, L"*.*");
        params.text = L"needle";
        params.replace_text = replacement;
        params.replace = true;
        params.replace_read_only = ReadOnlyPolicy::Replace;
        return params;
    }
    void Replace(CRecordingListener& listener, const Params& params,
                 const std::vector<std::wstring>& own = std::vector<std::wstring>())
    {
        CFinder finder(&listener);
        Params run = params;
        run.request.undo_folder = m_undoFolder;
        run.request.journal_folder = m_journalFolder;
        run.request.own_folders = own;
        RunToEnd(finder, run, true);
    }
    void ExpectOldContent() const
    {
        EXPECT_EQ(kOldA, m_tree.Read(L"files\\a.txt"));
        EXPECT_EQ(kOldB, m_tree.Read(L"files\\b.txt"));
        EXPECT_EQ(kOldC, m_tree.Read(L"files\\sub\\c.txt"));
    }
    void ExpectNewContent() const
    {
        EXPECT_EQ("one pin\r\ntwo pin\r\n", m_tree.Read(L"files\\a.txt"));
        EXPECT_EQ("pin in b\r\n", m_tree.Read(L"files\\b.txt"));
        EXPECT_EQ("c has a pin\n", m_tree.Read(L"files\\sub\\c.txt"));
    }
    std::wstring JournalFile() const { return m_undoFolder + L"\\last.undo"; }

    CTestTree m_tree;
    std::wstring m_undoFolder;
    std::wstring m_journalFolder;
};

struct OwnCase {
    const char* name;
    const wchar_t* path;
    bool own;
};

TEST(OwnFolders, ComparesWholeNamesWithoutCaseInAnyForm)
{
    COwnFolders folders;
    folders.Set({L"C:\\Users\\me\\Orvanta\\", L"", L"D:\\journal"});
    const OwnCase cases[] = {
        {"the folder itself", L"C:\\Users\\me\\Orvanta", true},
        {"with a trailing separator", L"C:\\Users\\me\\Orvanta\\", true},
        {"another letter case", L"c:\\users\\ME\\orvanta", true},
        {"a folder inside it", L"C:\\Users\\me\\Orvanta\\Undo", true},
        {"a file deep inside it", L"C:\\Users\\me\\Orvanta\\Undo\\1-0.copy", true},
        {"the long-path form", L"\\\\?\\C:\\Users\\me\\Orvanta\\Undo", true},
        {"forward slashes and dots", L"C:/Users/me/x/../Orvanta/settings.xml", true},
        {"the second folder", L"d:\\JOURNAL\\1.journal", true},
        {"a longer name that begins the same", L"C:\\Users\\me\\Orvanta2", false},
        {"a folder beside it", L"C:\\Users\\me\\Documents", false},
        {"the folder above it", L"C:\\Users\\me", false},
        {"another drive", L"E:\\Users\\me\\Orvanta", false},
    };
    for (const OwnCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.own, folders.Contains(c.path));
    }
    COwnFolders none;
    none.Set({L""});
    EXPECT_TRUE(none.Empty());
    EXPECT_FALSE(none.Contains(L"C:\\Users\\me\\Orvanta"));
}

// The storage folder inside the searched tree: a run that replaced in the
// undo folder's kept copies made the undo put back the new text.
TEST_F(UndoSafety, StorageFolderInsideTheSearchedTreeIsNeverSearchedOrReplaced)
{
    CTestTree tree;
    tree.File(L"files\\a.txt", kOldA);
    tree.File(L"files\\profile\\Orvanta\\settings.xml", "<settings needle='1'/>");
    const std::wstring storage = tree.Path(L"files\\profile\\Orvanta");
    m_undoFolder = UndoFolderIn(storage);
    m_journalFolder = storage + L"\\Replace journal";

    CRecordingListener listener;
    Replace(listener, ReplaceParams(tree.Path(L"files")), {storage});
    EXPECT_EQ(L"files\\a.txt", listener.SortedPaths(tree.Root()));
    EXPECT_EQ(L"", listener.SortedPaths(tree.Root(), FindResultKind::Error));
    EXPECT_EQ("<settings needle='1'/>", tree.Read(L"files\\profile\\Orvanta\\settings.xml"));
    EXPECT_EQ(1u, CountTestFiles(m_undoFolder, L"*.copy"));

    // A search of the storage folder itself, named in another letter case.
    Params find = TreeParams(tree.Path(L"FILES\\PROFILE\\orvanta"));
    find.text = L"needle";
    CRecordingListener searched;
    CFinder finder(&searched);
    find.request.own_folders = {storage};
    RunToEnd(finder, find);
    EXPECT_EQ(L"", searched.SortedPaths(tree.Root()));

    const UndoOutcome undone = UndoLastReplace(m_undoFolder);
    EXPECT_TRUE(undone.finished);
    ASSERT_EQ(1u, undone.files->size());
    EXPECT_EQ(FindResultKind::Found, undone.files->front()->kind);
    EXPECT_EQ(kOldA, tree.Read(L"files\\a.txt"));
}

// Files on one volume, the undo folder on another: every put-back failed
// with "Not same device", and then the copies and the journal were deleted.
TEST_F(UndoSafety, UndoFromAnotherVolumePutsBackByACheckedCopy)
{
    COtherVolumeFolder other(m_tree);
    if (!other.Usable()) GTEST_SKIP() << "no folder on another file system here";
    m_undoFolder = other.Path(L"Undo");
    const FILETIME before = WrittenAt(m_tree.Path(L"files\\a.txt"));
    CRecordingListener listener;
    Replace(listener, ReplaceParams(m_tree.Path(L"files")));
    ExpectNewContent();
    EXPECT_EQ(3u, CountTestFiles(m_undoFolder, L"*.copy"));

    // Cut short once its first file's content is back, as a process that ends.
    const UndoOutcome first = UndoLastReplace(m_undoFolder, [](UndoStep step, const std::wstring&) {
        return step != UndoStep::ContentBack;
    });
    EXPECT_FALSE(first.finished);
    EXPECT_TRUE(HasUndo(m_undoFolder));

    const UndoOutcome undone = UndoLastReplace(m_undoFolder);
    EXPECT_TRUE(undone.finished);
    ASSERT_EQ(3u, undone.files->size());
    for (const auto& record : *undone.files) EXPECT_EQ(FindResultKind::Found, record->kind) << record->name;
    ExpectOldContent();
    EXPECT_TRUE(SameTime(before, WrittenAt(m_tree.Path(L"files\\a.txt"))));
    EXPECT_EQ(0u, CountTestFiles(m_undoFolder, L"*.copy"));
    EXPECT_FALSE(HasUndo(m_undoFolder));
    // Nothing of the put-back is left beside the files.
    EXPECT_EQ(L"a.txt|b.txt|sub", Names(m_tree.Path(L"files")));
}

TEST_F(UndoSafety, PutBackThatFailsKeepsItsCopyAndTheJournalForTheNextUndo)
{
    CRecordingListener listener;
    Replace(listener, ReplaceParams(m_tree.Path(L"files")));
    ExpectNewContent();
    {
        CFileHandle held = HoldWithoutSharing(m_tree.Path(L"files\\b.txt"));
        ASSERT_TRUE(held.IsValid());
        const UndoOutcome first = UndoLastReplace(m_undoFolder);
        EXPECT_FALSE(first.finished);
        EXPECT_TRUE(first.failed_kept);
        size_t failed = 0;
        for (const auto& record : *first.files)
            if (record->kind == FindResultKind::Error) ++failed;
        EXPECT_EQ(1u, failed);
    }
    EXPECT_EQ("pin in b\r\n", m_tree.Read(L"files\\b.txt"));
    EXPECT_TRUE(HasUndo(m_undoFolder));
    EXPECT_EQ(1u, CountTestFiles(m_undoFolder, L"*.copy"));

    const UndoOutcome second = UndoLastReplace(m_undoFolder);
    EXPECT_TRUE(second.finished);
    ASSERT_EQ(1u, second.files->size());
    EXPECT_EQ(L"b.txt", second.files->front()->name);
    EXPECT_EQ(FindResultKind::Found, second.files->front()->kind);
    ExpectOldContent();
    EXPECT_FALSE(HasUndo(m_undoFolder));
}

struct DamageCase {
    const char* name;
    std::function<std::string(const std::string& journal)> damage;
};

// An empty, garbage or foreign journal was "put back: 0" and its copies
// were deleted; one cut in half put back half of the files, silently.
TEST_F(UndoSafety, DamagedOrForeignJournalIsRefusedAndNothingChanges)
{
    const DamageCase cases[] = {
        {"empty", [](const std::string&) { return std::string(); }},
        {"garbage", [](const std::string&) { return std::string("\x13\x37garbage\x00\xff", 12); }},
        {"a settings file", [](const std::string&) { return std::string("<settings version=\"1\"/>\r\n"); }},
        {"cut in half", [](const std::string& j) { return j.substr(0, j.size() / 2); }},
        {"its last record dropped",
         [](const std::string& j) {
             // Records end with a UTF-16 line feed; the journal's last one goes.
             const size_t end = j.rfind(std::string("\n\0", 2), j.size() - 3);
             return j.substr(0, end + 2);
         }},
        {"one byte changed",
         [](const std::string& j) {
             std::string changed = j;
             changed[changed.size() - 20] ^= 1;
             return changed;
         }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectOldContent();
        CRecordingListener listener;
        Replace(listener, ReplaceParams(m_tree.Path(L"files")));
        const std::string damaged = c.damage(ReadTestFile(JournalFile()));
        WriteTestFile(JournalFile(), damaged);

        const UndoOutcome undone = UndoLastReplace(m_undoFolder);
        EXPECT_TRUE(undone.had_journal);
        EXPECT_FALSE(undone.finished);
        EXPECT_EQ(UndoRefusal::Damaged, undone.refusal);
        EXPECT_EQ(JournalFile(), undone.journal);
        EXPECT_TRUE(undone.files->empty());
        ExpectNewContent();
        EXPECT_EQ(damaged, ReadTestFile(JournalFile()));
        EXPECT_EQ(3u, CountTestFiles(m_undoFolder, L"*.copy"));

        // The files back for the next row, by hand.
        DiscardUndo(m_undoFolder);
        m_tree.File(L"files\\a.txt", kOldA);
        m_tree.File(L"files\\b.txt", kOldB);
        m_tree.File(L"files\\sub\\c.txt", kOldC);
    }
}

// A journal written before the header existed holds its records alone; one
// that is whole is still undone.
TEST_F(UndoSafety, WholeJournalOfTheFormerFormatIsStillUndone)
{
    CRecordingListener listener;
    Replace(listener, ReplaceParams(m_tree.Path(L"files")));
    std::string journal = ReadTestFile(JournalFile());
    const size_t headerEnd = journal.find(std::string("\n\0", 2));
    ASSERT_NE(std::string::npos, headerEnd);
    WriteTestFile(JournalFile(), journal.substr(headerEnd + 2));
    const UndoOutcome undone = UndoLastReplace(m_undoFolder);
    EXPECT_TRUE(undone.finished);
    EXPECT_EQ(3u, undone.files->size());
    ExpectOldContent();
}

struct BlockedCase {
    const char* name;
    bool journal;   // the crash journal's folder, else the undo folder
    FindReason reason;
};

// A folder that cannot be written: the run went on without crash or undo
// protection, exit 0, no word.
TEST_F(UndoSafety, ReplaceRunWhoseRecordsCannotBeWrittenReplacesNothing)
{
    const BlockedCase cases[] = {
        {"crash journal folder", true, FindReason::ErrorJournal},
        {"undo folder", false, FindReason::ErrorUndoRecord},
    };
    for (const BlockedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A file where the folder would be.
        CTestTree blocked;
        blocked.File(L"taken", "not a folder");
        const std::wstring saved = c.journal ? m_journalFolder : m_undoFolder;
        (c.journal ? m_journalFolder : m_undoFolder) = blocked.Path(L"taken\\inside");
        CRecordingListener listener;
        Replace(listener, ReplaceParams(m_tree.Path(L"files")));
        (c.journal ? m_journalFolder : m_undoFolder) = saved;

        ExpectOldContent();
        EXPECT_EQ(L"", listener.SortedPaths(m_tree.Root()));
        const auto records = listener.Records();
        ASSERT_EQ(1u, records.size());
        EXPECT_EQ(FindResultKind::Error, records[0]->kind);
        EXPECT_EQ(c.reason, records[0]->reason);
        EXPECT_EQ(blocked.Path(L"taken\\inside"), records[0]->FullPath());
        EXPECT_FALSE(listener.cancelled);
        EXPECT_EQ(L"a.txt|b.txt|sub", Names(m_tree.Path(L"files")));
    }
}

// The old content of the second file cannot be kept (its copy to another
// volume is refused): it is not replaced, and neither is any file after it.
TEST_F(UndoSafety, UndoRecordThatFailsMidRunStopsAtThatFile)
{
    COtherVolumeFolder other(m_tree);
    if (!other.Usable()) GTEST_SKIP() << "no folder on another file system here";
    m_undoFolder = other.Path(L"Undo");
    CFileHandle held;
    CStepHook hook([&](ReplaceStep step, const std::wstring& path) {
        if (step == ReplaceStep::HoldReleased && path.find(L"b.txt") != std::wstring::npos)
            held = HoldWithoutSharing(path);
    });
    CRecordingListener listener;
    Replace(listener, ReplaceParams(m_tree.Path(L"files")));
    held.Reset();
    EXPECT_EQ(L"files\\a.txt", listener.SortedPaths(m_tree.Root()));
    EXPECT_EQ(L"files\\b.txt", listener.SortedPaths(m_tree.Root(), FindResultKind::Error));
    for (const FileFindResult* record : listener.Records()) {
        if (record->kind == FindResultKind::Error) {
            EXPECT_EQ(FindReason::ErrorUndoRecord, record->reason);
        }
    }
    EXPECT_FALSE(listener.cancelled);
    EXPECT_EQ(kOldB, m_tree.Read(L"files\\b.txt"));
    EXPECT_EQ(kOldC, m_tree.Read(L"files\\sub\\c.txt"));

    const UndoOutcome undone = UndoLastReplace(m_undoFolder);
    EXPECT_TRUE(undone.finished);
    ASSERT_EQ(1u, undone.files->size());
    ExpectOldContent();
}

}  // namespace
