/*
 * Checks how a ContentHandlerConfig turns a file extension into a handler number, and how a config
 * taken from Settings behaves once those settings change. The first tests fill a config by hand
 * and call HandlerNumber on it. The later ones get it from GetContentHandlerConfig, where the skip
 * list is reached through a shared pointer, and the last one does so in a second thread while
 * SetSkipExtensions keeps replacing the list.
 */
#include "storage/ContentHandlerConfig.h"
#include "storage/Settings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

struct HandlerCase {
    const wchar_t* extension;
    bool ignoreFiles;
    int expected;
};

TEST(ContentHandlerConfig, HandlerNumberFollowsSkipListThenTableThenStar)
{
    ContentHandlerConfig config;
    config.skip_extensions = std::make_shared<const SkipExtensionList>(SkipExtensionList{L"jpg", L"exe"});
    // jpg is in both the skip list and the table, so the flag decides: 0 with the list in force, 1
    // from the table without it. exe is only in the skip list and falls to the star entry when the
    // flag is off.
    config.extension_handlers = {{L"*", 1}, {L"log", 2}, {L"jpg", 1}};
    const HandlerCase cases[] = {
        {L"JPG", true, 0},     // skip list compared after lowering
        {L"jpg", false, 1},    // skip list not in force: the table decides
        {L"exe", false, 1},    // not in the table: the "*" entry
        {L"LOG", true, 2},
        {L"txt", true, 1},
        {L"", true, 1},        // no extension: the "*" entry
        {L"b\\readme", true, 1},
    };
    for (const HandlerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "extension: \"" << c.extension << "\" ignore " << c.ignoreFiles);
        config.ignore_files = c.ignoreFiles;
        EXPECT_EQ(c.expected, config.HandlerNumber(c.extension));
    }
}

TEST(ContentHandlerConfig, WithoutStarEntryUnlistedExtensionsAreNotSearched)
{
    // skip_extensions is not assigned in this test, so HandlerNumber has to work with the member
    // as a new config leaves it.
    ContentHandlerConfig config;
    // A star entry of 0 and no star entry at all must give the same answer, 0, for an extension
    // that is not listed.
    config.extension_handlers = {{L"txt", 1}, {L"*", 0}};
    EXPECT_EQ(1, config.HandlerNumber(L"TXT"));
    EXPECT_EQ(0, config.HandlerNumber(L"cpp"));
    config.extension_handlers = {{L"txt", 1}};
    EXPECT_EQ(0, config.HandlerNumber(L""));
    EXPECT_EQ(0, ContentHandlerConfig().HandlerNumber(L"txt"));   // empty everything
}

TEST(ContentHandlerConfig, SnapshotKeepsItsListWhenTheSettingsReplaceIt)
{
    Settings settings;
    settings.ResetExtensionHandlers();
    settings.SetSkipExtensions({L"jpg"});
    const ContentHandlerConfig before = settings.GetContentHandlerConfig();
    // This has to put a new list in place, not edit the one that before points to, or the checks
    // on before would find txt and log.
    settings.SetSkipExtensions({L"txt", L"log"});
    settings.ignore_files = false;

    EXPECT_EQ(SkipExtensionList{L"jpg"}, *before.skip_extensions);
    EXPECT_TRUE(before.ignore_files);
    EXPECT_EQ(0, before.HandlerNumber(L"jpg"));
    // txt is in the new skip list but not in the old one, so 1 from the star entry shows which
    // list the snapshot uses.
    EXPECT_EQ(1, before.HandlerNumber(L"txt"));

    const ContentHandlerConfig after = settings.GetContentHandlerConfig();
    EXPECT_EQ((SkipExtensionList{L"txt", L"log"}), *after.skip_extensions);
    EXPECT_FALSE(after.ignore_files);
}

// A worker reading the skip list while the user-interface thread replaces it
// must see one whole list or the other, never a mixture or a torn vector.
TEST(ContentHandlerConfig, ReaderAlwaysSeesAWholeList)
{
    Settings settings;
    // The lists differ in length as well as in content, so a mixture of the two equals neither.
    const SkipExtensionList first(50, L"first");
    const SkipExtensionList second(70, L"second");
    settings.SetSkipExtensions(first);
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!done.load()) {
            const ContentHandlerConfig config = settings.GetContentHandlerConfig();
            if (*config.skip_extensions != first && *config.skip_extensions != second)
                ++torn;
            SkipExtensionList copy;
            settings.GetSkipExtensions(copy);
            if (copy != first && copy != second)
                ++torn;
        }
    });
    for (int i = 0; i < 2000; ++i)
        settings.SetSkipExtensions(i % 2 == 0 ? second : first);
    // The join must come before torn is read, and before the locals that the thread captured by
    // reference go out of scope.
    done = true;
    reader.join();
    EXPECT_EQ(0, torn.load());
}

}  // namespace
