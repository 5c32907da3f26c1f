/*
 * Checks the export formats and the match counts of the console program by parsing its output
 * instead of comparing raw text. One table supplies both the files written to the tree and the
 * results expected for them, so the two cannot drift apart. The parsed rows or objects are mostly
 * looked up by full path, which leaves the order of the files open, and a total then rules out
 * extra ones. The counting test uses a table and tree of its own.
 */
#include "CliRunner.h"
#include "ExportParsers.h"
#include "TestTree.h"
#include "storage/export/RecordRows.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <windows.h>

#include <algorithm>
#include <map>

namespace {

// What the tree holds, and what each file's export row must say.
struct ExpectedFile {
    const wchar_t* relative;
    // A plain C string, also used to work out the expected size, so the content cannot hold a NUL.
    const char* bytes;
    std::vector<int> match_lines;  // lines of "needle"; empty: not found
};

const std::vector<ExpectedFile>& Table()
{
    // The rows are chosen to strain the formats: a name with an equals sign, a comma and quotes
    // for the spreadsheet rules, a script element in the text for HTML, and an accented name for
    // the encoding. The list is built at the first call and then shared.
    static const std::vector<ExpectedFile> files = {
        {L"a.txt", "one needle\r\ntwo\r\nneedle three\r\n", {1, 3}},
        {L"b.log", "nothing\r\n", {}},
        {L"sub\\c.txt", "a needle\r\n", {1}},
        {L"sub\\=cmd,'q'.txt", "x\r\n<script>needle</script>\r\n", {2}},
        {L"caf\u00E9.txt", "needle needle", {1, 1}},
    };
    return files;
}

class CliFormats : public testing::Test {
protected:
    void SetUp() override
    {
        for (const ExpectedFile& file : Table())
            m_tree.File(file.relative, file.bytes);
        // Kept out of the table because it is skipped for its extension, so it belongs to neither
        // the found files nor those without a match.
        m_tree.File(L"sub\\photo.jpg", "needle");
    }

    // Uses the program's own date formatter. The tests therefore check that the right file's time
    // is in the column, not how a date is written.
    std::wstring Modified(const std::wstring& relative) const
    {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        ::GetFileAttributesExW(m_tree.Path(relative).c_str(), GetFileExInfoStandard, &data);
        return FormatModifiedDate(data.ftLastWriteTime);
    }

    CTestTree m_tree;
};

// Cuts at the last backslash: "C:\t\a.txt" gives "C:\t" here and "a.txt" from NameOf. A path
// without a backslash would come back whole from both.
std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.rfind(L'\\')); }
std::wstring NameOf(const std::wstring& path) { return path.substr(path.rfind(L'\\') + 1); }

TEST_F(CliFormats, CsvAndTsvHoldOneRowPerFoundFileReadBackStrictly)
{
    for (const wchar_t* format : {L"csv", L"tsv"}) {
        const bool csv = std::wstring(format) == L"csv";
        // Quiet keeps the row for photo.jpg out, which the row count at the end depends on.
        const CliRun run = RunCliProgram({L"--format", format, L"--quiet", L"--text", L"needle", m_tree.Root()});
        EXPECT_EQ(0, run.exit_code) << run.err;
        // The output must begin with the UTF-8 byte order mark. Its three bytes are cut off before
        // parsing, or they would become part of the first header.
        ASSERT_EQ(0, run.out.compare(0, 3, "\xEF\xBB\xBF"));
        std::vector<std::vector<std::wstring>> records;
        ASSERT_TRUE(ReadCsv(FromUtf8(run.out.substr(3)), csv ? L',' : L'\t', records)) << run.out;
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(L"Path", records[0][0]);
        // If a path came twice, the later row would replace the earlier one here, but the
        // comparison of the totals would still fail.
        std::map<std::wstring, std::vector<std::wstring>> byPath;
        for (size_t i = 1; i < records.size(); ++i)
            byPath[records[i][0]] = records[i];
        size_t found = 0;
        for (const ExpectedFile& file : Table()) {
            const std::wstring path = m_tree.Path(file.relative);
            if (file.match_lines.empty()) {
                EXPECT_EQ(0u, byPath.count(path)) << Utf8(path);
                continue;
            }
            ++found;
            ASSERT_EQ(1u, byPath.count(path)) << Utf8(path);
            const std::wstring name = NameOf(path);
            // A name that a spreadsheet would run is kept as text.
            const std::wstring shown = name[0] == L'=' ? L"'" + name : name;
            // The columns are path, folder, name, size, date, matches, state and reason. Matches
            // is empty because nothing asked for a count. Only the name gets the apostrophe, since
            // the path does not begin with the equals sign.
            EXPECT_EQ((std::vector<std::wstring>{path, FolderOf(path), shown,
                                                 std::to_wstring(std::string(file.bytes).size()),
                                                 Modified(file.relative), L"", L"Found", L""}),
                      byPath[path]);
        }
        // The header is a record too: four found files make five records.
        EXPECT_EQ(found + 1, records.size());
    }
}

TEST_F(CliFormats, JsonWithMatchesGivesEveryFileItsMatchLines)
{
    const CliRun run = RunCliProgram({L"--json", L"--quiet", L"--text", L"needle", m_tree.Root()});
    EXPECT_EQ(0, run.exit_code) << run.err;
    Json json;
    ASSERT_TRUE(CJsonParser(run.out).Parse(json)) << run.out;
    std::map<std::wstring, JsonObject> byPath;
    for (const Json& file : Arr(Obj(json).at("files")))
        byPath[Str(Obj(file).at("path"))] = Obj(file);
    size_t found = 0;
    for (const ExpectedFile& file : Table()) {
        const std::wstring path = m_tree.Path(file.relative);
        // A file without a match needs no check here. If it were exported, the total after the
        // loop would be one too high.
        if (file.match_lines.empty())
            continue;
        ++found;
        ASSERT_EQ(1u, byPath.count(path)) << Utf8(path);
        const JsonObject& object = byPath[path];
        // The parser holds numbers as double. Any other type, null included, makes std::get throw,
        // and the test fails.
        EXPECT_EQ(double(file.match_lines.size()), std::get<double>(object.at("matches").value));
        std::vector<int> lines;
        for (const Json& match : Arr(object.at("match_list"))) {
            lines.push_back(int(std::get<double>(Obj(match).at("line").value)));
            EXPECT_EQ(L"needle", Str(Obj(match).at("old")));
        }
        // The lines are compared unsorted, so the matches must be listed in the order of the file.
        EXPECT_EQ(file.match_lines, lines) << Utf8(path);
    }
    EXPECT_EQ(found, byPath.size());

    // --format json alone is the list: no matches built, none counted.
    const CliRun list = RunCliProgram({L"--format", L"json", L"--quiet", L"--text", L"needle", m_tree.Root()});
    ASSERT_TRUE(CJsonParser(list.out).Parse(json)) << list.out;
    for (const Json& file : Arr(Obj(json).at("files"))) {
        // The list is present but empty, and the number is null and not 0: a zero would claim that
        // the matches had been counted.
        EXPECT_TRUE(Arr(Obj(file).at("match_list")).empty());
        EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(Obj(file).at("matches").value));
    }
}

// Counts the element itself and then everything below it, so a mark is found however deeply the
// report nests it.
int CountElements(const tinyxml2::XMLElement& e, const char* name)
{
    int count = std::string(e.Name()) == name ? 1 : 0;
    for (const tinyxml2::XMLElement* child = e.FirstChildElement(); child; child = child->NextSiblingElement())
        count += CountElements(*child, name);
    return count;
}

TEST_F(CliFormats, HtmlIsTheWellFormedReportWithEveryMatchMarked)
{
    const CliRun run = RunCliProgram({L"--format", L"html", L"--text", L"needle", m_tree.Root()});
    EXPECT_EQ(0, run.exit_code) << run.err;
    tinyxml2::XMLDocument doc;
    // An XML parser refuses unclosed or wrongly nested tags, so parsing alone proves the report
    // well formed. The checks on the tree below need it to have succeeded.
    ASSERT_EQ(tinyxml2::XML_SUCCESS, doc.Parse(run.out.data(), run.out.size())) << doc.ErrorStr();
    size_t matches = 0;
    for (const ExpectedFile& file : Table())
        matches += file.match_lines.size();
    // The table gives 2 + 1 + 1 + 2 = 6 marks.
    EXPECT_EQ(int(matches), CountElements(*doc.RootElement(), "mark"));
    // One file contains a script element as text. Copied without escaping, it would be counted
    // here as a real element.
    EXPECT_EQ(0, CountElements(*doc.RootElement(), "script"));
    EXPECT_NE(std::string::npos, run.out.find("&lt;script&gt;"));
    EXPECT_NE(std::string::npos, run.out.find("<li>Text: needle</li>"));
    EXPECT_NE(std::string::npos, run.out.find(Utf8(L"<h2>" + m_tree.Path(L"caf\u00E9.txt") + L"</h2>")));
}

TEST_F(CliFormats, SkippedRecordsAreRowsWithTheirReasonAndBadFormatsAreRefused)
{
    const CliRun run = RunCliProgram({L"--format", L"csv", L"--text", L"needle", m_tree.Root() + L"\\sub"});
    EXPECT_EQ(0, run.exit_code) << run.err;
    std::vector<std::vector<std::wstring>> records;
    ASSERT_TRUE(ReadCsv(FromUtf8(run.out.substr(3)), L',', records)) << run.out;
    const auto skipped = std::find_if(records.begin(), records.end(), [&](const std::vector<std::wstring>& r) {
        return r[0] == m_tree.Path(L"sub\\photo.jpg");
    });
    // Must stop the test if the row is absent, because the next lines read through the iterator.
    ASSERT_NE(records.end(), skipped) << run.out;
    EXPECT_EQ(L"Skipped", (*skipped)[6]);
    EXPECT_EQ(L"File extension is in the skip list", (*skipped)[7]);
    EXPECT_NE(std::string::npos, run.err.find("found: 2, skipped: 1, errors: 0")) << run.err;

    // The format names are exact: capitals or a leading dot are refused before any output is
    // written.
    for (const wchar_t* bad : {L"xml", L"CSV", L".csv"}) {
        const CliRun refused = RunCliProgram({L"--format", bad, m_tree.Root()});
        EXPECT_EQ(2, refused.exit_code) << Utf8(bad);
        EXPECT_NE(std::string::npos, refused.err.find("Option --format takes csv, tsv, json or html")) << refused.err;
        EXPECT_TRUE(refused.out.empty());
    }
}

TEST(CliCount, EachFileHasItsNumberOfMatchesAndTheSummaryTheirSum)
{
    struct CountCase {
        const wchar_t* relative;
        const char* bytes;
        int plain;    // matches of "needle", any case
        int regex;    // matches of "ne+dle\\b", case-sensitive
    };
    // The two counts differ where case or the word end matters. In overlap.txt the plain search
    // finds 3, but the first needle is followed by "n", so \b leaves 2. In inside.txt the plain
    // search takes "needles", while the regex takes "neeedle" with its three e's.
    const CountCase table[] = {
        {L"one.txt", "needle", 1, 1},
        {L"three.txt", "needle Needle\r\nNEEDLE\r\n", 3, 1},
        {L"inside.txt", "needles neeedle", 1, 1},
        {L"overlap.txt", "needleneedle needle", 3, 2},
        {L"none.txt", "nothing here", 0, 0},
        {L"sub\\lines.txt", "needle\r\n\r\nneedle\nx needle\n", 3, 3},
    };
    CTestTree tree;
    for (const CountCase& c : table)
        tree.File(c.relative, c.bytes);
    for (const bool regex : {false, true}) {
        std::vector<std::wstring> args = {L"--count", L"--quiet", L"--text", regex ? L"ne+dle\\b" : L"needle"};
        if (regex) {
            args.push_back(L"--regex");
            args.push_back(L"--case");
        }
        args.push_back(tree.Root());
        const CliRun run = RunCliProgram(args);
        EXPECT_EQ(0, run.exit_code) << run.err;
        std::vector<std::string> expected;
        int sum = 0;
        for (const CountCase& c : table) {
            const int count = regex ? c.regex : c.plain;
            sum += count;
            // A file without matches gets no line, not a line with zero.
            if (count > 0)
                expected.push_back(Utf8(tree.Path(c.relative)) + ":" + std::to_string(count));
        }
        std::vector<std::string> lines = run.OutLines();
        std::sort(lines.begin(), lines.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, lines) << (regex ? "regex" : "plain");
        // The sum is 11 for the plain search and 8 for the regex.
        EXPECT_NE(std::string::npos, run.err.find(", matches: " + std::to_string(sum) + ", seconds: ")) << run.err;
    }

    // With a format, the Matches column.
    const CliRun csv = RunCliProgram({L"--count", L"--quiet", L"--format", L"csv", L"--text", L"needle", tree.Root()});
    std::vector<std::vector<std::wstring>> records;
    ASSERT_TRUE(ReadCsv(FromUtf8(csv.out.substr(3)), L',', records)) << csv.out;
    size_t rows = 0;
    for (const CountCase& c : table) {
        const auto row = std::find_if(records.begin(), records.end(), [&](const std::vector<std::wstring>& r) {
            return r[0] == tree.Path(c.relative);
        });
        if (c.plain == 0) {
            // The zero rule holds for the table formats too: none.txt has no row.
            EXPECT_EQ(records.end(), row);
            continue;
        }
        ++rows;
        ASSERT_NE(records.end(), row) << Utf8(tree.Path(c.relative));
        EXPECT_EQ(std::to_wstring(c.plain), (*row)[5]);
    }
    EXPECT_EQ(rows + 1, records.size());

    // Without a text there is nothing to count, so the option alone is bad input.
    const CliRun refused = RunCliProgram({L"--count", tree.Root()});
    EXPECT_EQ(2, refused.exit_code);
    EXPECT_NE(std::string::npos, refused.err.find("Option --count needs a text to find")) << refused.err;
}

} // namespace
