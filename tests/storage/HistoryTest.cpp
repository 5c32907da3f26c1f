/*
 * Checks the lists of recently used texts that Settings keeps by kind: adding, reading, clearing,
 * and carrying them through history.xml. Texts go in with AddToHistory and are read through
 * HistoryOf or by comparing history_lists as a whole. The file tests share a fixture that prepares
 * a storage folder first; a second Settings pointed at the same folder plays the restarted
 * program.
 */
#include "storage/Settings.h"

#include "TestTree.h"

#include <gtest/gtest.h>

namespace {

using Entries = std::vector<std::wstring>;

// Passes in a vector that already holds an entry, so GetHistory must replace the content and not
// append to it. That goes for an unknown kind and a list not yet made as well, where the tests
// expect an empty result.
Entries HistoryOf(const Settings& settings, int kind)
{
    Entries entries{L"stale"};
    settings.GetHistory(kind, entries);
    return entries;
}

struct AddCase {
    const char* name;
    std::vector<std::wstring> added;   // in the order of addition
    Entries expected;                  // most recent first
};

TEST(AddToHistory, PutsTheTextFirstOnceAndKeepsTwenty)
{
    Entries twentyOne;
    Entries lastTwenty;
    // twentyOne runs from 1 to 21 in the order of addition and lastTwenty from 21 down to 2, so
    // the oldest text, 1, is the one that must drop out.
    for (int i = 1; i <= 21; ++i)
        twentyOne.push_back(std::to_wstring(i));
    for (int i = 21; i >= 2; --i)
        lastTwenty.push_back(std::to_wstring(i));
    const AddCase cases[] = {
        {"a b a", {L"a", L"b", L"a"}, {L"a", L"b"}},
        {"repeat of the most recent", {L"a", L"b", L"b"}, {L"b", L"a"}},
        {"case counts", {L"a", L"A"}, {L"A", L"a"}},
        {"empty text ignored", {L"a", L""}, {L"a"}},
        {"21 texts keep the 20 most recent", twentyOne, lastTwenty},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with new settings, or texts of the case before would count as
        // duplicates and fill the list.
        Settings settings;
        for (const std::wstring& text : c.added)
            settings.AddToHistory(HISTORY_PATH, text);
        EXPECT_EQ(c.expected, HistoryOf(settings, HISTORY_PATH));
    }
}

TEST(AddToHistory, KindsSelectTheirOwnListsAndUnknownKindsNone)
{
    Settings settings;
    settings.AddToHistory(HISTORY_PATH, L"C:\\src");
    settings.AddToHistory(HISTORY_FILE_NAME, L"*.cpp");
    settings.AddToHistory(HISTORY_TEXT, L"needle");
    settings.AddToHistory(HISTORY_REPLACE, L"thread");
    // 4 and -1 name no list. The comparison of the whole map below would show both an extra list
    // and a stray entry in one of the four.
    settings.AddToHistory(4, L"lost");
    settings.AddToHistory(-1, L"lost");
    // An empty text must leave an existing list alone; the fresh settings below cover the case
    // where there is no list yet.
    settings.AddToHistory(HISTORY_TEXT, L"");
    EXPECT_EQ((HistoryLists{{L"FileName", {L"*.cpp"}}, {L"Path", {L"C:\\src"}},
                            {L"Replace", {L"thread"}}, {L"Text", {L"needle"}}}),
              settings.history_lists);
    EXPECT_EQ(Entries{L"needle"}, HistoryOf(settings, HISTORY_TEXT));
    EXPECT_EQ(Entries{}, HistoryOf(settings, 4));

    Settings fresh;
    fresh.AddToHistory(HISTORY_TEXT, L"");
    EXPECT_TRUE(fresh.history_lists.empty());   // no list is made for an empty text
    EXPECT_EQ(Entries{}, HistoryOf(fresh, HISTORY_PATH));
}

class HistoryFileTest : public testing::Test {
protected:
    // Asserts, so that a test body does not run without a storage folder. The folder must end in a
    // separator, because FilePath simply appends the file name.
    void SetUp() override { ASSERT_TRUE(m_settings.PrepareStorageFolderIn(m_temp.Path(L""))); }
    std::wstring FilePath() const { return m_settings.storage_folder + L"history.xml"; }

    CTestTree m_temp;
    Settings m_settings;
};

TEST_F(HistoryFileTest, SavesListsInNameOrderAndReadsThemBack)
{
    m_settings.AddToHistory(HISTORY_TEXT, L"needle");
    // Covers escaping in element text: the angle brackets and the ampersand become entities, while
    // both kinds of quote stay as they are.
    m_settings.AddToHistory(HISTORY_REPLACE, L"<&\"'>");
    m_settings.AddToHistory(HISTORY_PATH, L"C:\\\u6D4B\u8BD5");
    m_settings.AddToHistory(HISTORY_FILE_NAME, L"*.h");
    // Within a list the file goes from the most recent to the oldest, so *.cpp comes before *.h
    // although it was added later. The lists themselves are ordered by name, whatever the order of
    // addition.
    m_settings.AddToHistory(HISTORY_FILE_NAME, L"*.cpp");
    ASSERT_TRUE(m_settings.SaveHistory());
    EXPECT_EQ("<history version=\"1\">\n"
              "    <find_params>\n"
              "        <find_param name=\"FileName\">\n"
              "            <value>*.cpp</value>\n"
              "            <value>*.h</value>\n"
              "        </find_param>\n"
              "        <find_param name=\"Path\">\n"
              "            <value>C:\\\xE6\xB5\x8B\xE8\xAF\x95</value>\n"
              "        </find_param>\n"
              "        <find_param name=\"Replace\">\n"
              "            <value>&lt;&amp;\"'&gt;</value>\n"
              "        </find_param>\n"
              "        <find_param name=\"Text\">\n"
              "            <value>needle</value>\n"
              "        </find_param>\n"
              "    </find_params>\n"
              "</history>\n",
              ReadTestFile(FilePath()));

    // Only the folder is handed over, so whatever restarted holds after loading came from the
    // file.
    Settings restarted;
    restarted.storage_folder = m_settings.storage_folder;
    ASSERT_TRUE(restarted.LoadHistory());
    EXPECT_EQ(m_settings.history_lists, restarted.history_lists);
}

TEST_F(HistoryFileTest, ClearedHistoryWritesAnEmptyFindParams)
{
    m_settings.AddToHistory(HISTORY_TEXT, L"needle");
    // Puts in a list that belongs to none of the kinds, since clearing has to remove such lists
    // too.
    m_settings.history_lists[L"Other"] = {L"x"};
    m_settings.ClearHistory();
    EXPECT_TRUE(m_settings.history_lists.empty());
    ASSERT_TRUE(m_settings.SaveHistory());
    EXPECT_EQ("<history version=\"1\">\n    <find_params/>\n</history>\n", ReadTestFile(FilePath()));
}

TEST_F(HistoryFileTest, ValueTextsAreCondensedAndOtherListsKept)
{
    // Covers several rules at once. Value texts lose outer white space and inner runs become one
    // space, so a line break and a tab between a and b read as "a b". Values left empty are
    // dropped, a list without a name is skipped, and of two lists named Path the later one wins.
    // The name attribute keeps its spaces.
    WriteTestFile(FilePath(),
                  "<history version='1'><find_params>"
                  "<find_param name=' Other  list '><value>kept</value><value>  two   words </value></find_param>"
                  "<find_param><value>no name</value></find_param>"
                  "<find_param name='Text'><value> lead</value><value/><value>   </value>"
                  "<value>a\n\tb</value></find_param>"
                  "<find_param name='Path'><value>old</value></find_param>"
                  "<find_param name='Path'><value>new</value></find_param>"
                  "</find_params></history>");
    // Loading replaces the whole map and does not merge into it, so a list that the file lacks
    // must be gone afterwards.
    m_settings.history_lists[L"Replace"] = {L"dropped on load"};
    ASSERT_TRUE(m_settings.LoadHistory());
    EXPECT_EQ((HistoryLists{{L" Other  list ", {L"kept", L"two words"}},
                            {L"Path", {L"new"}},
                            {L"Text", {L"lead", L"a b"}}}),
              m_settings.history_lists);

    // The list of another name goes back into the file unchanged.
    ASSERT_TRUE(m_settings.SaveHistory());
    Settings restarted;
    restarted.storage_folder = m_settings.storage_folder;
    ASSERT_TRUE(restarted.LoadHistory());
    EXPECT_EQ(m_settings.history_lists, restarted.history_lists);
}

TEST_F(HistoryFileTest, SpacesCollapseAcrossARestart)
{
    m_settings.AddToHistory(HISTORY_TEXT, L" two  spaces");
    ASSERT_TRUE(m_settings.SaveHistory());
    Settings restarted;
    restarted.storage_folder = m_settings.storage_folder;
    ASSERT_TRUE(restarted.LoadHistory());
    // The round trip through the file is therefore not exact for texts with leading or repeated
    // spaces.
    EXPECT_EQ(Entries{L"two spaces"}, HistoryOf(restarted, HISTORY_TEXT));
}

TEST_F(HistoryFileTest, ReadingDoesNotTrimButTheNextAdditionDoes)
{
    std::string xml = "<history version='1'><find_params><find_param name='Path'>";
    // Each round adds its own text and then p0, which gives 50 values that begin p0, p0, p1, p0,
    // p2, with p0 in there 26 times.
    for (int i = 0; i < 25; ++i)
        xml += "<value>p" + std::to_string(i) + "</value><value>p0</value>";
    WriteTestFile(FilePath(), xml + "</find_param></find_params></history>");
    ASSERT_TRUE(m_settings.LoadHistory());
    EXPECT_EQ(50u, HistoryOf(m_settings, HISTORY_PATH).size());
    // Takes out the first p0, puts the new one in front and cuts the list from 50 to the limit.
    // The start of the list therefore reads the same as before.
    m_settings.AddToHistory(HISTORY_PATH, L"p0");
    const Entries list = HistoryOf(m_settings, HISTORY_PATH);
    ASSERT_EQ(kMaxHistoryEntries, list.size());
    // Only the first equal entry goes: the file's own duplicates stay.
    EXPECT_EQ((Entries{L"p0", L"p0", L"p1", L"p0", L"p2"}), Entries(list.begin(), list.begin() + 5));
}

struct BadHistoryCase {
    const char* name;
    const char* xml;    // null: no file at all
    bool result;
    bool listsKept;     // the lists held before loading survive
};

TEST_F(HistoryFileTest, BadFilesReadNothing)
{
    // Failures come in two sorts. Without a readable history root the lists in memory stay as they
    // were. With the root but no find_params the load still reports false, yet the lists are
    // already cleared. An empty find_params is a valid, empty history.
    const BadHistoryCase cases[] = {
        {"missing file", nullptr, false, true},
        {"empty file", "", false, true},
        {"not xml", "history", false, true},
        {"other root", "<settings><find_params/></settings>", false, true},
        {"no find_params", "<history version='1'/>", false, false},
        {"empty find_params", "<history version='1'><find_params/></history>", true, false},
    };
    for (const BadHistoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        ::DeleteFileW(FilePath().c_str());
        // The file of the case before has just been deleted, so with a null xml the load really
        // finds no file.
        if (c.xml != nullptr)
            WriteTestFile(FilePath(), c.xml);
        Settings settings;
        settings.storage_folder = m_settings.storage_folder;
        // Gives listsKept something to observe: the entry is either still there after the load or
        // gone.
        settings.AddToHistory(HISTORY_TEXT, L"before");
        EXPECT_EQ(c.result, settings.LoadHistory());
        EXPECT_EQ(c.listsKept, !settings.history_lists.empty());
    }
}

}  // namespace
