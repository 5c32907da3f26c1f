// Every loader meets damaged and hostile files: random mutations of valid
// documents (fixed seed, fixed count) and a few absurdly large ones. Loading
// must neither crash nor hang, and what was loaded must save to a file that
// reads back the same.

#include "storage/PagesFile.h"
#include "storage/ResultsFile.h"
#include "storage/Settings.h"

#include "TestTree.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// With a round trip for every 16th document, a loader gets 800 loads and 50 full save checks.
constexpr int kDocumentsPerLoader = 800;
// A full save-and-reload check costs flushed writes; a sample suffices.
constexpr int kRoundTripEvery = 16;

// Pieces to insert at random places: markup, good and bad entities, stray bytes, numbers beyond
// the 32-bit and 64-bit ranges, and elements of the program's own files. Random bytes alone would
// hardly ever form a whole element and so would seldom get past the parser.
const char* const kTokens[] = {
    "<", ">", "</", "/>", "=", "\"", "'", "&", "&amp;", "&#0;", "&#13;", "&#xD800;", "&#x10FFFF;",
    "&bogus;", "<!--", "-->", "<![CDATA[", "]]>", "<?xml version='1.0'?>", "<!DOCTYPE x>", "\xFF",
    "\xC3", "\xEF\xBB\xBF", " ", "\n", "\t", "-1", "0", "99999999999999999999", "-9223372036854775809",
    "1.0", "x", "<value>", "</value>", "<value> a  b </value>", "<extension name='A' handler='0'/>",
    "<extension name='*' handler='2'/>", "<find_param name='Path'>", "<param tab_active='1'/>",
    "<result size='-1'/>", "<window_pos left='-2147483649' width='4294967296'/>", "<settings>",
    "<found_results>", "<skipped_results/>", "<error_results/>",
};

// Makes damaged copies of a document. With the same standard library, the results depend only on
// the seed, the documents passed in and the order of calls, so a failure can be repeated by
// running the test again.
class CMutator {
public:
    explicit CMutator(unsigned seed) : m_random(seed) {}

    // Takes the document by value, so the caller's copy stays whole. Makes one to four changes,
    // each on top of the one before.
    std::string Mutate(std::string doc)
    {
        const int steps = 1 + Below(4);
        for (int i = 0; i < steps; ++i)
            MutateOnce(doc);
        return doc;
    }
    // Gives a number from 0 to n - 1. Zero needs its own answer because n - 1 would wrap round to
    // the largest size_t.
    size_t Below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(m_random); }

private:
    void MutateOnce(std::string& doc)
    {
        // The position may equal the size, which means the end of the document. Anything larger
        // would make insert and erase throw.
        const size_t at = Below(doc.size() + 1);
        switch (Below(6)) {
        case 0: if (!doc.empty()) doc[Below(doc.size())] = static_cast<char>(Below(256)); break;
        case 1: doc.resize(at); break;
        case 2: doc.insert(at, kTokens[Below(std::size(kTokens))]); break;
        case 3: doc.erase(at, Below(32)); break;
        // Copies up to 63 bytes to another place. substr returns a new string, so the insert does
        // not read from the buffer it is changing.
        case 4: doc.insert(at, doc.substr(Below(doc.size() + 1), Below(64))); break;
        // Repeats one byte of the document one to three times; an empty document has no byte to
        // take, so it gets '<'.
        default: doc.insert(at, std::string(1 + Below(3), doc.empty() ? '<' : doc[Below(doc.size())])); break;
        }
    }

    std::mt19937 m_random;
};

// Seeds: what the program itself writes, with every kind of entry.
std::string SeedSettings(const std::wstring& folder)
{
    Settings settings;
    settings.storage_folder = folder;
    settings.window_rect = {1, 2, 3, 4};
    settings.extension_handlers = {{L"*", 1}, {L"log", 2}};
    settings.ResetSkipExtensions();
    settings.AddToHistory(HISTORY_PATH, L"C:\\src");
    settings.AddToHistory(HISTORY_TEXT, L"needle \u00E9");
    settings.AddToHistory(HISTORY_TEXT, L"other");
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and this function
    // returns a string.
    EXPECT_TRUE(settings.SaveSettings());
    EXPECT_TRUE(settings.SaveHistory());
    return ReadTestFile(folder + L"settings.xml");
}

void SeedPagesAndResults(const std::wstring& folder)
{
    PageData page;
    page.criteria.path = L"C:\\a;-C:\\a\\obj";
    page.criteria.text = L"t";
    page.criteria.size_max = 1 << 20;
    page.tab_name = L"Mine";
    page.tab_id = 1;
    page.tab_active = true;
    // Both pages are copies with the active flag set, so it is cleared on the second to leave a
    // single active page.
    std::vector<PageData> pages(2, page);
    pages[1].tab_active = false;
    EXPECT_TRUE(SavePages(folder, pages));
    FileFindResults results;
    for (FindResultKind kind : {FindResultKind::Found, FindResultKind::Skipped, FindResultKind::Error}) {
        results.push_back(std::make_unique<FileFindResult>());
        results.back()->name = L"n.txt";
        results.back()->kind = kind;
        results.back()->size = -1;
    }
    // The id 1 must match the file search_results\1.xml in the test's loader table, or there would
    // be no seed to read for the results.
    EXPECT_TRUE(SaveResults(folder, 1, results));
}

// Pairs a file, named relative to the storage folder, with the function that loads it. The damaged
// document must be in that file before run is called, and a round trip overwrites it.
struct Loader {
    const wchar_t* file;
    // Loads the file, checks what was read, and on request saves it and
    // checks that the saved file reads back to the same saved bytes.
    void (*run)(const std::wstring& folder, bool roundTrip);
};

void RunSettings(const std::wstring& folder, bool roundTrip)
{
    Settings settings;
    settings.storage_folder = folder;
    // The result is ignored because a damaged file may be refused. Either way the handler table
    // must end up with at least one entry.
    settings.LoadSettings();
    ASSERT_FALSE(settings.extension_handlers.empty());
    if (!roundTrip)
        return;
    ASSERT_TRUE(settings.SaveSettings());
    Settings again;
    again.storage_folder = folder;
    ASSERT_TRUE(again.LoadSettings());
    // Read before again saves, so these are the bytes of the first save. They are compared with
    // what is left after the third, which shows that loading and saving have settled.
    const std::string saved = ReadTestFile(folder + L"settings.xml");
    ASSERT_TRUE(again.SaveSettings());
    Settings third;
    third.storage_folder = folder;
    ASSERT_TRUE(third.LoadSettings());
    ASSERT_TRUE(third.SaveSettings());
    EXPECT_EQ(ReadTestFile(folder + L"settings.xml"), saved);
}

void RunHistory(const std::wstring& folder, bool roundTrip)
{
    Settings settings;
    settings.storage_folder = folder;
    settings.LoadHistory();
    // Whatever the damage, an empty text must not get into a list.
    for (const auto& [name, entries] : settings.history_lists) {
        for (const std::wstring& entry : entries)
            ASSERT_FALSE(entry.empty());
    }
    if (!roundTrip)
        return;
    ASSERT_TRUE(settings.SaveHistory());
    Settings again;
    again.storage_folder = folder;
    ASSERT_TRUE(again.LoadHistory());
    ASSERT_TRUE(again.SaveHistory());
    Settings third;
    third.storage_folder = folder;
    ASSERT_TRUE(third.LoadHistory());
    // Compares the second load with the third and not with the damaged original, so a text may
    // still change on its first way through the file but must then stay the same.
    EXPECT_EQ(again.history_lists, third.history_lists);
}

void RunPages(const std::wstring& folder, bool roundTrip)
{
    std::vector<PageData> pages;
    const bool read = LoadPages(folder, pages);
    // The return value and the vector must agree: true with at least one page, false with none.
    ASSERT_EQ(read, !pages.empty());
    if (!roundTrip)
        return;
    ASSERT_TRUE(SavePages(folder, pages));
    std::vector<PageData> again;
    // If nothing was read, an empty list was saved just now, and a file without pages must be
    // refused again. So the first result is also the one expected here.
    ASSERT_EQ(read, LoadPages(folder, again));
    const std::string saved = ReadTestFile(folder + L"tabs.xml");
    ASSERT_TRUE(SavePages(folder, again));
    std::vector<PageData> third;
    LoadPages(folder, third);
    ASSERT_TRUE(SavePages(folder, third));
    EXPECT_EQ(saved, ReadTestFile(folder + L"tabs.xml"));
}

void RunResults(const std::wstring& folder, bool roundTrip)
{
    FileFindResults results;
    const bool read = LoadResults(folder, 1, results);
    // Unlike pages, results may be read successfully and still be empty, so only a failed load
    // says something about the vector.
    ASSERT_TRUE(read || results.empty());
    // Relies on Found being the lowest kind and Error the highest; a kind added outside that range
    // would fail here.
    for (const auto& r : results)
        ASSERT_TRUE(r->kind >= FindResultKind::Found && r->kind <= FindResultKind::Error);
    if (!roundTrip)
        return;
    ASSERT_TRUE(SaveResults(folder, 1, results));
    FileFindResults again;
    // This load must succeed even when the first one failed, since a saved empty list of results
    // is a readable file. Only the number of results is compared.
    ASSERT_TRUE(LoadResults(folder, 1, again));
    ASSERT_EQ(results.size(), again.size());
}

TEST(LoaderFuzz, MutatedDocumentsNeverBreakLoadingOrTheNextSave)
{
    CTestTree temp;
    Settings prepared;
    ASSERT_TRUE(prepared.PrepareStorageFolderIn(temp.Path(L"")));
    const std::wstring folder = prepared.storage_folder;
    SeedSettings(folder);
    SeedPagesAndResults(folder);
    const Loader loaders[] = {
        {L"settings.xml", RunSettings},
        {L"history.xml", RunHistory},
        {L"tabs.xml", RunPages},
        {L"search_results\\1.xml", RunResults},
    };
    // One mutator serves all the loaders, so another count or order of loaders also changes the
    // documents that the later ones get.
    CMutator mutator(20261218u);
    for (const Loader& loader : loaders) {
        const std::wstring path = folder + loader.file;
        const std::string seed = ReadTestFile(path);
        for (int i = 0; i < kDocumentsPerLoader; ++i) {
            // Starts from the valid seed each time, so damage does not pile up until no structure
            // is left to read.
            const std::string doc = mutator.Mutate(seed);
            WriteTestFile(path, doc);
            // Puts the whole document into the message of a failure, so it can be tried again
            // without the mutator.
            SCOPED_TRACE(testing::Message() << "document " << i << ": " << doc);
            loader.run(folder, i % kRoundTripEvery == 0);
            // A failed ASSERT only leaves the loader function, not this test, so the failure has
            // to be looked for here.
            if (HasFatalFailure() || HasNonfatalFailure())
                return;
        }
        // Leaves a valid file behind before the next loader takes its turn.
        WriteTestFile(path, seed);
    }
}

TEST(LoaderFuzz, HugeListsLoadAndAreTrimmedAtTheNextAddition)
{
    CTestTree temp;
    Settings settings;
    ASSERT_TRUE(settings.PrepareStorageFolderIn(temp.Path(L"")));
    constexpr int kEntries = 1000000;
    std::string xml = "<history><find_params><find_param name='Text'>";
    // One value element is 16 bytes long, so the string gets room for all of them at once instead
    // of growing again and again.
    xml.reserve(xml.size() + kEntries * 16);
    for (int i = 0; i < kEntries; ++i)
        xml += "<value>v</value>";
    WriteTestFile(settings.storage_folder + L"history.xml", xml + "</find_param></find_params></history>");
    ASSERT_TRUE(settings.LoadHistory());
    // Loading neither trims nor removes duplicates: all the equal texts are there until the
    // addition below cuts the list down to the limit.
    EXPECT_EQ(size_t(kEntries), settings.history_lists[L"Text"].size());
    settings.AddToHistory(HISTORY_TEXT, L"new");
    EXPECT_EQ(kMaxHistoryEntries, settings.history_lists[L"Text"].size());
    EXPECT_EQ(L"new", settings.history_lists[L"Text"].front());
}

TEST(LoaderFuzz, DeepNestingIsRefusedNotRecursedInto)
{
    CTestTree temp;
    Settings settings;
    ASSERT_TRUE(settings.PrepareStorageFolderIn(temp.Path(L"")));
    // The elements are opened inside one another and never closed. A parser that called itself for
    // each without a limit could run out of stack before it reached the missing end.
    std::string xml = "<settings version='1'><window_pos/>";
    for (int i = 0; i < 100000; ++i)
        xml += "<extensions>";
    WriteTestFile(settings.storage_folder + L"settings.xml", xml);
    EXPECT_TRUE(settings.LoadSettings());   // unparseable: the defaults
    EXPECT_EQ((ExtensionHandlerTable{{L"*", 1}}), settings.extension_handlers);
}

}  // namespace
