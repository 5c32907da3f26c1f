/*
 * Checks how settings get their defaults, how they are loaded from and saved to settings.xml, and
 * what a load makes of old, malformed or extreme values. Handlers and skipped extensions are two
 * tables in memory but share one list in the file, where handler 0 means "skip". Most load tests
 * run a table of cases, each with a fresh Settings object pointed at the fixture's folder, so that
 * no value carries over from the case before. The round trip at the end ties both directions
 * together.
 */
#include "storage/Settings.h"

#include "TestTree.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <climits>

namespace {

// The expected defaults are spelled out instead of being taken from Settings, so a change to the
// built-in lists shows up as a failure.
const SkipExtensionList kDefaultSkip = {L"avi", L"dll", L"exe", L"gif", L"jpg", L"jpeg", L"mp3",
                                        L"png", L"rar", L"zip", L"chm", L"doc", L"docx", L"pdf",
                                        L"ppt", L"pptx", L"rtf", L"xls", L"xlsx"};
const ExtensionHandlerTable kDefaultTable = {{L"*", 1}};

// Wraps the out parameter so that the list can stand directly inside an EXPECT_EQ.
SkipExtensionList SkipListOf(const Settings& settings)
{
    SkipExtensionList list;
    settings.GetSkipExtensions(list);
    return list;
}

class SettingsFileTest : public testing::Test {
protected:
    // Sets storage_folder, on which FilePath() and thus WriteFile() depend. Without it they would
    // point to a bare file name in the current directory.
    void SetUp() override { ASSERT_TRUE(m_settings.PrepareStorageFolderIn(m_temp.Path(L""))); }
    std::wstring FilePath() const { return m_settings.storage_folder + L"settings.xml"; }
    void WriteFile(const std::string& xml) const { WriteTestFile(FilePath(), xml); }

    CTestTree m_temp;
    Settings m_settings;
};

TEST(Settings, ConstructorGivesTheDefaults)
{
    Settings settings;
    EXPECT_EQ(0, settings.window_rect.left);
    EXPECT_EQ(0, settings.window_rect.bottom);
    EXPECT_FALSE(settings.maximized);
    EXPECT_EQ(1, settings.advanced_visible);
    EXPECT_FALSE(settings.dont_save_unnamed_tabs);
    EXPECT_EQ(100, settings.max_number_matches);
    EXPECT_EQ(5, settings.limit_file_preview);
    EXPECT_TRUE(settings.treat_null_as_binary);
    EXPECT_TRUE(settings.ignore_files);
    // The default depends on the machine, so besides the function's own answer only its range, 1
    // to 8, can be checked.
    EXPECT_EQ(DefaultContentThreads(), settings.threads);
    EXPECT_GE(settings.threads, 1);
    EXPECT_LE(settings.threads, 8);
    EXPECT_EQ(L"", settings.storage_folder);
    // A new object holds the default tables but does not use them yet; a reset or a load copies
    // them into the tables in use.
    EXPECT_TRUE(settings.extension_handlers.empty());
    EXPECT_TRUE(SkipListOf(settings).empty());
    EXPECT_EQ(kDefaultTable, settings.default_extension_handlers);
    EXPECT_EQ(kDefaultSkip, settings.default_skip_extensions);
    EXPECT_TRUE(settings.history_lists.empty());
}

TEST(Settings, CurrentIsTheOneThatWasSet)
{
    Settings settings;
    Settings::SetCurrent(&settings);
    EXPECT_EQ(&settings, Settings::Current());
    // Current() hands out the bare pointer that was set. It is cleared before the local object
    // goes away, or later tests could reach a dead one.
    Settings::SetCurrent(nullptr);
    EXPECT_EQ(nullptr, Settings::Current());
}

TEST(Settings, PrepareStorageFolderCreatesBothFoldersOnce)
{
    CTestTree temp;
    Settings settings;
    const std::wstring parent = temp.Path(L"").substr(0, temp.Path(L"").size() - 1);   // no final '\'
    ASSERT_TRUE(settings.PrepareStorageFolderIn(parent));
    // With or without a final backslash on the parent, the stored path ends in exactly one,
    // because file names are appended to it directly.
    EXPECT_EQ(temp.Path(L"") + L"Orvanta\\", settings.storage_folder);
    EXPECT_TRUE(TestFileExists(settings.storage_folder + L"search_results"));
    EXPECT_TRUE(settings.PrepareStorageFolderIn(temp.Path(L"")));   // already there
    EXPECT_EQ(temp.Path(L"") + L"Orvanta\\", settings.storage_folder);

    Settings elsewhere;
    // Neither "missing" nor "deeper" exists. Such a chain of parents is not created, and the call
    // reports failure.
    EXPECT_FALSE(elsewhere.PrepareStorageFolderIn(temp.Path(L"") + L"missing\\deeper"));
}

TEST(Settings, ResetsRestoreTheDefaultTables)
{
    Settings settings;
    settings.extension_handlers = {{L"txt", 2}};
    settings.SetSkipExtensions({L"a", L"a"});
    EXPECT_EQ((SkipExtensionList{L"a", L"a"}), SkipListOf(settings));   // duplicates are kept
    settings.ResetExtensionHandlers();
    settings.ResetSkipExtensions();
    EXPECT_EQ(kDefaultTable, settings.extension_handlers);
    EXPECT_EQ(kDefaultSkip, SkipListOf(settings));
}

TEST_F(SettingsFileTest, FirstStartGivesDefaultsAndWritesNothing)
{
    // A missing file is a normal first start, not an error, so the load returns true and puts the
    // default tables in use.
    EXPECT_TRUE(m_settings.LoadSettings());
    EXPECT_EQ(kDefaultTable, m_settings.extension_handlers);
    EXPECT_EQ(kDefaultSkip, SkipListOf(m_settings));
    EXPECT_EQ(100, m_settings.max_number_matches);
    EXPECT_FALSE(TestFileExists(FilePath()));
}

// One file content, the expected return value of LoadSettings() and the expected state afterwards.
struct LoadCase {
    const char* name;
    std::string xml;
    bool result;
    ExtensionHandlerTable table;
    SkipExtensionList skip;
    int maxNumberMatches;
};

// A version 1 file with a window position, one value and these extensions.
std::string WithExtensions(const std::string& extensions)
{
    // window_pos is there because a load refuses a file without it. The 7 differs from the default
    // 100, so it shows whether the values of the file were taken.
    return std::string("<settings version='1'><window_pos left='1' top='2' width='3' height='4'/>"
                       "<max_number_matches>7</max_number_matches><extensions>") +
           extensions + "</extensions></settings>";
}

TEST_F(SettingsFileTest, LoadReadsExtensionsAndFallsBackToDefaults)
{
    // Text that is not XML counts as a first start and returns true; XML of the wrong shape
    // returns false. Both leave the defaults. Cutting at 60 characters ends the truncated file
    // inside window_pos, right after width='3'. A file whose entries are all skips gets both
    // default tables back, so "foo" is lost, yet its other values stay. Names are lowered, so TXT
    // and txt are one key and the later 4 wins. An entry lacking its name or handler is dropped.
    const LoadCase cases[] = {
        {"not xml", "settings", true, kDefaultTable, kDefaultSkip, 100},
        {"empty file", "", true, kDefaultTable, kDefaultSkip, 100},
        {"truncated", WithExtensions("<extension name='txt' handler='2'/>").substr(0, 60), true,
         kDefaultTable, kDefaultSkip, 100},
        {"other root", "<options version='1'><window_pos/></options>", false, kDefaultTable, kDefaultSkip, 100},
        {"root only", "<settings version='1'/>", false, kDefaultTable, kDefaultSkip, 100},
        {"no window_pos", "<settings version='1'><max_number_matches>7</max_number_matches>"
                          "<extensions><extension name='txt' handler='1'/></extensions></settings>",
         false, kDefaultTable, kDefaultSkip, 100},
        {"skip entries only", WithExtensions("<extension name='foo' handler='0'/>"),
         true, kDefaultTable, kDefaultSkip, 7},
        {"capitalised skip entry", WithExtensions("<extension name='*' handler='1'/>"
                                                  "<extension name='MP3' handler='0'/>"),
         true, kDefaultTable, {L"mp3"}, 7},
        {"handler text without digits", WithExtensions("<extension name='*' handler='1'/>"
                                                       "<extension name='log' handler='x'/>"),
         true, kDefaultTable, {L"log"}, 7},
        // What the Add dialog refuses now, stored by an earlier one: read as it is.
        {"entries the Add dialog would refuse", WithExtensions("<extension name='*' handler='1'/>"
                                                             "<extension name='.txt' handler='0'/>"
                                                             "<extension name='*.zzq' handler='0'/>"
                                                             "<extension name='" + std::string(300, 'x') +
                                                             "' handler='0'/>"),
         true, kDefaultTable, {L".txt", L"*.zzq", std::wstring(300, L'x')}, 7},
        {"version 1 keeps star 2", WithExtensions("<extension name='*' handler='2'/>"),
         true, {{L"*", 2}}, {}, 7},
        {"incomplete entries skipped, later name wins",
         WithExtensions("<extension name='TXT' handler='3'/><extension handler='1'/><extension name='a'/>"
                        "<extension name='txt' handler='4'/><other name='b' handler='0'/>"),
         true, {{L"txt", 4}}, {}, 7},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings;
        // Only the path is copied; the fixture has already created the folder.
        settings.storage_folder = m_settings.storage_folder;
        WriteFile(c.xml);
        EXPECT_EQ(c.result, settings.LoadSettings());
        EXPECT_EQ(c.table, settings.extension_handlers);
        EXPECT_EQ(c.skip, SkipListOf(settings));
        EXPECT_EQ(c.maxNumberMatches, settings.max_number_matches);
    }
}

// The attribute text brings its own leading space, since it is pasted right behind "<settings".
struct VersionCase {
    const char* versionAttribute;
    int starHandler;
};

TEST_F(SettingsFileTest, FilesOlderThanVersionOneGetDefaultHandlersBack)
{
    // A version that is missing or has no digits reads as 0 and so counts as old.
    const VersionCase cases[] = {
        {"", 1},                        // no version at all counts as old
        {" version='0.9'", 1},
        {" version='abc'", 1},
        {" version='0.9999999'", 2},    // within the tolerance of version 1
        {" version='1'", 2},
        {" version='1.1'", 2},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.versionAttribute);
        Settings settings;
        settings.storage_folder = m_settings.storage_folder;
        WriteFile(std::string("<settings") + c.versionAttribute + "><window_pos/><extensions>"
                  "<extension name='*' handler='2'/><extension name='log' handler='2'/>"
                  "</extensions></settings>");
        EXPECT_TRUE(settings.LoadSettings());
        // The defaults are laid over an old file's table, not put in its place: with version 0.9,
        // "*" goes from 2 back to 1, while "log" has no default and keeps its 2.
        EXPECT_EQ((ExtensionHandlerTable{{L"*", c.starHandler}, {L"log", 2}}), settings.extension_handlers);
    }
}

TEST_F(SettingsFileTest, MissingValueElementsGiveZeroNotTheDefault)
{
    // Once window_pos is found, each value is read from the file, and an absent or unreadable one
    // becomes 0 or false. max_number_matches is absent here and ends as 0, not 100. A newly added
    // setting would read as zero from older files unless it is handled apart, as threads is.
    WriteFile("<settings version='1'><window_pos/><maximized>  5 </maximized>"
              "<limit_file_preview>abc</limit_file_preview><ignore_files/></settings>");
    EXPECT_TRUE(m_settings.LoadSettings());
    // Spaces around the number are ignored, and a number other than 1 also counts as true.
    EXPECT_TRUE(m_settings.maximized);
    EXPECT_EQ(0, m_settings.max_number_matches);
    EXPECT_EQ(0, m_settings.limit_file_preview);
    EXPECT_EQ(0, m_settings.advanced_visible);
    EXPECT_FALSE(m_settings.ignore_files);
    EXPECT_FALSE(m_settings.treat_null_as_binary);
}

// The default differs between machines, so -1 stands in for it and is resolved when the values are
// compared.
struct ThreadsCase {
    const char* element;
    int expected;   // -1: the default
};

TEST_F(SettingsFileTest, ThreadsKeepTheirDefaultUnlessAPositiveCountIsStored)
{
    // Unlike the other values, threads is replaced only by a count above zero, and the count is
    // then limited to 8: 9 becomes 8, while 0, -3 and "x", which reads as 0, leave the default.
    const ThreadsCase cases[] = {
        {"", -1},                              // an older file: the number of processors
        {"<threads>1</threads>", 1},           // one thread: the walk alone
        {"<threads>8</threads>", 8},
        {"<threads>9</threads>", 8},           // never more than eight
        {"<threads>1000000</threads>", 8},
        {"<threads>0</threads>", -1},          // no thread means nothing: the default
        {"<threads>-3</threads>", -1},
        {"<threads>x</threads>", -1},
    };
    for (const ThreadsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "element: " << c.element);
        WriteFile(std::string("<settings version='1'><window_pos/>") + c.element + "</settings>");
        Settings settings;
        settings.storage_folder = m_settings.storage_folder;
        EXPECT_TRUE(settings.LoadSettings());
        EXPECT_EQ(c.expected == -1 ? DefaultContentThreads() : c.expected, settings.threads);
    }
}

// The attributes as they stand in the file, and the rectangle they must give.
struct WindowCase {
    const char* attributes;
    RECT expected;
};

TEST_F(SettingsFileTest, WindowPositionIsReadAsLeftTopWidthHeight)
{
    // The file stores a size, the RECT an edge: left 10 and width 300 give right 310, top 20 and
    // height 200 give bottom 220. Sums beyond the range of int stop at its limits, so INT_MAX plus
    // 10 stays INT_MAX instead of wrapping to a negative edge. A coordinate too large for int is
    // limited in the same way, and "1x" reads as 1.
    const WindowCase cases[] = {
        {"left='10' top='20' width='300' height='200'", {10, 20, 310, 220}},
        {"left='-5' top='-6'", {-5, -6, -5, -6}},                  // no size: right = left
        {"width='30' height='40'", {0, 0, 30, 40}},                // coordinates keep their 0
        {"left='2147483647' width='10' top='-2147483648' height='-10'",
         {INT_MAX, INT_MIN, INT_MAX, INT_MIN}},                     // clamped, not overflowed
        {"left='99999999999999999999' top='1x'", {INT_MAX, 1, INT_MAX, 1}},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.attributes);
        Settings settings;
        settings.storage_folder = m_settings.storage_folder;
        WriteFile(std::string("<settings version='1'><window_pos ") + c.attributes + "/></settings>");
        EXPECT_TRUE(settings.LoadSettings());
        // RECT has no comparison operator, so its edges are compared one by one.
        EXPECT_EQ(c.expected.left, settings.window_rect.left);
        EXPECT_EQ(c.expected.top, settings.window_rect.top);
        EXPECT_EQ(c.expected.right, settings.window_rect.right);
        EXPECT_EQ(c.expected.bottom, settings.window_rect.bottom);
    }
}

TEST_F(SettingsFileTest, SaveWritesTheOutlineInOrder)
{
    // Written back as a size: 310 minus 10 gives width 300, and 220 minus 20 gives height 200.
    m_settings.window_rect = {10, 20, 310, 220};
    m_settings.maximized = true;
    m_settings.max_number_matches = 50;
    m_settings.threads = 3;
    // "txt" is given first but "*" is written first: handlers come out in name order. The skipped
    // extensions follow them with handler 0.
    m_settings.extension_handlers = {{L"txt", 1}, {L"*", 2}};
    m_settings.SetSkipExtensions({L"exe", L"zip"});
    ASSERT_TRUE(m_settings.SaveSettings());
    // The complete text is compared, so a new, renamed or moved element fails here and the change
    // of format has to be made knowingly.
    EXPECT_EQ("<settings version=\"1\">\n"
              "    <window_pos left=\"10\" top=\"20\" width=\"300\" height=\"200\"/>\n"
              "    <maximized>1</maximized>\n"
              "    <advanced_visible>1</advanced_visible>\n"
              "    <dont_save_unnamed_tabs>0</dont_save_unnamed_tabs>\n"
              "    <max_number_matches>50</max_number_matches>\n"
              "    <limit_file_preview>5</limit_file_preview>\n"
              "    <ignore_files>1</ignore_files>\n"
              "    <treat_null_as_binary>1</treat_null_as_binary>\n"
              "    <threads>3</threads>\n"
              "    <extensions>\n"
              "        <extension name=\"*\" handler=\"2\"/>\n"
              "        <extension name=\"txt\" handler=\"1\"/>\n"
              "        <extension name=\"exe\" handler=\"0\"/>\n"
              "        <extension name=\"zip\" handler=\"0\"/>\n"
              "    </extensions>\n"
              "</settings>\n",
              ReadTestFile(FilePath()));
}

TEST_F(SettingsFileTest, SaveAndLoadRoundTripEveryField)
{
    // The values differ from those of the constructor, apart from threads, whose default may also
    // be 1 on a small machine. A field that the save or the load forgot would therefore show up
    // below.
    m_settings.window_rect = {-100, 5, 700, 605};
    m_settings.maximized = true;
    m_settings.advanced_visible = 0;
    m_settings.dont_save_unnamed_tabs = true;
    m_settings.max_number_matches = 12;
    m_settings.limit_file_preview = 9;
    m_settings.treat_null_as_binary = false;
    m_settings.ignore_files = false;
    m_settings.threads = 1;
    // Names outside ASCII show that the conversion to the file's encoding and back loses nothing,
    // in handlers as well as in skipped extensions.
    m_settings.extension_handlers = {{L"*", 1}, {L"\u00E9t\u00E9", 3}};
    m_settings.SetSkipExtensions({L"iso", L"\u6D4B"});   // edited in the Options dialog
    ASSERT_TRUE(m_settings.SaveSettings());
    const std::string first = ReadTestFile(FilePath());
    ASSERT_TRUE(m_settings.SaveSettings());
    EXPECT_EQ(first, ReadTestFile(FilePath()));   // saving twice gives identical files

    // A second object that shares nothing but the folder path, as after a restart: what it holds
    // must have come from the file.
    Settings restarted;
    restarted.storage_folder = m_settings.storage_folder;
    ASSERT_TRUE(restarted.LoadSettings());
    EXPECT_EQ(-100, restarted.window_rect.left);
    EXPECT_EQ(5, restarted.window_rect.top);
    EXPECT_EQ(700, restarted.window_rect.right);
    EXPECT_EQ(605, restarted.window_rect.bottom);
    EXPECT_TRUE(restarted.maximized);
    EXPECT_EQ(0, restarted.advanced_visible);
    EXPECT_TRUE(restarted.dont_save_unnamed_tabs);
    EXPECT_EQ(12, restarted.max_number_matches);
    EXPECT_EQ(9, restarted.limit_file_preview);
    EXPECT_FALSE(restarted.treat_null_as_binary);
    EXPECT_FALSE(restarted.ignore_files);
    EXPECT_EQ(1, restarted.threads);
    EXPECT_EQ(m_settings.extension_handlers, restarted.extension_handlers);
    EXPECT_EQ((SkipExtensionList{L"iso", L"\u6D4B"}), SkipListOf(restarted));
    // Saving what was loaded must give the first file again byte for byte, which also covers a
    // value that changes form on the way, such as the window's width and height.
    ASSERT_TRUE(restarted.SaveSettings());
    EXPECT_EQ(first, ReadTestFile(FilePath()));
}

}  // namespace
