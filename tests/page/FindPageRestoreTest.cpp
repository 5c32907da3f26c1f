/*
 * Checks when a page that comes back from storage loads its saved results: at start-up for the
 * selected page, at its first show for one that is not selected, and not at all for a new page
 * that merely gets an old id. The fixture's helpers write the page and result files straight into
 * the storage folder, so they have to run before Open builds the main window from them. The last
 * test gets its stored state from a real run followed by Close.
 */
#include "PageTestSupport.h"

#include "storage/PagesFile.h"
#include "storage/ResultsFile.h"

#include <gtest/gtest.h>

namespace {

class FindPageRestore : public PageTest {
protected:
    // Writes a results file in which the Found records come first: found 2 and skipped 1 give
    // f0.txt and f1.txt as Found and f2.txt as Skipped. The folders are made parent first because
    // CreateDirectoryW creates one level at a time; it merely fails on a folder that exists, so a
    // test can call this repeatedly.
    void StoreResults(int pageId, int found, int skipped)
    {
        ::CreateDirectoryW(m_storage.Root().c_str(), nullptr);
        ::CreateDirectoryW(StorageFolder().c_str(), nullptr);
        ::CreateDirectoryW((StorageFolder() + L"search_results").c_str(), nullptr);
        FileFindResults results;
        for (int i = 0; i < found + skipped; ++i) {
            auto record = std::make_unique<FileFindResult>();
            record->name = L"f" + std::to_wstring(i) + L".txt";
            record->folder = L"C:\\data";
            record->kind = i < found ? FindResultKind::Found : FindResultKind::Skipped;
            results.push_back(std::move(record));
        }
        ASSERT_TRUE(SaveResults(StorageFolder(), pageId, results));
    }
    // The order of the list becomes the order of the tabs, so ClickTab(*m_main, 1) reaches the
    // second pair given here.
    void StorePages(const std::vector<std::pair<int, bool>>& idsAndActive)
    {
        std::vector<PageData> pages;
        for (const auto& [id, active] : idsAndActive) {
            PageData data;
            data.criteria.path = L"C:\\data";
            data.criteria.file_name = L"*.txt";
            data.tab_id = id;
            data.tab_active = active;
            data.tab_name = L"Page " + std::to_wstring(id);
            pages.push_back(data);
        }
        ::CreateDirectoryW(m_storage.Root().c_str(), nullptr);
        ::CreateDirectoryW(StorageFolder().c_str(), nullptr);
        ASSERT_TRUE(SavePages(StorageFolder(), pages));
    }
};

TEST_F(FindPageRestore, RestoredPageReadsItsResultsOnceAtItsFirstShow)
{
    StoreResults(4, 1, 0);
    StoreResults(5, 2, 1);
    StorePages({{4, true}, {5, false}});
    m_main = Open();
    CFindPage* selected = m_main->GetPage(4);
    ASSERT_NE(nullptr, selected);
    EXPECT_EQ(1u, selected->GetAllResults().size());   // the selected page shows its results at once
    CFindPage* second = m_main->GetPage(5);
    ASSERT_NE(nullptr, second);
    EXPECT_TRUE(second->AreResultsPending());
    EXPECT_TRUE(second->GetAllResults().empty());

    ClickTab(*m_main, 1);
    EXPECT_FALSE(second->AreResultsPending());
    EXPECT_EQ(3u, second->GetAllResults().size());
    EXPECT_EQ(L"Found (2)", TabCaption(*second, 0));
    EXPECT_EQ(L"Skipped (1)", TabCaption(*second, 1));

    // Shown again later, the page keeps what it read; the file is not read twice.
    StoreResults(5, 7, 0);
    ClickTab(*m_main, 0);
    ClickTab(*m_main, 1);
    // The file now holds 7 records, so a second read would show here as 7 and not 3.
    EXPECT_EQ(3u, second->GetAllResults().size());
}

TEST_F(FindPageRestore, NewPageWithTheIdOfAClosedOneNeverReadsItsResults)
{
    StorePages({{1, true}});
    StoreResults(2, 5, 0);   // left behind by a page 2 closed in an earlier session
    m_main = Open();
    Command(*m_main, 32794);   // New Page
    CFindPage* created = m_main->SelectedPage();
    ASSERT_NE(nullptr, created);
    // Guards the premise: with another id the leftover file would not belong to this page, and the
    // checks below would pass without proving anything.
    ASSERT_EQ(2, created->GetPageId());
    EXPECT_FALSE(created->AreResultsPending());
    // Leaving the page and returning shows it anew, which is when a page with pending results
    // would read its file.
    ClickTab(*m_main, 0);
    ClickTab(*m_main, 1);
    EXPECT_TRUE(created->GetAllResults().empty());
    EXPECT_EQ(L"Found", TabCaption(*created, 0));
}

TEST_F(FindPageRestore, ResultsOfARunComeBackAfterARestart)
{
    m_tree.File(L"a.txt", "needle");
    m_tree.File(L"b.txt", "needle");
    CFindPage& page = OpenPage(TreeCriteria(L"*.txt", L"needle"));
    ASSERT_TRUE(RunToEnd(page));
    int id = page.GetPageId();
    Close(*m_main);
    m_main = Open();
    CFindPage* restored = m_main->GetPage(id);
    ASSERT_NE(nullptr, restored);
    EXPECT_EQ(restored, m_main->SelectedPage());
    EXPECT_EQ(2u, restored->GetAllResults().size());
    EXPECT_EQ(L"Found (2)", TabCaption(*restored, 0));
    EXPECT_EQ(m_tree.Root(), restored->CurrentCriteria().path);
}

}  // namespace
