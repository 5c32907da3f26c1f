/*
 * Saves lists of search results as XML files named by page id, loads them back, and checks what a
 * load makes of missing, broken or incomplete files. Record() builds the entries, and
 * NamesAndKinds() reduces a list to "name:kind" strings so that order and grouping are compared in
 * one step. The fixture creates the search_results folder before each of its tests, because the
 * files go there. The last test compares a quick look at a file's start with the answer of a whole
 * load.
 */
#include "storage/ResultsFile.h"
#include "storage/XmlValues.h"

#include "TestTree.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

std::unique_ptr<FileFindResult> Record(const wchar_t* name, FindResultKind kind,
                                       FindReason reason = FindReason::None)
{
    auto result = std::make_unique<FileFindResult>();
    result->name = name;
    result->folder = L"C:\\data\\";
    result->size = 1536;
    const std::wstring text = name;
    // The type is what follows the last dot: "a.txt" gives "txt", while "odd" has no dot and gets
    // an empty type.
    const size_t dot = text.rfind(L'.');
    result->type = dot == std::wstring::npos ? L"" : text.substr(dot + 1);
    result->kind = kind;
    result->reason = reason;
    // A fixed time keeps the saved text the same on each run, so a test can compare whole files.
    result->modified = Int64ToFileTime(133000000000000000LL);
    return result;
}

std::vector<std::wstring> NamesAndKinds(const FileFindResults& results)
{
    std::vector<std::wstring> out;
    // The kind is shown by its number; in the expected strings 2 is found, 3 skipped and 4 error.
    for (const auto& r : results)
        out.push_back(r->name + L":" + std::to_wstring(static_cast<int>(r->kind)));
    return out;
}

class ResultsFileTest : public testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without the
    // folder.
    void SetUp() override
    {
        ASSERT_TRUE(::CreateDirectoryW((m_temp.Path(L"") + L"search_results").c_str(), nullptr));
    }
    std::wstring FilePath(int id) const { return ResultsFilePath(m_temp.Path(L""), id); }

    CTestTree m_temp;
};

TEST_F(ResultsFileTest, FileIsNamedByThePageId)
{
    EXPECT_EQ(m_temp.Path(L"") + L"search_results\\3.xml", FilePath(3));
}

TEST_F(ResultsFileTest, RecordsAreGroupedByKindInListOrder)
{
    // The kinds are mixed on purpose: the file must hold found, skipped and error groups in that
    // order, while a.txt stays before b.txt within its group.
    FileFindResults list;
    list.push_back(Record(L"skipped.jpg", FindResultKind::Skipped, FindReason::SkippedExtension));
    list.push_back(Record(L"a.txt", FindResultKind::Found));
    list.push_back(Record(L"broken.txt", FindResultKind::Error, FindReason::ErrorOpen));
    list.push_back(Record(L"odd", static_cast<FindResultKind>(7)));   // no group: not written
    list.push_back(Record(L"b.txt", FindResultKind::Found));
    ASSERT_TRUE(SaveResults(m_temp.Path(L""), 3, list));
    // The whole text is compared, so attribute order, indentation and the stored reason numbers
    // are all fixed. Changing the number behind a FindReason would alter the meaning of files
    // already on disk.
    EXPECT_EQ("<results version=\"1\">\n"
              "    <found_results>\n"
              "        <result file_name=\"a.txt\" folder=\"C:\\data\\\" size=\"1536\" "
              "date_modified=\"133000000000000000\" type=\"txt\" reason=\"0\"/>\n"
              "        <result file_name=\"b.txt\" folder=\"C:\\data\\\" size=\"1536\" "
              "date_modified=\"133000000000000000\" type=\"txt\" reason=\"0\"/>\n"
              "    </found_results>\n"
              "    <skipped_results>\n"
              "        <result file_name=\"skipped.jpg\" folder=\"C:\\data\\\" size=\"1536\" "
              "date_modified=\"133000000000000000\" type=\"jpg\" reason=\"100\"/>\n"
              "    </skipped_results>\n"
              "    <error_results>\n"
              "        <result file_name=\"broken.txt\" folder=\"C:\\data\\\" size=\"1536\" "
              "date_modified=\"133000000000000000\" type=\"txt\" reason=\"200\"/>\n"
              "    </error_results>\n"
              "</results>\n",
              ReadTestFile(FilePath(3)));

    FileFindResults read;
    ASSERT_TRUE(LoadResults(m_temp.Path(L""), 3, read));
    // The load follows the order of the groups, not that of the saved list: skipped.jpg was first
    // there and is third here. The record of kind 7 is gone.
    EXPECT_EQ((std::vector<std::wstring>{L"a.txt:2", L"b.txt:2", L"skipped.jpg:3", L"broken.txt:4"}),
              NamesAndKinds(read));
    EXPECT_EQ(FindReason::SkippedExtension, read[2]->reason);
    EXPECT_EQ(FindReason::ErrorOpen, read[3]->reason);
    EXPECT_EQ(133000000000000000LL, FileTimeToInt64(read[0]->modified));
}

TEST_F(ResultsFileTest, FolderRecordComesBackWithSizeMinusOneButNotAsFolder)
{
    // The fields set below are a mix: size and type are stored, while is_folder, replace_count,
    // system_error and matches are not and must come back as defaults.
    auto folder = Record(L"a.b", FindResultKind::Found);
    folder->size = -1;
    folder->is_folder = true;
    folder->replace_count = -1;
    folder->system_error = 5;
    folder->matches.push_back(FileFindMatch{3, L"ctx", {{0, 1}}, 9});
    // This overload takes plain pointers and owns nothing; the record stays with its unique_ptr.
    // The null entry must be skipped, which the size of 1 after the load confirms.
    const FileFindResult* view[] = {folder.get(), nullptr};
    ASSERT_TRUE(SaveResults(m_temp.Path(L""), 1, std::vector<const FileFindResult*>(view, view + 2)));
    FileFindResults read;
    ASSERT_TRUE(LoadResults(m_temp.Path(L""), 1, read));
    ASSERT_EQ(1u, read.size());
    EXPECT_EQ(-1, read[0]->size);
    // The type is stored as it was, so a folder named "a.b" keeps "b" although that is no file
    // extension.
    EXPECT_EQ(L"b", read[0]->type);
    EXPECT_FALSE(read[0]->is_folder);
    EXPECT_EQ(0, read[0]->replace_count);
    EXPECT_EQ(0, read[0]->system_error);
    EXPECT_TRUE(read[0]->matches.empty());
}

TEST_F(ResultsFileTest, NoResultsGiveThreeEmptyGroups)
{
    // An empty list still writes its three groups, because a load refuses a file in which one is
    // absent.
    ASSERT_TRUE(SaveResults(m_temp.Path(L""), 2, FileFindResults()));
    EXPECT_EQ("<results version=\"1\">\n    <found_results/>\n    <skipped_results/>\n"
              "    <error_results/>\n</results>\n",
              ReadTestFile(FilePath(2)));
    FileFindResults read;
    EXPECT_TRUE(LoadResults(m_temp.Path(L""), 2, read));
    EXPECT_TRUE(read.empty());
}

// One file content that LoadResults must refuse.
struct BadResultsCase {
    const char* name;
    const char* xml;   // null: no file
};

TEST_F(ResultsFileTest, FileWithoutAllGroupsGivesNothing)
{
    // The fourth case holds a readable record for "a" before the gap. It must not reach the list:
    // a load appends everything or nothing.
    const BadResultsCase cases[] = {
        {"missing", nullptr},
        {"not xml", "<results><found_results>"},
        {"other root", "<params><found_results/><skipped_results/><error_results/></params>"},
        {"no error_results", "<results version='1'><found_results><result file_name='a'/></found_results>"
                             "<skipped_results/></results>"},
        {"no found_results", "<results version='1'><skipped_results/><error_results/></results>"},
    };
    for (const BadResultsCase& c : cases) {
        SCOPED_TRACE(c.name);
        ::DeleteFileW(FilePath(5).c_str());
        // The file of the previous case is deleted first, so a null xml really means that no file
        // exists.
        if (c.xml != nullptr)
            WriteTestFile(FilePath(5), c.xml);
        FileFindResults read;
        // An entry already in the list shows that a failed load neither clears it nor adds to it.
        read.push_back(Record(L"already.txt", FindResultKind::Found));
        EXPECT_FALSE(LoadResults(m_temp.Path(L""), 5, read));
        EXPECT_EQ(std::vector<std::wstring>{L"already.txt:2"}, NamesAndKinds(read));
    }
}

TEST_F(ResultsFileTest, MissingAttributesLeaveDefaultsAndRecordsAreAppended)
{
    // The error group stands first here, yet its record comes last after the load: groups are
    // looked up by name. The missing version does not matter, and the unknown element "other" is
    // skipped.
    WriteTestFile(FilePath(6), "<results><error_results><result file_name='e' reason='206'/></error_results>"
                               "<found_results><result size='-1x' date_modified='junk'/><other/></found_results>"
                               "<skipped_results/></results>");
    FileFindResults read;
    read.push_back(Record(L"already.txt", FindResultKind::Found));
    ASSERT_TRUE(LoadResults(m_temp.Path(L""), 6, read));
    EXPECT_EQ((std::vector<std::wstring>{L"already.txt:2", L":2", L"e:4"}), NamesAndKinds(read));
    // Numbers are read up to the first character that does not fit: "-1x" gives -1 and "junk"
    // gives 0.
    EXPECT_EQ(-1, read[1]->size);
    EXPECT_EQ(0, FileTimeToInt64(read[1]->modified));
    EXPECT_EQ(L"", read[1]->folder);
    EXPECT_EQ(FindReason::ErrorInternal, read[2]->reason);
}

}  // namespace

// Whether a page not yet shown has found files, read from the file's start:
// the answer agrees with a whole read of what the program writes.
TEST_F(ResultsFileTest, TheFilesStartTellsWhetherItHoldsFoundRecords)
{
    struct Case { const char* name; std::vector<FindResultKind> kinds; bool found; };
    const Case cases[] = {
        {"nothing", {}, false},
        {"one found file", {FindResultKind::Found}, true},
        {"skipped and failed only", {FindResultKind::Skipped, FindResultKind::Error}, false},
        {"found after the others in the list", {FindResultKind::Error, FindResultKind::Found}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileFindResults list;
        for (FindResultKind kind : c.kinds)
            list.push_back(Record(L"a.txt", kind));
        ASSERT_TRUE(SaveResults(m_temp.Path(L""), 5, list));
        EXPECT_EQ(c.found, StoredResultsHaveFound(m_temp.Path(L""), 5));
        FileFindResults read;
        ASSERT_TRUE(LoadResults(m_temp.Path(L""), 5, read));
        // Found records are loaded first, so the front entry alone tells whether there are any.
        // Testing for an empty list first keeps front() valid.
        EXPECT_EQ(c.found, !read.empty() && read.front()->kind == FindResultKind::Found);
    }
    // A long first record: its start is all that is read.
    FileFindResults deep;
    deep.push_back(Record(L"deep.txt", FindResultKind::Found));
    // The long folder pushes the end of the record far from the file's start, so an answer that
    // waited for a complete element would fail here.
    deep.front()->folder = L"C:\\" + std::wstring(6000, L'd');
    ASSERT_TRUE(SaveResults(m_temp.Path(L""), 6, deep));
    EXPECT_TRUE(StoredResultsHaveFound(m_temp.Path(L""), 6));

    EXPECT_FALSE(StoredResultsHaveFound(m_temp.Path(L""), 99)) << "no file";
    // An empty group written as an opening and a closing tag counts as empty, just like the short
    // form the program writes.
    WriteTestFile(FilePath(7), "<results version=\"1\"><found_results></found_results></results>");
    EXPECT_FALSE(StoredResultsHaveFound(m_temp.Path(L""), 7));
    // "resultless" merely begins with "result", so comparing the start of the element name is not
    // enough.
    WriteTestFile(FilePath(8), "<results><found_results><resultless/></found_results></results>");
    EXPECT_FALSE(StoredResultsHaveFound(m_temp.Path(L""), 8));
    WriteTestFile(FilePath(9), "not xml at all");
    EXPECT_FALSE(StoredResultsHaveFound(m_temp.Path(L""), 9));
}
