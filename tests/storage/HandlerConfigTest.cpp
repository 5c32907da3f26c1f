/*
 * Checks that GetHandlerConfig hands out the handler table, the ignore flag and the skip list in a
 * form that later changes to the settings do not reach. The table is a separate map, while the
 * list is held through a shared pointer that stays valid when SetSkipExtensions installs another.
 * The last test makes these calls from two threads at once.
 */
#include "storage/Settings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(GetHandlerConfig, CopiesTheThreeValues)
{
    Settings settings;
    settings.ResetExtensionHandlers();
    settings.ResetSkipExtensions();
    settings.extension_handlers[L"log"] = 2;
    // The next test finds true where nobody assigns the flag, so false in the config shows that
    // the value was copied.
    settings.ignore_files = false;
    const FileHandlerConfig config = settings.GetHandlerConfig();
    EXPECT_FALSE(config.ignore_files);
    EXPECT_EQ((ExtensionHandlerTable{{L"*", FileHandlerConfig::kTextHandler}, {L"log", 2}}),
              config.extension_handlers);
    // Stops the test here on null, because the next check dereferences the pointer.
    ASSERT_NE(nullptr, config.skip_extensions);
    EXPECT_EQ(settings.default_skip_extensions, *config.skip_extensions);
}

TEST(GetHandlerConfig, KeepsItsListWhenTheSettingsReplaceIt)
{
    Settings settings;
    settings.ResetExtensionHandlers();
    settings.SetSkipExtensions({L"jpg"});
    const FileHandlerConfig before = settings.GetHandlerConfig();
    settings.SetSkipExtensions({L"txt", L"log"});
    settings.ignore_files = false;
    // The table is edited in place, not through a setter, so a count of 0 below shows that before
    // has a map of its own.
    settings.extension_handlers[L"txt"] = 0;

    EXPECT_EQ(SkipExtensionList{L"jpg"}, *before.skip_extensions);
    EXPECT_TRUE(before.ignore_files);
    EXPECT_EQ(0u, before.extension_handlers.count(L"txt"));

    const FileHandlerConfig after = settings.GetHandlerConfig();
    EXPECT_EQ((SkipExtensionList{L"txt", L"log"}), *after.skip_extensions);
    EXPECT_FALSE(after.ignore_files);
}

// A search reading the skip list while the user-interface thread replaces it
// must see one whole list or the other, never a mixture or a torn vector.
TEST(GetHandlerConfig, ReaderAlwaysSeesAWholeList)
{
    Settings settings;
    const SkipExtensionList first(50, L"first");
    const SkipExtensionList second(70, L"second");
    settings.SetSkipExtensions(first);
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!done.load()) {
            // The pointer outlives the temporary config and keeps its share of the list, so both
            // comparisons look at the same list even if the other thread replaces it in between.
            const std::shared_ptr<const SkipExtensionList> list = settings.GetHandlerConfig().skip_extensions;
            if (*list != first && *list != second)
                ++torn;
            SkipExtensionList copy;
            settings.GetSkipExtensions(copy);
            if (copy != first && copy != second)
                ++torn;
        }
    });
    // Even rounds set second and odd ones first. As first is in place at the start, every round
    // really changes the list.
    for (int i = 0; i < 2000; ++i)
        settings.SetSkipExtensions(i % 2 == 0 ? second : first);
    done = true;
    reader.join();
    EXPECT_EQ(0, torn.load());
}

}  // namespace
