// The console's dry run, group references and undo, through whole runs of
// orvanta-cli.exe.

#include "CliRunner.h"
#include "TestTree.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

namespace {

// Takes its list by value, so the caller's lines keep their order. Comparing sorted lists leaves
// the order in which the program reports its matches out of the check.
std::vector<std::string> Sorted(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

// A failed query marks the test as failed but does not stop it. The data starts zeroed, so the
// caller then still gets a defined time.
FILETIME WrittenAt(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    EXPECT_TRUE(::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data));
    return data.ftLastWriteTime;
}

// FILETIME has no comparison of its own, so both halves must agree. The match is exact, to the
// tick of 100 nanoseconds.
bool SameTime(const FILETIME& a, const FILETIME& b)
{
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

class CliConfidence : public testing::Test {
protected:
    void SetUp() override
    {
        m_tree.File(L"files\\a.txt", "one needle\r\ntwo\r\nneedle three\r\n");
        m_tree.File(L"files\\b.txt", "nothing\r\n");
        m_tree.Folder(L"settings");
    }

    std::string P(const std::wstring& relative) const { return Utf8(m_tree.Path(relative)); }
    std::wstring Settings() const { return m_tree.Path(L"settings"); }

    CTestTree m_tree;
};

TEST_F(CliConfidence, DryRunPrintsEachMatchOldAndNewAndWritesNothing)
{
    // Taken before the run, because the text alone would not show a file rewritten with the same
    // bytes.
    const FILETIME before = WrittenAt(m_tree.Path(L"files\\a.txt"));
    // The group takes "ee" out of "needle", so [$1] becomes "[ee]". The output must show the
    // expanded replacement, not the reference as typed.
    CliRun run = RunCliProgram({L"--text", L"n(ee)dle", L"--regex", L"--captures", L"--replace", L"[$1]",
                                L"--dry-run", L"--settings", Settings(), m_tree.Path(L"files")});
    EXPECT_EQ(0, run.exit_code) << run.err;
    EXPECT_EQ(Sorted({P(L"files\\a.txt") + ":1: \"needle\" -> \"[ee]\"",
                      P(L"files\\a.txt") + ":3: \"needle\" -> \"[ee]\""}),
              Sorted(run.OutLines()));
    EXPECT_EQ("one needle\r\ntwo\r\nneedle three\r\n", m_tree.Read(L"files\\a.txt"));
    EXPECT_TRUE(SameTime(before, WrittenAt(m_tree.Path(L"files\\a.txt"))));
    // The root still holds just the two folders from SetUp, so the run put nothing beside them.
    EXPECT_EQ(m_tree.Listing(), L"files|settings");

    // Exit codes as a find run: nothing to replace is "nothing found".
    run = RunCliProgram({L"--text", L"absent", L"--replace", L"x", L"--dry-run", m_tree.Path(L"files")});
    EXPECT_EQ(1, run.exit_code) << run.err;
}

// The old text of each match whole, though longer than a match's context;
// one longer than a record keeps, its beginning and its length; line ends,
// quotes and backslashes escaped, so that every match stays one line.
TEST_F(CliConfidence, DryRunShowsTheWholeOldText)
{
    const std::string name(150, 'n');
    m_tree.File(L"long\\c.txt", "x = " + name + " + 1\r\n" + std::string(2000, 'y') + "\r\nsee \"a\\b\"\r\n");
    // Each alternative is meant for one line. The first takes "x = " and the 150 n's, 154
    // characters, and stops at the space before the plus. The second takes all 2000 y's. The third
    // starts at the opening quote and runs through the line end, which gives the escapes to check.
    CliRun run = RunCliProgram({L"--text", L"x = \\w+|y+|.a\\\\b.\\r\\n", L"--regex", L"--case", L"--replace", L"z",
                                L"--dry-run", m_tree.Path(L"long")});
    EXPECT_EQ(0, run.exit_code) << run.err;
    const std::string path = P(L"long\\c.txt");
    // Compared unsorted: the matches of one file must come in the order of their lines.
    EXPECT_EQ((std::vector<std::string>{
                  path + ":1: \"x = " + name + "\" -> \"z\"",
                  path + ":2: \"" + std::string(1024, 'y') + "\" (the first 1024 of 2000 characters) -> \"z\"",
                  path + ":3: \"\\\"a\\\\b\\\"\\r\\n\" -> \"z\""}),
              run.OutLines());
    EXPECT_EQ("x = " + name + " + 1\r\n" + std::string(2000, 'y') + "\r\nsee \"a\\b\"\r\n",
              m_tree.Read(L"long\\c.txt"));
}

// The pattern has one group without a name, so ${word} refers to nothing. The run must stop with
// exit code 2 before it changes a file, and the message must repeat the reference as it was typed.
TEST_F(CliConfidence, MissingGroupIsBadUsageNamingIt)
{
    CliRun run = RunCliProgram({L"--text", L"(n)eedle", L"--regex", L"--captures", L"--replace", L"${word}",
                                m_tree.Path(L"files")});
    EXPECT_EQ(2, run.exit_code);
    EXPECT_NE(std::string::npos, run.err.find("${word}")) << run.err;
    EXPECT_EQ("one needle\r\ntwo\r\nneedle three\r\n", m_tree.Read(L"files\\a.txt"));
}

TEST_F(CliConfidence, UndoPutsBackTheLastReplaceRunOfTheSettingsFolder)
{
    // No replace run has used this settings folder yet, so there is nothing to undo, and that is
    // exit code 1 as for a search without a result.
    CliRun run = RunCliProgram({L"--undo", L"--settings", Settings()});
    EXPECT_EQ(1, run.exit_code) << run.err;

    const FILETIME before = WrittenAt(m_tree.Path(L"files\\a.txt"));
    run = RunCliProgram({L"--text", L"needle", L"--replace", L"pin", L"--settings", Settings(), m_tree.Path(L"files")});
    // Stops here on failure, since the undo below proves nothing unless the replacement really
    // took place.
    ASSERT_EQ(0, run.exit_code) << run.err;
    ASSERT_EQ("one pin\r\ntwo\r\npin three\r\n", m_tree.Read(L"files\\a.txt"));

    run = RunCliProgram({L"--undo", L"--settings", Settings()});
    EXPECT_EQ(0, run.exit_code) << run.err;
    EXPECT_EQ(std::vector<std::string>{P(L"files\\a.txt") + " (put back)"}, run.OutLines());
    EXPECT_NE(std::string::npos, run.err.find("put back: 1, skipped: 0, errors: 0, seconds: ")) << run.err;
    EXPECT_EQ("one needle\r\ntwo\r\nneedle three\r\n", m_tree.Read(L"files\\a.txt"));
    // Undo gives back the old write time as well as the old text, which is why the time was read
    // before the replace run.
    EXPECT_TRUE(SameTime(before, WrittenAt(m_tree.Path(L"files\\a.txt"))));

    // One undo uses up the record of the run. A second finds nothing to put back and leaves the
    // restored file alone.
    run = RunCliProgram({L"--undo", L"--settings", Settings()});
    EXPECT_EQ(1, run.exit_code) << run.err;
    EXPECT_EQ("one needle\r\ntwo\r\nneedle three\r\n", m_tree.Read(L"files\\a.txt"));
}

TEST_F(CliConfidence, UndoSkipsAFileChangedSince)
{
    CliRun run = RunCliProgram({L"--text", L"needle", L"--replace", L"pin", L"--settings", Settings(), m_tree.Path(L"files")});
    ASSERT_EQ(0, run.exit_code) << run.err;
    // The file now differs from what the replace run left. Putting the old text back would destroy
    // this later edit, so undo must skip the file, name it and exit with 3.
    WriteTestFile(m_tree.Path(L"files\\a.txt"), "changed by hand\r\n");
    run = RunCliProgram({L"--undo", L"--settings", Settings()});
    EXPECT_EQ(3, run.exit_code) << run.err;
    EXPECT_EQ(std::vector<std::string>{"skipped: " + P(L"files\\a.txt") + ": The file changed after the replacement"},
              run.OutLines());
    EXPECT_NE(std::string::npos, run.err.find("put back: 0, skipped: 1, errors: 0, seconds: ")) << run.err;
    EXPECT_EQ("changed by hand\r\n", m_tree.Read(L"files\\a.txt"));
}

// A crash journal folder that cannot be written: the run replaced without
// it, exit 0, no word.
TEST_F(CliConfidence, ReplaceRunThatCannotKeepItsJournalDoesNotStartAndSaysWhy)
{
    // With a plain file called "taken", the folder taken\journal cannot be made below it, so the
    // journal fails whatever rights the user has.
    m_tree.File(L"taken", "a file where the journal folder would be");
    CliRun run = RunCliProgram({L"--text", L"needle", L"--replace", L"pin", L"--settings", Settings(), L"--journal",
                                m_tree.Path(L"taken\\journal"), m_tree.Path(L"files")});
    EXPECT_EQ(3, run.exit_code) << run.err;
    ASSERT_EQ(1u, run.OutLines().size()) << run.out;
    // Finding the text at position 0 means that the line begins with it. The rest of the line is
    // left open.
    EXPECT_EQ(0u, run.OutLines()[0].find(P(L"taken\\journal") + " (replace failed: The replace journal could not be written"))
        << run.out;
    EXPECT_EQ("one needle\r\ntwo\r\nneedle three\r\n", m_tree.Read(L"files\\a.txt"));
}

// An empty or garbage journal gave "put back: 0 ... errors: 0", exit 0, and
// its copies were deleted.
TEST_F(CliConfidence, UndoRefusesADamagedJournalByNameAndKeepsIt)
{
    for (const char* damage : {"", "garbage that is no journal"}) {
        SCOPED_TRACE(damage);
        // Each pass needs a replace run of its own to write a journal. In the second pass it must
        // succeed although the damaged journal of the first still lies there.
        CliRun run = RunCliProgram({L"--text", L"needle", L"--replace", L"pin", L"--settings", Settings(),
                                    m_tree.Path(L"files")});
        ASSERT_EQ(0, run.exit_code) << run.err;
        const std::wstring journal = m_tree.Path(L"settings\\Undo\\last.undo");
        WriteTestFile(journal, damage);
        run = RunCliProgram({L"--undo", L"--settings", Settings()});
        EXPECT_EQ(3, run.exit_code) << run.err;
        EXPECT_NE(std::string::npos, run.err.find("The undo journal " + P(L"settings\\Undo\\last.undo") +
                                                  " is damaged"))
            << run.err;
        // The refusal must leave the journal exactly as planted, and the next check shows that no
        // file was put back either.
        EXPECT_EQ(damage, ReadTestFile(journal));
        EXPECT_EQ("one pin\r\ntwo\r\npin three\r\n", m_tree.Read(L"files\\a.txt"));
        // The refused undo left the pins in place. Without new needles the replace run of the
        // second pass would find nothing and exit with 1.
        m_tree.File(L"files\\a.txt", "one needle\r\ntwo\r\nneedle three\r\n");
    }
}

// The settings folder inside the searched folder is not searched.
TEST_F(CliConfidence, SettingsFolderInsideThePathIsNeverSearched)
{
    // The XML holds the searched word, so a search that entered the store would print a second
    // path.
    m_tree.File(L"files\\store\\settings.xml", "<settings needle=\"1\"/>");
    CliRun run = RunCliProgram({L"--text", L"needle", L"--settings", m_tree.Path(L"files\\store"),
                                m_tree.Path(L"files")});
    EXPECT_EQ(0, run.exit_code) << run.err;
    EXPECT_EQ(std::vector<std::string>{P(L"files\\a.txt")}, run.OutLines());
}

}  // namespace
