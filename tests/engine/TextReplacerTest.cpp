/*
 * Runs a text replacer over real files in a scratch folder, then judges it by the bytes left on
 * disk, the folder's listing and the matches it reports. Tests write a file, make one pass through
 * the shared runner and read the file back, so damaged content and leftover files both show. The
 * journal has a folder of its own, which keeps its files out of the exact listings. Settings stay
 * in the replacer between passes: the fixture's helper sets them again before each pass, while
 * tests that call the runner directly set what they need themselves.
 */
#include "engine/replace/TextReplacer.h"

#include "EncodeForTest.h"
#include "PassHelpers.h"
#include "TestTree.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// GoogleTest builds a new fixture for each test, so no file or setting passes from one test to the
// next. Rows of a case table within one test do share it.
class ReplacerTest : public testing::Test {
protected:
    // With the default name, every call in a loop writes the same a.txt, so a listing of just that
    // name holds for each row.
    std::wstring Write(const std::string& bytes, const wchar_t* name = L"a.txt")
    {
        const std::wstring path = m_folder.Path(name);
        WriteTestFile(path, bytes);
        return path;
    }

    // Gives back the runner's result, which is also false when nothing matched. Without a caller's
    // list the matches go into a local one and are dropped. Both arms of the conditional are
    // lvalues of one type, so the caller's own list is filled, not a copy.
    bool Replace(const std::wstring& path, const std::wstring& pattern, const std::wstring& replacement,
                 FileFindMatches* matches = nullptr, bool backup = false)
    {
        m_replacer.SetReadBlockBytes(kTestBlockBytes);
        m_replacer.SetBackup(backup);
        m_replacer.SetReplacement(replacement);
        m_replacer.SetJournal(&m_journal);
        FileFindMatches own;
        return m_runner.Build(m_replacer, PlainParams(path, pattern), matches ? *matches : own);
    }

    // A fatal failure here keeps the test body from running, so no test replaces anything without
    // a journal that has begun.
    void SetUp() override { ASSERT_TRUE(m_journal.Begin(m_journalFolder.Path(L""))); }

    CTestTree m_folder;
    CTestTree m_journalFolder;
    // Members are destroyed in reverse order: the replacer goes before the journal it points to,
    // and the journal before the folder it was begun in. Keep this order of declaration.
    CReplaceJournal m_journal;
    CPassRunner m_runner;
    CTextReplacer m_replacer;
};

// Text of random lines, with the needle now and then, long enough to take
// several read blocks.
std::wstring RandomText(unsigned seed, const wchar_t* lineEnd, size_t size)
{
    // The standard fixes the sequence of mt19937 for a seed, and plain remainders are used instead
    // of a distribution, whose results may differ between libraries. A failing text can therefore
    // be made again from its seed.
    std::mt19937 random(seed);
    std::wstring text;
    // The size is a minimum: the loop ends only after a whole line, so the text may run past it.
    while (text.size() < size) {
        const size_t length = random() % 200;
        // The seven filler characters include no n and no l, so a needle comes only from the
        // one-in-forty pick. The length counts picks, not characters, as one needle adds six.
        for (size_t i = 0; i < length; ++i)
            text += (random() % 40 == 0) ? std::wstring(L"needle") : std::wstring(1, L"abc \u00E9de"[random() % 7]);
        text += lineEnd;
    }
    return text;
}

// The plain model that the replacer's output is compared with. The searched text must not be
// empty: it would be found at every position and the loop would not end.
std::wstring ReplaceAll(std::wstring text, const std::wstring& from, const std::wstring& to)
{
    // The search goes on behind the inserted text, so a replacement that holds the needle is not
    // replaced again: after needleneedle is put at 0, the next search starts at 12. With an empty
    // replacement, a needle formed by the joined ends stays: neneedleedle becomes needle.
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// A replacement of a text by itself writes the file back byte for byte, also
// bytes that have no character, whatever the encoding and line ends.
TEST_F(ReplacerTest, IdentityReplacementLeavesEveryFileByteIdentical)
{
    struct Case { const char* name; std::string bytes; };
    const std::wstring text = RandomText(3, L"\r\n", 70000) + RandomText(4, L"\n", 1000) + L"\r";
    const std::string utf8 = EncodeForTest(ENCODING_UTF8, text);
    // The four bytes in the UTF-32LE row need their explicit length because they begin with NUL;
    // they make the unit 0x110000, one past the last Unicode character. The literal after them
    // adds two bytes only, since appending a C string stops at the NUL, and so leaves half a unit
    // at the end.
    const Case cases[] = {
        {"ANSI", EncodeForTest(ENCODING_ANSI, text) + "\x81\x8D\x8F\x90\x9D needle"},
        {"UTF-8 with mark, invalid bytes", "\xEF\xBB\xBF" + utf8 + "\xC3 needle \xFF\xE2\x82"},
        {"UTF-8 without mark, invalid bytes after the first block", utf8 + "\xC0\xAF needle \xED\xA0\x80"},
        {"UTF-16LE, lone surrogate and odd last byte", WithMark(ENCODING_UTF16LE, text + L"\xDC00 needle") + "\x41"},
        {"UTF-16BE", WithMark(ENCODING_UTF16BE, text + L"\xD800")},
        {"UTF-32LE, unit beyond Unicode and a cut unit",
         WithMark(ENCODING_UTF32LE, text) + std::string("\x00\x00\x11\x00", 4) + "ne\0"},
        {"UTF-32BE", WithMark(ENCODING_UTF32BE, text + L"\U0001F600")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = Write(c.bytes);
        EXPECT_TRUE(Replace(path, L"needle", L"needle"));
        EXPECT_EQ(c.bytes, ReadTestFile(path));
        EXPECT_EQ(L"a.txt", m_folder.Listing());
    }
}

TEST_F(ReplacerTest, GrowingAndShrinkingReplacementsEqualAWholeTextReplacement)
{
    struct Case { const char* name; TextEncoding encoding; const wchar_t* lineEnd; const wchar_t* replacement; };
    const Case cases[] = {
        {"ANSI, growing", ENCODING_ANSI, L"\r\n", L"longer needle"},
        {"UTF-8, shrinking", ENCODING_UTF8, L"\n", L"n"},
        {"UTF-16LE, to nothing", ENCODING_UTF16LE, L"\r\n", L""},
        {"UTF-32BE, non-ASCII", ENCODING_UTF32BE, L"\n", L"\u00E9\U0001F600"},
        {"replacement holds the needle", ENCODING_UTF8, L"\r\n", L"needleneedle"},
    };
    unsigned seed = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring text = RandomText(seed++, c.lineEnd, 100000);
        const std::wstring path = Write(WithMark(c.encoding, text));
        FileFindMatches matches;
        ASSERT_TRUE(Replace(path, L"needle", c.replacement, &matches));
        EXPECT_EQ(WithMark(c.encoding, ReplaceAll(text, L"needle", c.replacement)), ReadTestFile(path));
        size_t count = 0;
        // Counted in the original text, since the last row puts new needles into the result. The
        // step of 6 is the needle's length.
        for (size_t at = text.find(L"needle"); at != std::wstring::npos; at = text.find(L"needle", at + 6)) ++count;
        EXPECT_EQ(count, matches.size());
    }
}

TEST_F(ReplacerTest, PositionsReferToTheTextAfterEarlierReplacements)
{
    FileFindMatches matches;
    ASSERT_TRUE(Replace(Write("ab ab\r\nab"), L"ab", L"xyz", &matches));
    ASSERT_EQ(3u, matches.size());
    // In the original text the matches start at 0, 3 and 7. Each replacement before a match moves
    // it by one character, which gives 0, 4 and 9.
    EXPECT_EQ(0, matches[0].position);
    EXPECT_EQ(3 + 1, matches[1].position);
    EXPECT_EQ(7 + 2, matches[2].position);
    EXPECT_EQ(2, matches[2].line);
    EXPECT_EQ("xyz xyz\r\nxyz", ReadTestFile(m_folder.Path(L"a.txt")));
}

TEST_F(ReplacerTest, BackupTakesTheFirstFreeNumberedName)
{
    const std::wstring path = Write("old");
    WriteTestFile(path + L".bak", "first");
    WriteTestFile(path + L"(2).bak", "second");
    ASSERT_TRUE(Replace(path, L"old", L"new", nullptr, true));
    EXPECT_EQ("new", ReadTestFile(path));
    EXPECT_EQ("old", ReadTestFile(path + L"(3).bak"));
    EXPECT_EQ("first", ReadTestFile(path + L".bak"));
    // The opening bracket sorts before the dot, so the numbered names come ahead of the plain
    // .bak.
    EXPECT_EQ(L"a.txt|a.txt(2).bak|a.txt(3).bak|a.txt.bak", m_folder.Listing());
}

TEST_F(ReplacerTest, AllBackupNamesTakenFailsAndLeavesTheFile)
{
    const std::wstring path = Write("old");
    WriteTestFile(path + L".bak", "b");
    // Together with the plain .bak this takes 99 names. The run must then fail rather than
    // overwrite a backup or go on without one.
    for (int n = 2; n <= 99; ++n) WriteTestFile(path + L"(" + std::to_wstring(n) + L").bak", "b");
    EXPECT_FALSE(Replace(path, L"old", L"new", nullptr, true));
    EXPECT_EQ("old", ReadTestFile(path));
    EXPECT_FALSE(TestFileExists(path + L".tmp"));
}

TEST_F(ReplacerTest, ReadOnlyFileIsReplacedAndStaysReadOnly)
{
    const std::wstring path = Write("old text");
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(Replace(path, L"old", L"new"));
    EXPECT_EQ("new text", ReadTestFile(path));
    // Masked, because the file may carry other attributes, such as the archive bit, that this test
    // does not set.
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN),
              ::GetFileAttributesW(path.c_str()) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(L"a.txt", m_folder.Listing());  // the old file, kept aside for the exchange, is gone
}

TEST_F(ReplacerTest, ReplacedFileKeepsItsCreationTime)
{
    const std::wstring path = Write("old");
    FILETIME created = {0x12345678, 0x01C00000};
    {
        // The handle shares nothing, so it has to be closed by the end of this block before the
        // replacer can open the file.
        CFileHandle file(::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(::SetFileTime(file.Get(), &created, nullptr, nullptr));
    }
    WIN32_FILE_ATTRIBUTE_DATA before = {};
    ASSERT_TRUE(::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &before));
    // The time is read back first, so that a file system that did not store it skips the test
    // instead of failing it.
    if (before.ftCreationTime.dwLowDateTime != created.dwLowDateTime)
        GTEST_SKIP() << "this file system keeps no creation time of its own";
    ASSERT_TRUE(Replace(path, L"old", L"new"));
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    ASSERT_TRUE(::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(created.dwLowDateTime, data.ftCreationTime.dwLowDateTime);
    EXPECT_EQ(created.dwHighDateTime, data.ftCreationTime.dwHighDateTime);
}

TEST_F(ReplacerTest, ExistingFileOfTheTemporaryNameIsNeverOverwritten)
{
    const std::wstring path = Write("old");
    WriteTestFile(path + L".tmp", "someone else's");
    // The usual temporary name is taken, yet the run must succeed, and the listing below shows
    // that no other temporary name stays behind.
    ASSERT_TRUE(Replace(path, L"old", L"new"));
    EXPECT_EQ("new", ReadTestFile(path));
    EXPECT_EQ("someone else's", ReadTestFile(path + L".tmp"));
    EXPECT_EQ(L"a.txt|a.txt.tmp", m_folder.Listing());
}

TEST_F(ReplacerTest, FailuresLeaveTheFileAsItWas)
{
    struct Case { const char* name; std::string bytes; const wchar_t* replacement; };
    // The length 13 keeps the text behind the NUL, where a plain literal would end after the x.
    // The first match comes before the NUL, so the run fails when it already has something to
    // replace. The Omega row is pure ASCII without a mark, so its new text has to fit the code
    // page.
    const Case cases[] = {
        {"NUL after the first match", std::string("old\r\nx\0y\r\nold", 13), L"new"},
        {"replacement the code page cannot hold", "old", L"\u03A9"},
        {"no match at all", "nothing", L"new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = Write(c.bytes);
        EXPECT_FALSE(Replace(path, L"old", c.replacement));
        EXPECT_EQ(c.bytes, ReadTestFile(path));
        EXPECT_EQ(L"a.txt", m_folder.Listing());
    }
}

TEST_F(ReplacerTest, FileOpenForReadingElsewhereCanBeReplaced)
{
    const std::wstring path = Write("old");
    CTextFileReader preview;
    ASSERT_TRUE(preview.Open(path, CTextFileReader::OpenOptions()));
    EXPECT_TRUE(Replace(path, L"old", L"new"));
    preview.Close();
    EXPECT_EQ("new", ReadTestFile(path));
}

namespace {

// Asks for a stop once its first block is written, as a user pressing Stop
// in the middle of a large file would.
class CStoppingReplacer : public CTextReplacer {
public:
    // The event is set before the base class gets the block, and again for each later block, which
    // changes nothing once it is set. The text spans several blocks, so the stop comes while input
    // is still left.
    bool ProcessBlock(const TextBlock& block, const BlockHits& hits) override
    {
        ::SetEvent(StopEvent());
        return CTextReplacer::ProcessBlock(block, hits);
    }
};

}  // namespace

TEST_F(ReplacerTest, StopInTheMiddleLeavesNoTemporaryFileAndTheFileUnchanged)
{
    const std::string bytes = EncodeForTest(ENCODING_ANSI, RandomText(5, L"\r\n", 100000));
    const std::wstring path = Write(bytes);
    CStoppingReplacer replacer;
    replacer.SetReadBlockBytes(kTestBlockBytes);
    replacer.SetReplacement(L"pin");
    FileFindMatches matches;
    EXPECT_FALSE(m_runner.Build(replacer, PlainParams(path, L"needle"), matches));
    // A pass without a match also returns false, so this is what shows that the stop ended it.
    EXPECT_TRUE(replacer.IsStopped());
    EXPECT_EQ(bytes, ReadTestFile(path));
    EXPECT_EQ(L"a.txt", m_folder.Listing());
}

// The platform refuses the exchange (another program holds the file without
// sharing it): nothing is touched, and no temporary file is left behind.
TEST_F(ReplacerTest, RefusedExchangeLeavesTheFileAndNoTemporaryFile)
{
    const std::wstring path = Write("old");
    {
        // Sharing for reading lets the replacer still read the file and find its match. Without
        // sharing for deletion, Windows refuses to rename or replace it while this handle is open.
        CFileHandle holder(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(holder.IsValid());
        EXPECT_FALSE(Replace(path, L"old", L"new"));
    }
    EXPECT_EQ("old", ReadTestFile(path));
    EXPECT_EQ(L"a.txt", m_folder.Listing());
}

TEST_F(ReplacerTest, FolderOfTheBackupNameIsLeftToThePlatform)
{
    const std::wstring path = Write("old");
    ASSERT_TRUE(::CreateDirectoryW((path + L".bak").c_str(), nullptr));
    const bool replaced = Replace(path, L"old", L"new", nullptr, true);
    // Either result is accepted, but the content must agree with the one reported.
    EXPECT_EQ(replaced ? "new" : "old", ReadTestFile(path));
    EXPECT_FALSE(TestFileExists(path + L".tmp"));
    EXPECT_TRUE(::GetFileAttributesW((path + L".bak").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

// A file without a mark is UTF-8 when its first byte beyond ASCII begins
// UTF-8, wherever in the file that is: before, across and after the end of
// the first read. Found as UTF-8, written back byte for byte by an identity
// replacement, and a new text beyond ASCII is written in UTF-8 throughout.
TEST_F(ReplacerTest, EncodingIsDecidedAtTheFirstByteBeyondAscii)
{
    // The reader's real block size, not the small test size, because the offsets below are
    // measured against it.
    const size_t firstRead = CTextFileReader::kBlockBytes;
    struct Case { const char* name; size_t at; };
    // Each offset is that of the word's first letter; the first byte beyond ASCII comes three
    // bytes later, at 1003 in the first row.
    const Case cases[] = {
        {"early in the first read", 1000},
        {"the last byte of the first read begins it", firstRead - 1},
        {"right after the first read", firstRead},
        {"three reads further", 3 * firstRead + 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = "start\r\n";
        while (bytes.size() < c.at) bytes += std::string(std::min<size_t>(70, c.at - bytes.size()), 'a') + "\r\n";
        // The loop ends at or past the offset, so this only cuts. For 1000, thirteen full lines
        // reach 943, the next adds 57 letters and a line end to make 1002, and two bytes go.
        bytes.resize(c.at, 'a');
        bytes += "caf\xC3\xA9 au lait\r\nend\r\n";
        const std::wstring path = Write(bytes);
        const int position = static_cast<int>(c.at);   // ASCII before it: a character a byte

        CTextFinder finder;
        FileFindMatches matches;
        ASSERT_TRUE(m_runner.Build(finder, PlainParams(path, L"caf\u00E9"), matches));
        ASSERT_EQ(1u, matches.size());
        EXPECT_EQ(position, matches[0].position);
        // This pattern is what the two bytes of the accented letter would read as in a Western
        // single-byte code page, so finding it would mean the file was not taken as UTF-8.
        EXPECT_FALSE(m_runner.Test(finder, PlainParams(path, L"caf\u00C3\u00A9")));

        m_replacer.SetReadBlockBytes(firstRead);
        m_replacer.SetBackup(false);
        m_replacer.SetReplacement(L"caf\u00E9");
        FileFindMatches replaced;
        ASSERT_TRUE(m_runner.Build(m_replacer, PlainParams(path, L"caf\u00E9"), replaced));
        EXPECT_TRUE(ReadTestFile(path) == bytes);

        m_replacer.SetReplacement(L"na\u00EFve");
        // The match is at the very start, ahead of the byte that decides the encoding, by more
        // than three reads in the last row. The new text must be UTF-8 even so.
        ASSERT_TRUE(m_runner.Build(m_replacer, PlainParams(path, L"start"), replaced));
        EXPECT_TRUE(ReadTestFile(path) == "na\xC3\xAFve" + bytes.substr(5));
    }
}
