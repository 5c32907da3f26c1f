/*
 * Builds one fixed report with three awkward rows, writes it as CSV, TSV, JSON and HTML, and reads
 * the bytes back with a separate parser for comparison with the rows. Report() and Rows() give the
 * same data on each call, so a test can call Rows() again for its expected values. Written() takes
 * a writer through Begin, one Row per row and End, and hands back the collected bytes. The file
 * test works in a temporary tree instead, and the last test covers the lookup of a format by name.
 */
#include "ExportParsers.h"
#include "TestTree.h"
#include "storage/export/ResultsExport.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace {

ExportReport Report()
{
    return {L"Search <1>", {L"Text: spin_lock", L"Folders: C:\\src"}, L"2026-12-19 01:00"};
}

// Rows that hold what breaks naive writers: separators, quotes, line ends,
// formulas, markup, control characters and a surrogate without its pair.
std::vector<ExportRow> Rows()
{
    // The count 3 is given separately from match_list, which has two entries. In the rows below, a
    // size or count of -1 stands for "no value" and must come out as an empty cell or a JSON null.
    ExportRow plain{L"C:\\src\\a.c", L"C:\\src", L"a.c", 1536, L"2026-12-18 10:00", 3, L"Found", L"", {}};
    // The pair after the text is the offset and length of the match: 4 and 9 pick "spin_lock" out
    // of "int spin_lock(x);", 0 and 8 pick "<script>" out of the second line.
    plain.match_list = {{12, 5, L"int spin_lock(x);", 4, 9, L"", false},
                        {40, 1, L"<script>alert(1)</script> & \"q\"", 0, 8, L"<b>", true}};
    ExportRow tricky{L"C:\\src\\=SUM(A1),\"x\"\r\n.txt", L"C:\\src", L"=SUM(A1),\"x\"\r\n.txt", 0, L"", -1, L"Found",
                     L"", {}};
    // The lone surrogate is appended as a wchar_t because a universal character name may not
    // denote one. The emoji after it becomes a proper pair.
    tricky.match_list = {{1, 1, std::wstring(L"tab\there\x01 lone ") + wchar_t(0xD800) + L" pair \U0001F600", 0, 3,
                          L"", false}};
    // The name and the reason start with @ and +, but the path starts with C, so defusing can be
    // seen to work on each cell's own first character.
    ExportRow folder{L"C:\\src\\@dir", L"C:\\src", L"@dir", -1, L"2026-12-01 00:00", -1, L"Skipped",
                     L"+skipped extension", {}};
    return {plain, tricky, folder};
}

std::string Written(ExportFormat format)
{
    std::string out;
    auto writer = MakeResultsWriter(format, out);
    writer->Begin(Report());
    for (const ExportRow& row : Rows())
        writer->Row(row);
    // End() comes before the text is used: JSON and HTML are complete only once their closing
    // parts are written.
    writer->End();
    return out;
}

TEST(ResultsExport, CsvAndTsvReadBackByAStrictReaderWithFormulasDefused)
{
    for (const ExportFormat format : {ExportFormat::Csv, ExportFormat::Tsv}) {
        const bool csv = format == ExportFormat::Csv;
        const std::string bytes = Written(format);
        // The UTF-8 byte order mark must lead the file. It is cut off below, or it would become
        // part of the first heading, "Path".
        ASSERT_EQ(bytes.compare(0, 3, "\xEF\xBB\xBF"), 0);
        std::vector<std::vector<std::wstring>> records;
        ASSERT_TRUE(ReadCsv(FromUtf8(bytes.substr(3)), csv ? L',' : L'\t', records)) << bytes;
        // One heading record and three rows. The line end inside the tricky name must not start a
        // fifth record, and the indexing below relies on the count.
        ASSERT_EQ(records.size(), 4u);
        EXPECT_EQ(records[0], (std::vector<std::wstring>{L"Path", L"Folder", L"Name", L"Size", L"Modified",
                                                         L"Matches", L"List", L"Reason"}));
        EXPECT_EQ(records[1], (std::vector<std::wstring>{L"C:\\src\\a.c", L"C:\\src", L"a.c", L"1536",
                                                         L"2026-12-18 10:00", L"3", L"Found", L""}));
        // A name a spreadsheet would run is kept as text; TSV, which cannot
        // quote, turns the line end into spaces.
        EXPECT_EQ(records[2][2], csv ? L"'=SUM(A1),\"x\"\r\n.txt" : L"'=SUM(A1),\"x\"  .txt");
        EXPECT_EQ(records[2][5], L"");
        // Only the cells that begin with @ or + get the apostrophe. Size and match count are both
        // -1 here, hence the two empty cells.
        EXPECT_EQ(records[3], (std::vector<std::wstring>{L"C:\\src\\@dir", L"C:\\src", L"'@dir", L"",
                                                         L"2026-12-01 00:00", L"", L"Skipped", L"'+skipped extension"}));
    }
}

TEST(ResultsExport, JsonIsValidAndHoldsEveryFileWithItsMatches)
{
    Json json;
    const std::string bytes = Written(ExportFormat::Json);
    ASSERT_TRUE(CJsonParser(bytes).Parse(json)) << bytes;
    const JsonObject& top = Obj(json);
    EXPECT_EQ(Str(top.at("title")), L"Search <1>");
    EXPECT_EQ(Arr(top.at("criteria")).size(), 2u);
    const JsonArray& files = Arr(top.at("files"));
    ASSERT_EQ(files.size(), 3u);
    const std::vector<ExportRow> rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const JsonObject& file = Obj(files[i]);
        EXPECT_EQ(Str(file.at("path")), rows[i].path);
        EXPECT_EQ(Str(file.at("list")), rows[i].list);
        const JsonArray& matches = Arr(file.at("match_list"));
        // The folder row has no matches but still needs its "match_list" key, holding an empty
        // array.
        ASSERT_EQ(matches.size(), rows[i].match_list.size());
        for (size_t m = 0; m < matches.size(); ++m) {
            const ExportMatch& expected = rows[i].match_list[m];
            const JsonObject& match = Obj(matches[m]);
            EXPECT_EQ(std::get<double>(match.at("line").value), expected.line);
            EXPECT_EQ(Str(match.at("text")), expected.text);  // the lone surrogate too, escaped
            EXPECT_EQ(Str(match.at("old")), expected.text.substr(size_t(expected.match_at), size_t(expected.match_length)));
            // "new" is present only for a replaced match, so a reader can tell "not replaced" from
            // "replaced by nothing".
            EXPECT_EQ(match.count("new") == 1, expected.replaced);
        }
    }
    EXPECT_EQ(std::get<double>(Obj(files[0]).at("size").value), 1536);
    EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(Obj(files[2]).at("size").value));
    EXPECT_EQ(Str(Obj(files[2]).at("reason")), L"+skipped extension");
}

// Every element and its text, in document order.
void Collect(const tinyxml2::XMLElement& e, std::vector<std::string>& names, std::string& text)
{
    names.push_back(e.Name());
    // Recursing in the middle of the walk keeps text pieces in reading order, even where an
    // element splits a sentence. Nodes that are neither element nor text, such as comments, are
    // passed over.
    for (const tinyxml2::XMLNode* n = e.FirstChild(); n; n = n->NextSibling()) {
        if (const auto* child = n->ToElement())
            Collect(*child, names, text);
        else if (const auto* t = n->ToText())
            text += t->Value();
    }
}

TEST(ResultsExport, HtmlIsWellFormedInertAndShowsMarkupAsText)
{
    const std::string bytes = Written(ExportFormat::Html);
    tinyxml2::XMLDocument doc;
    // An XML parser is stricter than a browser: an unclosed tag or a bare & in the page fails here
    // instead of being repaired.
    ASSERT_EQ(doc.Parse(bytes.data(), bytes.size()), tinyxml2::XML_SUCCESS) << doc.ErrorStr();
    std::vector<std::string> names;
    std::string text;
    Collect(*doc.RootElement(), names, text);
    EXPECT_EQ(std::count(names.begin(), names.end(), "script"), 0);
    EXPECT_NE(text.find("<script>"), std::string::npos);
    // The line is looked for in two pieces, split where its match ends at offset 8, so that
    // replacement text shown in between does not matter.
    EXPECT_NE(text.find("alert(1)</script> & \"q\""), std::string::npos);
    EXPECT_EQ(std::count(names.begin(), names.end(), "mark"), 2);  // two plain matches
    EXPECT_EQ(std::count(names.begin(), names.end(), "ins"), 1);   // one replaced match
    // Searched in the raw bytes, since Collect() gathers no attributes.
    EXPECT_NE(bytes.find("Content-Security-Policy\" content=\"default-src 'none'"), std::string::npos);
    EXPECT_NE(text.find("Search <1>"), std::string::npos);
}

TEST(ResultsExport, WritesWholeFilesOrNone)
{
    CTestTree tree;
    tree.File(L"old.csv", "kept");
    // Set before the call, so the export is cancelled from the outset and must leave the old
    // content alone.
    std::atomic<bool> cancel{true};
    std::vector<ExportRow> many(10000, Rows()[0]);
    EXPECT_EQ(ExportResultsToFile(tree.Path(L"old.csv"), ExportFormat::Csv, Report(), many, &cancel),
              ExportOutcome::Cancelled);
    EXPECT_EQ(tree.Read(L"old.csv"), "kept");
    // The listing also shows that no temporary file stays behind after the cancelled export.
    EXPECT_EQ(tree.Listing(), L"old.csv");

    std::vector<size_t> progress;
    EXPECT_EQ(ExportResultsToFile(tree.Path(L"old.csv"), ExportFormat::Csv, Report(), many, nullptr,
                                  [&](size_t done) { progress.push_back(done); }),
              ExportOutcome::Written);
    const std::string written = tree.Read(L"old.csv");
    // The repeated row has no line end in its cells, so line ends count records: 10000 rows and
    // the heading.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 10001);
    ASSERT_FALSE(progress.empty());
    // The last report must give the full row count, so that a progress display ends at its
    // maximum.
    EXPECT_EQ(progress.back(), many.size());

    EXPECT_EQ(ExportResultsToFile(tree.Path(L"no such folder\\x.csv"), ExportFormat::Csv, Report(), many),
              ExportOutcome::Failed);
}

TEST(ResultsExport, KnowsEachFormatByItsName)
{
    struct NameCase {
        const wchar_t* name;
        bool known;
        ExportFormat format;
    };
    for (const NameCase c : {NameCase{L"csv", true, ExportFormat::Csv}, NameCase{L"R.CSV", true, ExportFormat::Csv},
                             NameCase{L"a.tsv", true, ExportFormat::Tsv}, NameCase{L"json", true, ExportFormat::Json},
                             NameCase{L"x.htm", true, ExportFormat::Html}, NameCase{L"x.xml", false, ExportFormat::Csv}}) {
        ExportFormat format = ExportFormat::Csv;
        EXPECT_EQ(ExportFormatFromName(c.name, format), c.known) << c.name;
        // For an unknown name only the return value is fixed; the format argument is left
        // unchecked.
        if (c.known) {
            EXPECT_EQ(format, c.format) << c.name;
        }
    }
}

} // namespace
