// What a replacement does at each of its steps, seen through the step
// observer: the path is never empty, the original is held against writers,
// a change made meanwhile is kept, and every failure leaves the file as it
// was and says why.

#include "engine/journal/JournalFile.h"
#include "engine/replace/ReplaceSteps.h"
#include "engine/replace/TextReplacer.h"

#include "PassHelpers.h"
#include "TestTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Calls the test's function at every step; removes itself at the end.
class CStepObserver : public IReplaceStepObserver {
public:
    explicit CStepObserver(std::function<void(ReplaceStep)> onStep) : m_onStep(std::move(onStep))
    {
        SetReplaceStepObserver(this);
    }
    ~CStepObserver() override { SetReplaceStepObserver(nullptr); }
    void OnReplaceStep(ReplaceStep step, const std::wstring&) override
    {
        steps.push_back(step);
        m_onStep(step);
    }
    std::vector<ReplaceStep> steps;

private:
    std::function<void(ReplaceStep)> m_onStep;
};

class ReplaceSafety : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_journal.Begin(m_journalFolder.Path(L"")));
        m_path = m_folder.Path(L"a.txt");
        WriteTestFile(m_path, "old text");
    }

    bool Replace(const wchar_t* replacement = L"new", bool backup = false)
    {
        m_replacer.SetReadBlockBytes(kTestBlockBytes);
        m_replacer.SetBackup(backup);
        m_replacer.SetReplacement(replacement);
        m_replacer.SetJournal(&m_journal);
        FileFindMatches matches;
        return m_runner.Build(m_replacer, PlainParams(m_path, L"old"), matches);
    }

    CTestTree m_folder;
    CTestTree m_journalFolder;
    CReplaceJournal m_journal;
    CPassRunner m_runner;
    CTextReplacer m_replacer;
    std::wstring m_path;
};

CFileHandle OpenShared(const std::wstring& path, DWORD access, DWORD share)
{
    return CFileHandle(::CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr));
}

}  // namespace

// The old swap always put the original aside and then the new file in its
// place: in between nothing was at the path. Now only a file that another
// program holds open goes aside (Wine renames over no open file), and only
// with the journal's entry for it, which the next run puts back.
TEST_F(ReplaceSafety, PathHoldsTheOldOrTheNewContentAtEveryStep)
{
    struct Case {
        const char* name;
        bool backup;
        DWORD attributes;
        bool heldElsewhere;   // another program has it open: the two-step swap
    };
    const Case cases[] = {
        {"plain", false, 0, false},
        {"with a backup", true, 0, false},
        {"read-only and hidden", false, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, false},
        {"read-only, with a backup", true, FILE_ATTRIBUTE_READONLY, false},
        {"open in another program", false, 0, true},
        {"open in another program, with a backup", true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::SetFileAttributesW(m_path.c_str(), FILE_ATTRIBUTE_NORMAL);
        WriteTestFile(m_path, "old text");
        ::SetFileAttributesW((m_path + L".bak").c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW((m_path + L".bak").c_str());
        if (c.attributes != 0) ::SetFileAttributesW(m_path.c_str(), c.attributes);
        CFileHandle other;
        if (c.heldElsewhere) other = OpenShared(m_path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        CStepObserver observer([&](ReplaceStep step) {
            if (step == ReplaceStep::AsideMoved) {
                EXPECT_EQ("old text", ReadTestFile(m_path + L"(2).tmp"));
                return;
            }
            const std::string now = ReadTestFile(m_path);
            EXPECT_TRUE(now == "old text" || now == "new text") << "step " << static_cast<int>(step) << ": " << now;
        });
        EXPECT_TRUE(Replace(L"new", c.backup));
        other.Reset();
        EXPECT_EQ("new text", ReadTestFile(m_path));
        EXPECT_EQ(c.backup ? "old text" : "", c.backup ? ReadTestFile(m_path + L".bak") : "");
        EXPECT_EQ(c.heldElsewhere, std::find(observer.steps.begin(), observer.steps.end(), ReplaceStep::AsideMoved) !=
                                       observer.steps.end());
        EXPECT_EQ(ReplaceStep::Finished, observer.steps.back());
        const DWORD kept = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;
        EXPECT_EQ(c.attributes, ::GetFileAttributesW(m_path.c_str()) & kept);
        const DWORD backupAttributes = c.backup ? ::GetFileAttributesW((m_path + L".bak").c_str()) & kept : c.attributes;
        EXPECT_EQ(c.attributes, backupAttributes);
        EXPECT_EQ(c.backup ? L"a.txt|a.txt.bak" : L"a.txt", m_folder.Listing());
    }
}

TEST_F(ReplaceSafety, OriginalIsHeldAgainstWritersWhileItsReplacementIsWritten)
{
    DWORD refusal = 0;
    CStepObserver observer([&](ReplaceStep step) {
        if (step != ReplaceStep::TempWritten) return;
        CFileHandle writer = OpenShared(m_path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        refusal = writer.IsValid() ? 0 : ::GetLastError();
    });
    EXPECT_TRUE(Replace());
    EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), refusal);
    EXPECT_EQ("new text", ReadTestFile(m_path));
}

// A writer that bypasses the hold (a program of the host system under Wine)
// appends between the release and the swap: its bytes were lost.
TEST_F(ReplaceSafety, FileChangedBeforeTheSwapIsLeftAsItIsNow)
{
    CStepObserver observer([&](ReplaceStep step) {
        if (step != ReplaceStep::HoldReleased) return;
        CFileHandle writer = OpenShared(m_path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE);
        DWORD written = 0;
        ASSERT_TRUE(::WriteFile(writer.Get(), " and more", 9, &written, nullptr));
    });
    EXPECT_FALSE(Replace());
    EXPECT_EQ(FindResultKind::Error, m_replacer.ResultKind());
    EXPECT_EQ(FindReason::ErrorChanged, m_replacer.ResultReason());
    EXPECT_EQ("old text and more", ReadTestFile(m_path));
    EXPECT_EQ(L"a.txt", m_folder.Listing());
}

// The second rename of a two-step swap fails: the original comes back
// from its aside name before the failure is reported.
TEST_F(ReplaceSafety, FailureAfterTheOriginalWentAsidePutsItBack)
{
    CFileHandle other = OpenShared(m_path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    CFileHandle blocker;
    CStepObserver observer([&](ReplaceStep step) {
        // Held without sharing, the temporary file cannot be renamed.
        if (step == ReplaceStep::AsideMoved) blocker = OpenShared(m_path + L".tmp", GENERIC_READ, 0);
    });
    EXPECT_FALSE(Replace());
    blocker.Reset();
    other.Reset();
    EXPECT_EQ(FindReason::ErrorSwap, m_replacer.ResultReason());
    EXPECT_NE(0, m_replacer.SystemError());
    EXPECT_EQ("old text", ReadTestFile(m_path));
    EXPECT_FALSE(TestFileExists(m_path + L"(2).tmp"));
}

TEST_F(ReplaceSafety, FailuresAreErrorsWithTheirReason)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const wchar_t* replacement;
        FindReason reason;
        bool systemError;
    };
    CFileHandle holder;
    const Case cases[] = {
        {"replacement the code page cannot hold", [] {}, L"\u03A9", FindReason::ErrorUnencodable, false},
        {"every temporary name taken",
         [&] {
             WriteTestFile(m_path + L".tmp", "t");
             for (int n = 2; n <= 99; ++n) WriteTestFile(m_path + L"(" + std::to_wstring(n) + L").tmp", "t");
         },
         L"new", FindReason::ErrorCreateTemp, true},
        {"held by another program that shares reading only",
         [&] { holder = OpenShared(m_path, GENERIC_READ, FILE_SHARE_READ); }, L"new", FindReason::ErrorSwap, true},
        {"open for writing in another program",
         [&] { holder = OpenShared(m_path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE); }, L"new",
         FindReason::ErrorOpen, true},
        {"a NUL character after the first match", [&] { WriteTestFile(m_path, std::string("old\r\n\0", 6)); }, L"new",
         FindReason::SkippedNullCharacter, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestTree folder;
        m_path = folder.Path(L"a.txt");
        WriteTestFile(m_path, "old text");
        c.arrange();
        const std::string before = ReadTestFile(m_path);
        EXPECT_FALSE(Replace(c.replacement));
        holder.Reset();
        EXPECT_EQ(FindResultKind::Error, m_replacer.ResultKind());
        EXPECT_EQ(c.reason, m_replacer.ResultReason());
        EXPECT_EQ(c.systemError, m_replacer.SystemError() != 0) << m_replacer.SystemError();
        EXPECT_EQ(before, ReadTestFile(m_path));
        EXPECT_FALSE(TestFileExists(m_path + L"(2).tmp") && c.reason != FindReason::ErrorCreateTemp);
    }
}

// A kill between the creation of the temporary file and its note left a
// name.txt.tmp that the next run neither removed nor named: the note comes
// first now, and a note that cannot be written stops the replacement.
TEST_F(ReplaceSafety, NoteThatCannotBeWrittenStopsTheReplacementBeforeItsTemporaryFile)
{
    CReplaceJournal unopened;
    bool tempSeen = false;
    CStepObserver observer([&](ReplaceStep step) { tempSeen = tempSeen || step == ReplaceStep::TempCreated; });
    m_replacer.SetReadBlockBytes(kTestBlockBytes);
    m_replacer.SetBackup(false);
    m_replacer.SetReplacement(L"new");
    m_replacer.SetJournal(&unopened);
    FileFindMatches matches;
    EXPECT_FALSE(m_runner.Build(m_replacer, PlainParams(m_path, L"old"), matches));
    EXPECT_EQ(FindReason::ErrorJournal, m_replacer.ResultReason());
    EXPECT_FALSE(tempSeen);
    EXPECT_EQ("old text", ReadTestFile(m_path));
    EXPECT_EQ(L"a.txt", m_folder.Listing());
}

// A failed replacement with backups left a new .bak beside the unchanged file.
TEST_F(ReplaceSafety, FailedReplacementLeavesNoBackupBehind)
{
    struct Case {
        const char* name;
        DWORD share;
    };
    const Case cases[] = {
        {"held by another program that shares reading only", FILE_SHARE_READ},
        {"held by another program that shares reading and writing", FILE_SHARE_READ | FILE_SHARE_WRITE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestTree folder;
        m_path = folder.Path(L"a.txt");
        WriteTestFile(m_path, "old text");
        CFileHandle holder = OpenShared(m_path, GENERIC_READ, c.share);
        ASSERT_TRUE(holder.IsValid());
        EXPECT_FALSE(Replace(L"new", true));
        holder.Reset();
        EXPECT_EQ(FindReason::ErrorSwap, m_replacer.ResultReason());
        EXPECT_EQ("old text", ReadTestFile(m_path));
        EXPECT_EQ(L"a.txt", folder.Listing());
    }
}

std::string Utf16Bytes(const std::wstring& text)
{
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

// A crash journal is checked whole before its recovery touches anything: a
// foreign or damaged one stays as it is and is named; one from before the
// header that is whole is still recovered; an empty one records nothing.
TEST_F(ReplaceSafety, CrashJournalIsCheckedWholeBeforeItsRecovery)
{
    const std::wstring temp = m_folder.Path(L"b.txt.tmp");
    WriteTestFile(m_folder.Path(L"b.txt"), "old b");
    WriteTestFile(temp, "half of the new b");
    const std::wstring path = m_folder.Path(L"b.txt");
    using namespace std::string_literals;
    const std::wstring record = L"T"s + L'\0' + path + L'\0' + temp + L'\0' + L"32" + L'\0' + L"0" + L'\0' + L"0\n";
    WriteTestFile(m_journalFolder.Path(L"old.journal"), Utf16Bytes(record));
    WriteTestFile(m_journalFolder.Path(L"empty.journal"), "");
    WriteTestFile(m_journalFolder.Path(L"foreign.journal"), "<journal/>");
    // A whole record, and one cut short by the end of its process: taken as before.
    WriteTestFile(m_journalFolder.Path(L"cut.journal"), Utf16Bytes(record + record.substr(0, 9)));
    // One of this format with a character changed.
    {
        CJournalFile file;
        ASSERT_TRUE(file.Create(m_journalFolder.Path(L"damaged.journal"), L"Orvanta replace journal", CREATE_NEW));
        ASSERT_TRUE(file.Append(L'T', {path, temp, L"32", L"0", L"0"}));
    }
    std::string damaged = ReadTestFile(m_journalFolder.Path(L"damaged.journal"));
    damaged[damaged.size() - 4] ^= 1;
    WriteTestFile(m_journalFolder.Path(L"damaged.journal"), damaged);

    const std::vector<RecoveredFile> recovered = RecoverReplacements(m_journalFolder.Path(L""));
    std::vector<std::wstring> refused;
    std::vector<std::wstring> finished;
    for (const RecoveredFile& file : recovered) (file.journal_refused ? refused : finished).push_back(file.path);
    std::sort(refused.begin(), refused.end());
    EXPECT_EQ((std::vector<std::wstring>{m_journalFolder.Path(L"damaged.journal"),
                                         m_journalFolder.Path(L"foreign.journal")}),
              refused);
    EXPECT_EQ((std::vector<std::wstring>{path, path}), finished);
    EXPECT_FALSE(TestFileExists(temp));
    EXPECT_EQ("old b", ReadTestFile(path));
    EXPECT_EQ("<journal/>", ReadTestFile(m_journalFolder.Path(L"foreign.journal")));
    EXPECT_EQ(damaged, ReadTestFile(m_journalFolder.Path(L"damaged.journal")));
    EXPECT_FALSE(TestFileExists(m_journalFolder.Path(L"cut.journal")));
    EXPECT_FALSE(TestFileExists(m_journalFolder.Path(L"old.journal")));
    EXPECT_FALSE(TestFileExists(m_journalFolder.Path(L"empty.journal")));
}

// A journal whose run is still going is never taken for an interrupted one.
TEST_F(ReplaceSafety, LiveRunIsNotRecovered)
{
    CStepObserver observer([&](ReplaceStep step) {
        if (step != ReplaceStep::TempWritten) return;
        EXPECT_TRUE(RecoverReplacements(m_journalFolder.Path(L"")).empty());
        EXPECT_TRUE(TestFileExists(m_path + L".tmp"));
    });
    EXPECT_TRUE(Replace());
    EXPECT_EQ("new text", ReadTestFile(m_path));
}
