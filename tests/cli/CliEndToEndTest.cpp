/*
 * Runs the console program on small folder trees and checks what a user or a script sees: the exit
 * code, the result lines on standard output and the summary or message on standard error. Replace
 * runs are also checked by reading the files back. Exit code 0 stands for something found, 1 for
 * nothing, 2 for bad input, 3 for a replace run with errors and 130 for an interrupted one. Tests
 * with several runs on one tree depend on their order, since a replacement changes what the next
 * run finds.
 */
#include "CliRunner.h"
#include "TestTree.h"
#include "engine/read/TextFileReader.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

namespace {

// Used on both sides of a comparison where the order of the files does not matter. Tests in which
// the order counts compare the lines as they came.
std::vector<std::string> Sorted(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Each file has a part: a.txt has two matches, b.log none, and c.txt lies in a subfolder. By
// default photo.jpg is passed over for its extension and nul.txt for its NUL. The accented name
// checks the UTF-8 output.
class CliEndToEnd : public testing::Test {
protected:
    void SetUp() override
    {
        m_tree.File(L"a.txt", "one needle\r\ntwo\r\nneedle three\r\n");
        m_tree.File(L"b.log", "nothing\r\n");
        m_tree.File(L"sub\\c.txt", "a needle\r\n");
        m_tree.File(L"sub\\photo.jpg", "needle");
        // The length 7 keeps the NUL at the end. Built from the pointer alone, the string would
        // stop after the six letters.
        m_tree.File(L"sub\\nul.txt", std::string("needle\0", 7));
        m_tree.File(L"caf\u00E9.txt", "needle");
    }

    std::string P(const std::wstring& relative) const { return Utf8(m_tree.Path(relative)); }

    CTestTree m_tree;
};

TEST_F(CliEndToEnd, FindsByNameAndTextPrintsFullPathsInUtf8)
{
    // No text is asked for, so the files are judged by name alone: nul.txt counts as found and
    // nothing is skipped.
    CliRun run = RunCliProgram({L"--names", L"*.txt", m_tree.Root()});
    EXPECT_EQ(0, run.exit_code);
    EXPECT_EQ(Sorted({P(L"a.txt"), P(L"caf\u00E9.txt"), P(L"sub\\c.txt"), P(L"sub\\nul.txt")}), Sorted(run.OutLines()));
    // The compared text ends before the number of seconds, which differs from run to run.
    EXPECT_NE(std::string::npos, run.err.find("found: 4, skipped: 0, errors: 0, seconds: ")) << run.err;

    // Without --case the capitals match the small letters. Leaving out subfolders also removes the
    // two skipped lines, as both of those files are in sub.
    run = RunCliProgram({L"--text", L"NEEDLE", L"--no-subfolders", m_tree.Root()});
    EXPECT_EQ(0, run.exit_code);
    EXPECT_EQ(Sorted({P(L"a.txt"), P(L"caf\u00E9.txt")}), Sorted(run.OutLines()));

    // Nothing found; what could not be searched is still named.
    run = RunCliProgram({L"--text", L"NEEDLE", L"--case", m_tree.Root()});
    EXPECT_EQ(1, run.exit_code);
    EXPECT_EQ(Sorted({"skipped: " + P(L"sub\\nul.txt") + ": File contains a NULL character",
                      "skipped: " + P(L"sub\\photo.jpg") + ": File extension is in the skip list"}),
              Sorted(run.OutLines()));
    EXPECT_NE(std::string::npos, run.err.find("found: 0")) << run.err;
}

TEST_F(CliEndToEnd, RelativeFoldersArePrintedAsFullPaths)
{
    // Semicolons part the list of folders, and a leading minus leaves one out. The relative path
    // is resolved against the folder given as second argument, and the detour through ".." must
    // not show in the printed path.
    CliRun run = RunCliProgram({L"--names", L"c.txt", L".\\sub\\..\\sub;-photo"}, m_tree.Root());
    EXPECT_EQ(0, run.exit_code) << run.err;
    EXPECT_EQ(std::vector<std::string>{P(L"sub\\c.txt")}, run.OutLines());
}

// In a replace run a folder left out by a text prefix stayed unchanged
// without a word.
TEST_F(CliEndToEnd, ExcludedFoldersLeaveFoldersOfLongerNamesAlone)
{
    // x\proj is a prefix of x\project as text but not as a folder. Whole folder names must be
    // compared, or the exclusion would also take project.
    m_tree.Files({{L"x\\proj\\a.txt", "needle"}, {L"x\\project\\b.txt", "needle"},
                  {L"n\\1\\c.txt", "needle"}, {L"n\\10\\d.txt", "needle"}, {L"n\\100\\e.txt", "needle"}});
    CliRun run = RunCliProgram({L"--text", L"needle", L"--replace", L"pin", L"x;-x\\proj"}, m_tree.Root());
    EXPECT_EQ(0, run.exit_code) << run.err;
    // The single line also shows that the excluded folder is not reported as skipped.
    EXPECT_EQ(std::vector<std::string>{P(L"x\\project\\b.txt") + " (1 replaced)"}, run.OutLines());
    EXPECT_EQ("pin", m_tree.Read(L"x\\project\\b.txt"));
    EXPECT_EQ("needle", m_tree.Read(L"x\\proj\\a.txt"));

    // The same rule with numbers: leaving out 1 must keep 10 and 100.
    run = RunCliProgram({L"--names", L"*.txt", L".;-1"}, m_tree.Root() + L"\\n");
    EXPECT_EQ(0, run.exit_code) << run.err;
    EXPECT_EQ(Sorted({P(L"n\\10\\d.txt"), P(L"n\\100\\e.txt")}), Sorted(run.OutLines()));
}

TEST_F(CliEndToEnd, AllPrintsSkippedRecordsWithTheirReasons)
{
    CliRun run = RunCliProgram({L"--text", L"needle", L"--all", m_tree.Root() + L"\\sub"});
    // Skipped files do not alter the exit code of a find run; the match in c.txt makes it 0.
    EXPECT_EQ(0, run.exit_code);
    EXPECT_EQ(Sorted({P(L"sub\\c.txt"), "skipped: " + P(L"sub\\nul.txt") + ": File contains a NULL character",
                      "skipped: " + P(L"sub\\photo.jpg") + ": File extension is in the skip list"}),
              Sorted(run.OutLines()));
    EXPECT_NE(std::string::npos, run.err.find("found: 1, skipped: 2, errors: 0")) << run.err;

    // Without the skip list and the NUL test both are searched.
    run = RunCliProgram({L"--text", L"needle", L"--no-skip-list", L"--keep-nul", m_tree.Root() + L"\\sub"});
    EXPECT_EQ(Sorted({P(L"sub\\c.txt"), P(L"sub\\nul.txt"), P(L"sub\\photo.jpg")}), Sorted(run.OutLines()));
}

// A run that left files out said so only with --all: "errors: 1" without a
// name, or a folder past the host's path limit not even counted.
TEST_F(CliEndToEnd, EverySkippedFileAndErrorIsPrintedUnlessQuiet)
{
    // Each level is its number followed by 200 d's. The first ten levels, kept in visible, come to
    // 2019 characters with their separators, and all thirty to 6079.
    const std::wstring name(200, L'd');
    std::wstring deep, visible;
    for (int level = 0; level < 30; ++level) {
        deep += (level > 0 ? L"\\" : L"") + std::to_wstring(level) + name;
        if (level == 9) visible = deep;
    }
    if (!m_tree.HostFolders(L"sub\\" + deep, L"sub\\" + visible)) GTEST_SKIP() << "the host made no tree here";
    m_tree.File(L"sub\\" + visible + L"\\d.txt", "needle");
    CliRun run = RunCliProgram({L"--text", L"needle", m_tree.Root() + L"\\sub"});
    EXPECT_EQ(0, run.exit_code) << run.err;
    std::vector<std::string> lines = Sorted(run.OutLines());
    // The fixed indexes below rest on byte order. The folder name starts with "0", which sorts
    // before "c.txt", and the upper-case drive letter of a path sorts before the small letters of
    // "error" and "skipped".
    ASSERT_EQ(5u, lines.size()) << run.out;
    EXPECT_EQ(P(L"sub\\" + visible + L"\\d.txt"), lines[0]);
    EXPECT_EQ(P(L"sub\\c.txt"), lines[1]);
    const std::string unlisted = "error: " + P(L"sub\\" + visible + L"\\");
    // Only the beginning is compared: the line must name a folder below visible, but how deep the
    // listing fails is left open, as is the system's reason after the message.
    EXPECT_EQ(0u, lines[2].find(unlisted)) << lines[2];
    EXPECT_NE(std::string::npos, lines[2].find(": The folder could not be listed: ")) << lines[2];
    EXPECT_EQ("skipped: " + P(L"sub\\nul.txt") + ": File contains a NULL character", lines[3]);
    EXPECT_EQ("skipped: " + P(L"sub\\photo.jpg") + ": File extension is in the skip list", lines[4]);
    EXPECT_NE(std::string::npos, run.err.find("found: 2, skipped: 2, errors: 1")) << run.err;

    // Quiet removes the skipped and error lines, while the summary keeps the same counts.
    run = RunCliProgram({L"--text", L"needle", L"--quiet", m_tree.Root() + L"\\sub"});
    EXPECT_EQ(0, run.exit_code) << run.err;
    EXPECT_EQ(Sorted({P(L"sub\\" + visible + L"\\d.txt"), P(L"sub\\c.txt")}), Sorted(run.OutLines()));
    EXPECT_NE(std::string::npos, run.err.find("found: 2, skipped: 2, errors: 1")) << run.err;

    // A replace run that could not reach every folder has not replaced everywhere.
    run = RunCliProgram({L"--text", L"needle", L"--replace", L"pin", L"--quiet", m_tree.Root() + L"\\sub"});
    EXPECT_EQ(3, run.exit_code) << run.err;
    EXPECT_EQ(Sorted({P(L"sub\\" + visible + L"\\d.txt") + " (1 replaced)", P(L"sub\\c.txt") + " (1 replaced)"}),
              Sorted(run.OutLines()));
}

TEST_F(CliEndToEnd, FailedReplacementIsNamedByDefaultAndOnlyCountedWhenQuiet)
{
    // The string has 8 bytes for the first line, 9 for "and a NUL" and the NUL itself, 18 in all.
    // The length must be given, or the NUL would be lost.
    m_tree.File(L"late\\late.txt", std::string("needle\r\nand a NUL\0", 18));
    CliRun run = RunCliProgram({L"--text", L"needle", L"--replace", L"pin", m_tree.Root() + L"\\late"});
    EXPECT_EQ(3, run.exit_code) << run.err;
    EXPECT_EQ(std::vector<std::string>{P(L"late\\late.txt") + " (replace failed: File contains a NULL character)"},
              run.OutLines());
    run = RunCliProgram({L"--text", L"needle", L"--replace", L"pin", L"--quiet", m_tree.Root() + L"\\late"});
    EXPECT_EQ(3, run.exit_code) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    // A file whose replacement failed counts as an error and not as found, so found stays 0
    // although the text is there.
    EXPECT_NE(std::string::npos, run.err.find("found: 0, skipped: 0, errors: 1")) << run.err;
}

TEST_F(CliEndToEnd, MatchesArePrintedWithLineAndContext)
{
    CliRun run = RunCliProgram({L"--text", L"needle", L"--matches", L"--names", L"a.txt", m_tree.Root()});
    EXPECT_EQ(0, run.exit_code);
    // The context is one line of output, so each carriage return and each line feed becomes a
    // space, two for every line end. The file is short enough for both matches to show the same
    // context; the line number tells them apart.
    const std::vector<std::string> expected = {P(L"a.txt"), P(L"a.txt") + ":1:one needle  two  needle three  ...",
                                               P(L"a.txt") + ":3:one needle  two  needle three  ..."};
    EXPECT_EQ(expected, run.OutLines());
}

TEST_F(CliEndToEnd, MatchesCutShortAreMarkedIncomplete)
{
    // The search decides on the first read block, which holds the needle;
    // the match build reads on to lines of a's, where (a+)+\d backtracks
    // past the engine's limit.
    std::string hard = "needle\r\n";
    while (hard.size() < 1100000) hard += std::string(98, 'b') + "\r\n";
    // No digit follows the a's, so the pattern must fail on each of these lines. Thirty a's can be
    // split into groups in 2^29 ways, about 537 million, which is far more than the engine will
    // try.
    for (int i = 0; i < 200; ++i) hard += std::string(30, 'a') + "\r\n";
    m_tree.File(L"hard.txt", hard);
    CliRun run = RunCliProgram({L"--text", L"needle|(a+)+\\d", L"--regex", L"--matches", L"--names", L"hard.txt",
                                m_tree.Root()});
    EXPECT_EQ(0, run.exit_code) << run.err;
    const std::vector<std::string> lines = run.OutLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(P(L"hard.txt"), lines.front());
    // The search with rfind from position 0 tests only whether the line begins with this text. The
    // mark must be the last line, after the matches that were built, and the file still counts as
    // found with exit code 0.
    EXPECT_EQ(0u, lines.back().rfind("incomplete: " + P(L"hard.txt") + ": ", 0)) << lines.back();
}

TEST_F(CliEndToEnd, ReplaceRunCountsAndChangesFiles)
{
    m_tree.File(L"late.txt", std::string("needle\r\nand a NUL\0", 18));
    m_tree.File(L"ro\\r.txt", "needle");
    // Set after the file is written, because the attribute would prevent writing it.
    m_tree.AddAttributes(L"ro\\r.txt", FILE_ATTRIBUTE_READONLY);
    CliRun run = RunCliProgram({L"--text", L"needle", L"--replace", L"pin", L"--names", L"*.txt", L"--backup",
                                L"--matches", m_tree.Root()});
    EXPECT_EQ(3, run.exit_code) << run.err;   // one file failed
    const std::vector<std::string> lines = run.OutLines();
    // The run also reports other files, so these checks look for single lines and do not compare
    // the whole output.
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), P(L"a.txt") + " (2 replaced)"));
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), P(L"sub\\c.txt") + " (1 replaced)"));
    // The match is printed with its old text, although the file itself holds "pin" by then.
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), P(L"a.txt") + ":3:one needle  two  needle three  ..."));
    // A NUL after the match fails the replacement; the file stays as it was.
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(),
                                     P(L"late.txt") + " (replace failed: File contains a NULL character)"));
    EXPECT_NE(std::string::npos, run.err.find(", errors: 1,")) << run.err;
    // The expected bytes are built with their length, so that the NUL at the end is compared too.
    EXPECT_EQ(std::string("needle\r\nand a NUL\0", 18), m_tree.Read(L"late.txt"));
    EXPECT_EQ("one pin\r\ntwo\r\npin three\r\n", m_tree.Read(L"a.txt"));
    // With --backup the old content stays beside the changed file, under the full name plus .bak.
    EXPECT_EQ("one needle\r\ntwo\r\nneedle three\r\n", m_tree.Read(L"a.txt.bak"));
    // Read-only files are skipped by default, replaced when asked.
    EXPECT_EQ("needle", m_tree.Read(L"ro\\r.txt"));
    // Looks in ro alone, because the first run has already changed needles elsewhere in the tree.
    run = RunCliProgram({L"--text", L"needle", L"--replace", L"pin", L"--readonly-files", L"replace",
                         m_tree.Root() + L"\\ro"});
    EXPECT_EQ(std::vector<std::string>{P(L"ro\\r.txt") + " (1 replaced)"}, run.OutLines());
    EXPECT_EQ("pin", m_tree.Read(L"ro\\r.txt"));
}

// A read-only file that the policy leaves alone was neither printed nor
// counted: a run whose only match it was said that nothing was found.
TEST_F(CliEndToEnd, ReadOnlyFileLeftAloneIsASkippedRecord)
{
    m_tree.File(L"ro\\r.txt", "needle");
    m_tree.AddAttributes(L"ro\\r.txt", FILE_ATTRIBUTE_READONLY);
    CliRun run = RunCliProgram({L"--text", L"needle", L"--replace", L"pin", L"--all", m_tree.Root() + L"\\ro"});
    // The file holds the text but was not changed, so for the exit code nothing was found. The
    // skipped line tells the user why.
    EXPECT_EQ(1, run.exit_code) << run.err;
    EXPECT_EQ(std::vector<std::string>{"skipped: " + P(L"ro\\r.txt") + ": Read-only file left unchanged"},
              run.OutLines());
    EXPECT_NE(std::string::npos, run.err.find("found: 0, skipped: 1, errors: 0")) << run.err;
    EXPECT_EQ("needle", m_tree.Read(L"ro\\r.txt"));
}

TEST_F(CliEndToEnd, FiltersAndHexSearch)
{
    CliRun run = RunCliProgram({L"--folders", L"only", m_tree.Root()});
    EXPECT_EQ(std::vector<std::string>{P(L"sub")}, run.OutLines());
    // Both ends of the interval count: b.log has 9 bytes and c.txt has 10. The files of 6 and 7
    // bytes and a.txt with 31 fall outside.
    run = RunCliProgram({L"--size", L"9:10", L"--names", L"*", m_tree.Root()});
    EXPECT_EQ(Sorted({P(L"b.log"), P(L"sub\\c.txt")}), Sorted(run.OutLines()));
    // These are the bytes of "eed", which stand inside "needle", so a hex search also finds a part
    // of a word.
    run = RunCliProgram({L"--hex", L"--text", L"656564", L"--names", L"*.txt", L"--no-subfolders", m_tree.Root()});
    EXPECT_EQ(Sorted({P(L"a.txt"), P(L"caf\u00E9.txt")}), Sorted(run.OutLines()));
    // The caret must match at the start of a line, not just of the file: "needle three" is the
    // third line of a.txt. In c.txt the word does not start its line, and in the accented file no
    // "t" follows it.
    run = RunCliProgram({L"--regex", L"--text", L"^needle\\s+t", L"--quiet", m_tree.Root()});
    EXPECT_EQ(std::vector<std::string>{P(L"a.txt")}, run.OutLines());
    // The files were made moments ago, so a range that ends in 1990 leaves none.
    run = RunCliProgram({L"--modified", L"1990-01-01:1990-12-31", m_tree.Root()});
    EXPECT_EQ(1, run.exit_code);
}

TEST_F(CliEndToEnd, BadInputExitsWithTwoAndOneLine)
{
    // The message is the expected beginning of standard error, which lets a case leave out parts
    // that vary, such as the regex engine's reason or the path of the tree.
    struct Case { std::vector<std::wstring> args; const char* message; };
    const Case cases[] = {
        {{L"--frobnicate", m_tree.Root()}, "orvanta-cli: Unknown option: --frobnicate"},
        {{m_tree.Root(), L"--names"}, "orvanta-cli: Option --names needs a value"},
        {{L"--size", L"big:", m_tree.Root()}, "orvanta-cli: Incorrect size interval: big:"},
        {{L"--hex", L"--text", L"XYZ", m_tree.Root()}, "orvanta-cli: Text must be in hex format"},
        {{L"--hex", L"--text", L"656", m_tree.Root()},
         "orvanta-cli: Hex text must have two digits for each byte: it has an odd number of digits"},
        {{L"--regex", L"--text", L"[a", m_tree.Root()}, "orvanta-cli: Invalid regular expression: "},
        {{m_tree.Root() + L";" + m_tree.Root() + L"\\missing"},
         "orvanta-cli: Path \"" },
        {{}, "orvanta-cli: Path to look in is not specified"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const CliRun run = RunCliProgram(c.args);
        EXPECT_EQ(2, run.exit_code);
        EXPECT_TRUE(run.out.empty());
        EXPECT_EQ(0u, run.err.find(c.message)) << run.err;
        // The first line feed must be the last character, so the message is one finished line with
        // nothing after it.
        EXPECT_EQ(run.err.size() - 1, run.err.find('\n')) << "one line: " << run.err;
    }
    // The table could check only how this message begins, since the path differs for each tree.
    // Here the missing folder must be named.
    const CliRun missing = RunCliProgram({m_tree.Root() + L"\\missing"});
    EXPECT_NE(std::string::npos, missing.err.find(P(L"missing") + "\" does not exist")) << missing.err;
}

TEST_F(CliEndToEnd, SettingsFolderGivesTheSkipList)
{
    // These settings turn the usual result round: txt files are skipped and photo.jpg is searched.
    // That shows the list comes from the given folder and not from the defaults.
    m_tree.File(L"store\\settings.xml",
                "<settings version=\"1\"><window_pos left=\"0\" top=\"0\" width=\"0\" height=\"0\"/>"
                "<ignore_files>1</ignore_files><extensions><extension name=\"*\" handler=\"1\"/>"
                "<extension name=\"txt\" handler=\"0\"/></extensions></settings>");
    CliRun run = RunCliProgram({L"--text", L"needle", L"--all", L"--settings", m_tree.Root() + L"\\store",
                                L"--names", L"*.txt;*.jpg", m_tree.Root() + L"\\sub"});
    EXPECT_EQ(0, run.exit_code) << run.err;
    EXPECT_EQ(Sorted({"skipped: " + P(L"sub\\c.txt") + ": File extension is in the skip list",
                      "skipped: " + P(L"sub\\nul.txt") + ": File extension is in the skip list",
                      P(L"sub\\photo.jpg")}),
              Sorted(run.OutLines()));
    // A settings folder that does not exist is bad input. The program must not go on with default
    // settings.
    EXPECT_EQ(2, RunCliProgram({L"--settings", m_tree.Root() + L"\\nowhere", m_tree.Root()}).exit_code);
}

TEST_F(CliEndToEnd, HelpAndVersion)
{
    CliRun run = RunCliProgram({L"--help"});
    EXPECT_EQ(0, run.exit_code);
    // Help and version go to standard output with exit code 0, unlike the messages for bad input.
    // Just fixed parts are compared, so the rest of the wording can change.
    EXPECT_EQ(0u, run.out.find("Usage: orvanta-cli [options] PATH"));
    EXPECT_NE(std::string::npos, run.out.find("3 a replace run in which")) << run.out;
    run = RunCliProgram({L"--version"});
    EXPECT_EQ(0, run.exit_code);
    EXPECT_EQ(0u, run.out.find("orvanta-cli "));
}

TEST(CliInterrupt, CtrlCStopsAReplacementCleanly)
{
    CTestTree tree;
    tree.File(L"first.txt", "needle");
    // Three read blocks: the signal comes while the second is held.
    std::string big;
    // The size follows the reader's own block size, so the file still spans three blocks if that
    // constant changes.
    while (big.size() < 3 * CTextFileReader::kBlockBytes)
        big += "needle and some more text to make up sixty-four bytes a line\r\n";
    tree.File(L"later\\big.txt", big);
    CliRun run;
    if (!RunCliInterruptedInBigTxt({L"--text", L"needle", L"--replace", L"pin", tree.Root()}, run))
        GTEST_SKIP() << "no console signal can be sent here";
    EXPECT_EQ(130, run.exit_code) << run.out << run.err;
    // The file finished before the signal stays replaced: an interrupt stops the run but does not
    // undo it.
    EXPECT_EQ("pin", tree.Read(L"first.txt"));
    // Compared inside EXPECT_TRUE so that a failure does not print both large texts.
    EXPECT_TRUE(tree.Read(L"later\\big.txt") == big) << "the interrupted file changed";
    // No temporary file is left beside it.
    WIN32_FIND_DATAW entry;
    HANDLE find = ::FindFirstFileW(tree.Path(L"later\\*").c_str(), &entry);
    // Must stop the test on failure, because the loop below reads the entry before it asks for
    // another.
    ASSERT_NE(INVALID_HANDLE_VALUE, find);
    int files = 0;
    // FindFirstFileW has already filled in the first entry, so it is examined before the next is
    // fetched. The entries "." and ".." are folders and are not counted.
    do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++files;
    } while (::FindNextFileW(find, &entry));
    ::FindClose(find);
    EXPECT_EQ(1, files);
}

}  // namespace
