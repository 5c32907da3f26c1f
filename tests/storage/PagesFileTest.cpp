/*
 * Checks how search pages are saved to tabs.xml and loaded back, along with two helpers that find
 * the active page and recognise a default page name. Some tests save PageData and then look at the
 * parsed elements, the exact bytes or the pages that LoadPages returns. Others write the file by
 * hand to see what partial or damaged input gives. The fixture provides the temporary folder they
 * work in.
 */
#include "storage/PagesFile.h"
#include "storage/XmlDocument.h"
#include "storage/XmlValues.h"

#include "TestTree.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

// Derives the path from the name, so the page "one" searches C:\work\one. What is not set here
// keeps its default.
PageData NamedPage(const wchar_t* name, int id, bool active)
{
    PageData page;
    page.tab_name = name;
    page.tab_id = id;
    page.tab_active = active;
    page.criteria.path = L"C:\\work\\" + page.tab_name;
    return page;
}

class PagesFileTest : public testing::Test {
protected:
    // Uses the same folder expression that the tests pass to SavePages and LoadPages, so both
    // sides mean the same file.
    std::wstring FilePath() const { return m_temp.Path(L"") + L"tabs.xml"; }
    CTestTree m_temp;
};

TEST_F(PagesFileTest, ThreePagesWithTheSecondSelected)
{
    const std::vector<PageData> pages = {NamedPage(L"one", 1, false), NamedPage(L"two", 2, true),
                                         NamedPage(L"three", 3, false)};
    ASSERT_TRUE(SavePages(m_temp.Path(L""), pages));

    // Looks at the file without LoadPages, so that a mistake shared by saving and loading would
    // still show.
    CXmlDocument doc;
    ASSERT_TRUE(doc.LoadFromFile(FilePath()));
    const tinyxml2::XMLElement* root = doc.FirstChildElement("params");
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ("1.1", root->Attribute("version"));
    std::vector<std::string> active;
    // Both attributes must be present on each param: Attribute returns null for a missing one, and
    // a std::string cannot be built from that.
    for (const auto* e = root->FirstChildElement("param"); e != nullptr; e = e->NextSiblingElement("param"))
        active.push_back(std::string(e->Attribute("tab_name")) + "=" + e->Attribute("tab_active"));
    EXPECT_EQ((std::vector<std::string>{"one=0", "two=1", "three=0"}), active);

    std::vector<PageData> read;
    ASSERT_TRUE(LoadPages(m_temp.Path(L""), read));
    ASSERT_EQ(3u, read.size());
    EXPECT_EQ(L"one", read[0].tab_name);
    EXPECT_EQ(L"three", read[2].tab_name);
    EXPECT_EQ(3, read[2].tab_id);
    // The answer is a position and not an id: the second page has index 1 but tab_id 2.
    EXPECT_EQ(1, ActivePageIndex(read));
}

TEST_F(PagesFileTest, AttributesAreWrittenInTheirOrder)
{
    PageData page;
    page.criteria.path = L"C:\\a;-C:\\a\\obj";
    page.criteria.file_name = L"*.cpp";
    page.criteria.text = L"x<y";
    page.criteria.size_min = 1024;
    // Larger than a 32-bit number can hold, so the size must be written in its full width.
    page.criteria.size_max = 5000000000LL;
    page.criteria.time_max = Int64ToFileTime(133000000000000000LL);
    page.criteria.time_type = TimeKind::Modified;
    page.criteria.replace = true;
    page.criteria.replace_text = L"\u00E9";
    // Enum values reach the file as numbers: Only as 1, Without as 2, Modified as 2 and Replace as
    // 1. Renumbering them would change the meaning of files already saved.
    page.criteria.hidden = AttributeFilter::Only;
    page.criteria.folder = AttributeFilter::Without;
    // This flag is stored under the attribute name word_wrap, so renaming the attribute would lose
    // it in existing files.
    page.criteria.whole_words = true;
    page.criteria.replace_read_only = ReadOnlyPolicy::Replace;
    page.tab_name = L"Mine";
    page.tab_id = 4;
    ASSERT_TRUE(SavePages(m_temp.Path(L""), {page}));
    // Compares the bytes, so attribute order, indentation, escaping and UTF-8 are all fixed here.
    // use_captures is not set on this page and has no attribute in the text, though the next test
    // shows that it survives when it is on.
    EXPECT_EQ("<params version=\"1.1\">\n"
              "    <param path=\"C:\\a;-C:\\a\\obj\" file_name=\"*.cpp\" text=\"x&lt;y\" size_min=\"1024\" "
              "size_max=\"5000000000\" time_min=\"0\" time_max=\"133000000000000000\" time_type=\"2\" "
              "replace=\"1\" replace_text=\"\xC3\xA9\" include_subfolders=\"0\" hidden=\"1\" read_only=\"0\" "
              "folder=\"2\" case_sensitive=\"0\" word_wrap=\"1\" reg_exp=\"0\" binary=\"0\" backup=\"0\" "
              "replace_read_only=\"1\" tab_name=\"Mine\" tab_active=\"0\" tab_id=\"4\"/>\n"
              "</params>\n",
              ReadTestFile(FilePath()));
}

TEST_F(PagesFileTest, EveryStoredFieldRoundTripsAndOthersAreNotStored)
{
    PageData page;
    page.criteria.path = L"\\\\server\\share\\\u6D4B\u8BD5";
    page.criteria.file_name = L"--x;-y";
    page.criteria.text = L"  spaced \"quoted\" & 'single'  ";
    page.criteria.replace_text = L"r";
    page.criteria.case_sensitive = page.criteria.include_subfolders = page.criteria.reg_exp = page.criteria.binary = page.criteria.backup = true;
    page.criteria.use_captures = true;
    // Set only so that the last check can show it does not come back.
    page.criteria.unicode = true;
    // The sizes, times and id from here on use negative values and the ends of their ranges, which
    // a narrower or unsigned conversion on the way would spoil.
    page.criteria.size_min = -1;
    page.criteria.size_max = INT64_MAX;
    page.criteria.time_min = Int64ToFileTime(INT64_MIN);
    page.criteria.time_max = Int64ToFileTime(-1);
    page.criteria.time_type = TimeKind::Accessed;
    page.criteria.read_only = AttributeFilter::Without;
    page.tab_id = INT_MAX;
    page.tab_active = true;
    ASSERT_TRUE(SavePages(m_temp.Path(L""), {page}));
    std::vector<PageData> read;
    ASSERT_TRUE(LoadPages(m_temp.Path(L""), read));
    ASSERT_EQ(1u, read.size());
    const PageData& r = read[0];
    EXPECT_EQ(page.criteria.path, r.criteria.path);
    EXPECT_EQ(page.criteria.file_name, r.criteria.file_name);
    EXPECT_EQ(page.criteria.text, r.criteria.text);   // attributes are not condensed
    EXPECT_EQ(page.criteria.replace_text, r.criteria.replace_text);
    EXPECT_TRUE(r.criteria.case_sensitive && r.criteria.include_subfolders && r.criteria.reg_exp && r.criteria.binary && r.criteria.backup);
    EXPECT_TRUE(r.criteria.use_captures);
    EXPECT_EQ(-1, r.criteria.size_min);
    EXPECT_EQ(INT64_MAX, r.criteria.size_max);
    EXPECT_EQ(INT64_MIN, FileTimeToInt64(r.criteria.time_min));
    EXPECT_EQ(-1, FileTimeToInt64(r.criteria.time_max));
    EXPECT_EQ(TimeKind::Accessed, r.criteria.time_type);
    EXPECT_EQ(AttributeFilter::Without, r.criteria.read_only);
    EXPECT_EQ(INT_MAX, r.tab_id);
    EXPECT_TRUE(r.tab_active);
    // Not a stored criterion: never read from the file.
    EXPECT_FALSE(r.criteria.unicode);
}

TEST_F(PagesFileTest, MissingAttributesKeepDefaultsAndNumbersUseLeadingDigits)
{
    // Leading digits count, so "12abc" gives 12 and "7x" gives 7, while "yes" has none and leaves
    // the flag off. The element named other is passed over, which leaves two pages.
    WriteTestFile(FilePath(), "<params version='1.1'>"
                              "<param path='C:\\' hidden='7x' size_max='12abc' tab_active='-3'/>"
                              "<other tab_name='ignored'/>"
                              "<param tab_name='' case_sensitive='yes' time_min='0'/>"
                              "</params>");
    std::vector<PageData> read;
    ASSERT_TRUE(LoadPages(m_temp.Path(L""), read));
    ASSERT_EQ(2u, read.size());
    EXPECT_EQ(L"C:\\", read[0].criteria.path);
    // Loading makes no range check, so code that uses the filter can meet a number without an
    // enumerator.
    EXPECT_EQ(7, static_cast<int>(read[0].criteria.hidden));  // kept as the file says
    EXPECT_EQ(12, read[0].criteria.size_max);
    EXPECT_TRUE(read[0].tab_active);          // any non-zero value
    EXPECT_EQ(L"", read[0].tab_name);         // no tab_name: the main window names it
    EXPECT_EQ(0, read[0].tab_id);
    EXPECT_EQ(AttributeFilter::Any, read[1].criteria.hidden);
    EXPECT_FALSE(read[1].criteria.case_sensitive);
    EXPECT_FALSE(read[0].criteria.use_captures || read[1].criteria.use_captures);   // pages stored before it
    EXPECT_EQ(0, FileTimeToInt64(read[1].criteria.time_min));
    EXPECT_EQ(0, ActivePageIndex(read));
}

struct BadPagesCase {
    const char* name;
    const char* xml;   // null: no file
};

TEST_F(PagesFileTest, UnreadableFilesRestoreNoPage)
{
    // The unclosed document does contain a page, but a file that fails to parse is refused as a
    // whole. A well-formed file with the right root and no param counts as unreadable too.
    const BadPagesCase cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"not xml", "<params><param tab_name='a'>"},
        {"other root", "<tabs><param tab_name='a'/></tabs>"},
        {"no param", "<params version='1.1'><page tab_name='a'/></params>"},
    };
    for (const BadPagesCase& c : cases) {
        SCOPED_TRACE(c.name);
        ::DeleteFileW(FilePath().c_str());
        if (c.xml != nullptr)
            WriteTestFile(FilePath(), c.xml);
        // Starts with two pages, so a failed load has to empty the vector and not merely leave it
        // untouched.
        std::vector<PageData> read(2);
        EXPECT_FALSE(LoadPages(m_temp.Path(L""), read));
        EXPECT_TRUE(read.empty());
    }
}

TEST(ActivePageIndex, TheLastActivePageCounts)
{
    // Without an active page the result is -1, for an empty list as well, so a caller must check
    // it before using it as an index. With pages 0 and 2 both marked, the later one wins.
    std::vector<PageData> pages(4);
    EXPECT_EQ(-1, ActivePageIndex(pages));
    pages[0].tab_active = pages[2].tab_active = true;
    EXPECT_EQ(2, ActivePageIndex(pages));
    EXPECT_EQ(-1, ActivePageIndex({}));
}

struct UnnamedCase {
    const wchar_t* name;
    bool unnamed;
};

TEST(IsUnnamedPage, MatchesTheDefaultNameAsAnExactPrefix)
{
    // Only the start of the name is compared, so "New pages list" counts as unnamed just like the
    // numbered "New page(2)". Case matters, and a leading space or a missing last letter breaks
    // the match.
    const UnnamedCase cases[] = {
        {L"New page", true},
        {L"New page(2)", true},
        {L"New pages list", true},
        {L"new page", false},
        {L"New pag", false},
        {L"", false},
        {L" New page", false},
    };
    for (const UnnamedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "name: \"" << c.name << "\"");
        EXPECT_EQ(c.unnamed, IsUnnamedPage(c.name, L"New page"));
    }
}

}  // namespace
