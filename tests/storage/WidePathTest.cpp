// The storage folder may lie under a user name that the ANSI code page cannot
// spell; every file must still be written and read by its wide path.

#include "storage/PagesFile.h"
#include "storage/ResultsFile.h"
#include "storage/Settings.h"

#include "TestTree.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(WidePath, EveryFileRoundTripsUnderANameOutsideTheAnsiCodePage)
{
    CTestTree temp(L"orvanta \u6D4B\u8BD5\u03A9\u0416 ");
    if (!temp.Created())
        GTEST_SKIP() << "the host cannot store names outside ASCII (Wine wants a UTF-8 locale)";
    // The name must really be beyond the ANSI code page, or the test proves nothing.
    BOOL lossy = FALSE;
    char narrow[MAX_PATH * 2];
    ::WideCharToMultiByte(CP_ACP, 0, temp.Path(L"").c_str(), -1, narrow, sizeof narrow, nullptr, &lossy);
    ASSERT_TRUE(lossy);

    Settings settings;
    ASSERT_TRUE(settings.PrepareStorageFolderIn(temp.Path(L"")));
    settings.max_number_matches = 42;
    settings.ResetExtensionHandlers();
    settings.AddToHistory(HISTORY_TEXT, L"needle");
    ASSERT_TRUE(settings.SaveSettings());
    ASSERT_TRUE(settings.SaveHistory());
    PageData page;
    page.tab_name = L"page";
    page.tab_id = 1;
    ASSERT_TRUE(SavePages(settings.storage_folder, {page}));
    FileFindResults results;
    results.push_back(std::make_unique<FileFindResult>());
    results.back()->name = L"found.txt";
    ASSERT_TRUE(SaveResults(settings.storage_folder, 1, results));

    Settings restarted;
    restarted.storage_folder = settings.storage_folder;
    ASSERT_TRUE(restarted.LoadSettings());
    EXPECT_EQ(42, restarted.max_number_matches);
    ASSERT_TRUE(restarted.LoadHistory());
    EXPECT_EQ(settings.history_lists, restarted.history_lists);
    std::vector<PageData> pages;
    ASSERT_TRUE(LoadPages(restarted.storage_folder, pages));
    EXPECT_EQ(L"page", pages.at(0).tab_name);
    FileFindResults read;
    ASSERT_TRUE(LoadResults(restarted.storage_folder, 1, read));
    EXPECT_EQ(L"found.txt", read.at(0)->name);
}

}  // namespace
