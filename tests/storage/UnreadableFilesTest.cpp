// A storage file that is there but cannot be read is never lost to the
// defaults written later: it is set aside under a name that says so, before
// a new file takes its place.

#include "base/UniqueHandle.h"
#include "storage/PagesFile.h"
#include "storage/ResultsFile.h"
#include "storage/Settings.h"
#include "storage/StorageFile.h"
#include "storage/UnreadableFiles.h"
#include "storage/XmlDocument.h"

#include "TestTree.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

namespace {

// One storage file with the calls that load and save it. The file is relative to the storage
// folder, and root is the element a valid file must hold. The result of a load is dropped: the
// tests look at the notes and the files instead.
struct StoredKind {
    const wchar_t* file;
    const char* root;
    std::function<void(Settings&)> load;
    std::function<bool(Settings&)> save;
};

const StoredKind kKinds[] = {
    {L"settings.xml", "settings", [](Settings& s) { s.LoadSettings(); }, [](Settings& s) { return s.SaveSettings(); }},
    {L"history.xml", "history", [](Settings& s) { s.LoadHistory(); }, [](Settings& s) { return s.SaveHistory(); }},
    {L"tabs.xml", "params",
     [](Settings& s) {
         std::vector<PageData> pages;
         LoadPages(s.storage_folder, pages);
     },
     [](Settings& s) {
         PageData page;
         page.tab_id = 1;
         return SavePages(s.storage_folder, {page});
     }},
    {L"search_results\\1.xml", "results",
     [](Settings& s) {
         // The id 1 passed to the load and the save has to agree with the 1.xml in this entry's
         // path.
         FileFindResults results;
         LoadResults(s.storage_folder, 1, results);
     },
     [](Settings& s) { return SaveResults(s.storage_folder, 1, FileFindResults()); }},
};

int64_t FileSize(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return -1;
    // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
    // High 1 and low 0 give 4294967296.
    return (int64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// A file past the size cap, without writing its bytes.
void WriteOversizedFile(const std::wstring& path)
{
    CFileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(file.IsValid());
    LARGE_INTEGER end = {};
    end.QuadPart = static_cast<LONGLONG>(kMaxStorageFileBytes) + 1;
    // Moving the position past the end does not change the size; SetEndOfFile then extends the
    // file to that position.
    ASSERT_TRUE(::SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN));
    ASSERT_TRUE(::SetEndOfFile(file.Get()));
}

// The file stays locked for as long as the returned handle lives, so a caller has to keep it in a
// variable.
CFileHandle LockFile(const std::wstring& path)
{
    return CFileHandle(::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
}

bool HoldsRoot(const std::wstring& path, const char* root)
{
    CXmlDocument doc;
    return doc.LoadFromFile(path) && doc.FirstChildElement(root) != nullptr;
}

// Gives each test a fresh storage folder. The notes outlive a Settings object, so those left by an
// earlier test are taken and dropped before the body runs.
class UnreadableFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_settings.PrepareStorageFolderIn(m_temp.Path(L"")));
        TakeUnreadableFileNotes();   // notes of earlier tests, in their own folders
    }

    std::wstring PathOf(const StoredKind& kind) const { return m_settings.storage_folder + kind.file; }

    CTestTree m_temp;
    Settings m_settings;
};

const std::string kUsersBytes = "<mine>what the user had</mine>";

// Runs each kind of file through each form of damage, 4 by 4, in the same folder. A round loads
// the damaged file, checks that loading alone changes nothing on disk, then saves twice: the first
// save must move the file aside, the second must not. The name for set-aside files is freed in
// each round, so number 1 is the one expected.
TEST_F(UnreadableFilesTest, UnreadableFileIsSetAsideBeforeANewOneIsWritten)
{
    enum class Form { LockedAtStart, Oversized, NotWellFormed, OtherRoot };
    struct Case { const char* name; Form form; };
    const Case cases[] = {
        {"locked by another program while read", Form::LockedAtStart},
        {"larger than the size cap", Form::Oversized},
        {"not well-formed", Form::NotWellFormed},
        {"another root", Form::OtherRoot},
    };
    for (const StoredKind& kind : kKinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << kind.root << ", " << c.name);
            const std::wstring path = PathOf(kind);
            const std::wstring aside = UnreadableName(path, 1);
            ::DeleteFileW(aside.c_str());
            // The locked case gets a valid document, such as <settings version="1"/>, so that the
            // lock alone is what makes it unreadable. The oversized case does not use these bytes.
            std::string bytes = c.form == Form::NotWellFormed ? "<" + std::string(kind.root) + "><unclosed"
                              : c.form == Form::OtherRoot     ? kUsersBytes
                                                              : "<" + std::string(kind.root) + " version=\"1\"/>";
            if (c.form == Form::Oversized)
                WriteOversizedFile(path);
            else
                WriteTestFile(path, bytes);
            {
                CFileHandle lock;
                // The lock covers the load and is gone before the save, which can then move the
                // file.
                if (c.form == Form::LockedAtStart) lock = LockFile(path);
                kind.load(m_settings);
            }
            // Exactly one path is expected in each round, which holds because taking the notes
            // also empties the list.
            EXPECT_EQ(std::vector<std::wstring>{path}, TakeUnreadableFileNotes());
            EXPECT_TRUE(TestFileExists(path));   // untouched until something is written
            EXPECT_FALSE(TestFileExists(aside));

            ASSERT_TRUE(kind.save(m_settings));
            EXPECT_TRUE(HoldsRoot(path, kind.root));
            // Compared by size alone, since no contents were written into this file.
            if (c.form == Form::Oversized)
                EXPECT_EQ(int64_t(kMaxStorageFileBytes) + 1, FileSize(aside));
            else
                EXPECT_EQ(bytes, ReadTestFile(aside));
            ::DeleteFileW(aside.c_str());
            // Set aside once: the next save simply writes.
            ASSERT_TRUE(kind.save(m_settings));
            // The copy was deleted just before this save, so finding it again would mean that the
            // good new file had been set aside.
            EXPECT_FALSE(TestFileExists(aside));
        }
    }
}

// Still locked when the program writes: nothing is written, the file stays;
// the first save after the lock has gone sets it aside.
TEST_F(UnreadableFilesTest, FileLockedAtTheSaveTooIsLeftAsItIs)
{
    for (const StoredKind& kind : kKinds) {
        SCOPED_TRACE(kind.root);
        const std::wstring path = PathOf(kind);
        WriteTestFile(path, kUsersBytes);
        {
            // Held across both the load and the save, so the file can neither be read nor moved.
            CFileHandle lock = LockFile(path);
            kind.load(m_settings);
            EXPECT_FALSE(kind.save(m_settings));
        }
        EXPECT_EQ(kUsersBytes, ReadTestFile(path));
        EXPECT_FALSE(TestFileExists(UnreadableName(path, 1)));
        EXPECT_FALSE(TestFileExists(TemporaryPathFor(path)));
        // There is no new load in between: the failed save must still remember that this file was
        // unreadable, or this one would overwrite the user's bytes.
        ASSERT_TRUE(kind.save(m_settings));
        EXPECT_EQ(kUsersBytes, ReadTestFile(UnreadableName(path, 1)));
    }
}

TEST_F(UnreadableFilesTest, AFileKeptAsideEarlierIsKeptToo)
{
    const std::wstring path = m_settings.storage_folder + L"settings.xml";
    WriteTestFile(UnreadableName(path, 1), "first");
    WriteTestFile(UnreadableName(path, 2), "second");
    // Plain text is not XML, so the load fails and the save has to set the file aside. Numbers 1
    // and 2 are taken, which leaves 3.
    WriteTestFile(path, "third");
    m_settings.LoadSettings();
    ASSERT_TRUE(m_settings.SaveSettings());
    EXPECT_EQ("first", ReadTestFile(UnreadableName(path, 1)));
    EXPECT_EQ("second", ReadTestFile(UnreadableName(path, 2)));
    EXPECT_EQ("third", ReadTestFile(UnreadableName(path, 3)));
}

// A missing file and an empty one hold nothing to keep.
TEST_F(UnreadableFilesTest, MissingOrEmptyFilesAreSimplyWritten)
{
    for (const StoredKind& kind : kKinds) {
        SCOPED_TRACE(kind.root);
        const std::wstring path = PathOf(kind);
        ::DeleteFileW(path.c_str());
        kind.load(m_settings);
        WriteTestFile(path, "");
        kind.load(m_settings);
        // Checked once after both loads, as a note from either the missing or the empty file would
        // still be in the list.
        EXPECT_TRUE(TakeUnreadableFileNotes().empty());
        ASSERT_TRUE(kind.save(m_settings));
        EXPECT_TRUE(HoldsRoot(path, kind.root));
        EXPECT_FALSE(TestFileExists(UnreadableName(path, 1)));
    }
}

// Number 1 adds no figure to the name; from 2 on it stands in brackets.
TEST(UnreadableName, SaysSoBeforeTheExtension)
{
    EXPECT_EQ(L"C:\\s\\settings.unreadable.xml", UnreadableName(L"C:\\s\\settings.xml", 1));
    EXPECT_EQ(L"C:\\s\\settings.unreadable(2).xml", UnreadableName(L"C:\\s\\settings.xml", 2));
    // The dot in the folder name s.d must not be taken for the start of an extension.
    EXPECT_EQ(L"C:\\s.d\\tabs.unreadable", UnreadableName(L"C:\\s.d\\tabs", 1));
}

}  // namespace
