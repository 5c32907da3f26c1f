// The page with a host of the test's own: it builds and runs without the
// main window.
#include "PageTestWindow.h"

#include "framework/Application.h"
#include "page/FindPage.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Records what the page tells its host, so that a test can compare it. The current id starts at 0,
// which is not the id of a page made here, so a page counts as not current until the test says
// otherwise.
class CFakeHost : public IPageHost {
public:
    void SetStatusBarText(int part, const std::wstring& text) override { parts[part] = text; }
    void UpdateTabImages() override { ++tabImageUpdates; }
    bool IsCurrentPage(int pageId) const override { return pageId == current; }
    bool IsAdvancedVisible() const override { return true; }
    void ShowTrayBalloon(const std::wstring& text) override { balloon = text; }

    std::map<int, std::wstring> parts;
    int tabImageUpdates = 0;
    int current = 0;
    std::wstring balloon;
};

// The record keeps its default kind, which the page counts as found: HasFoundResults is true after
// it is handed over.
std::unique_ptr<FileFindResults> OneFoundFile()
{
    auto results = std::make_unique<FileFindResults>();
    results->push_back(std::make_unique<FileFindResult>());
    return results;
}

}  // namespace

TEST(FindPageHost, StatusTextsReachTheHostOnlyWhileThePageIsCurrent)
{
    CWindow parent;
    HWND parentHwnd = CreateHiddenWindow(parent);
    // Declared before the page, so it is destroyed after it and the page's reference to it stays
    // valid.
    CFakeHost host;
    CFindPage page(host, parentHwnd, 7);
    ASSERT_TRUE(page.CreatePageWindow(RECT{0, 0, 300, 200}, nullptr, OneFoundFile()));
    EXPECT_EQ(1, host.tabImageUpdates);  // the results given at creation
    EXPECT_TRUE(page.HasFoundResults());

    // Drops whatever creation may have sent, so that the map shows the effect of the next calls
    // alone.
    host.parts.clear();
    page.SetStatusText(0, L"not shown");
    EXPECT_TRUE(host.parts.empty());
    host.current = 7;
    page.Show(true);  // pushes all three kept texts
    EXPECT_EQ(L"not shown", host.parts[0]);
    EXPECT_EQ(3u, host.parts.size());
    page.SetStatusText(2, L"Finished");
    EXPECT_EQ(L"Finished", host.parts[2]);
    ::DestroyWindow(parentHwnd);
}

TEST(FindPageHost, ARunThatEndsUnseenShowsTheBalloonAShownOneDoesNot)
{
    struct Case { bool shown; bool replace; const wchar_t* balloon; };
    const Case cases[] = {
        {false, false, L"Search for files completed"},
        {false, true, L"Search and replace completed"},
        {true, false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shown " << c.shown << ", replace " << c.replace);
        CWindow parent;
        HWND parentHwnd = CreateHiddenWindow(parent);
        ASSERT_NE(nullptr, parentHwnd);
        // The one difference between shown and not shown is the parent's visibility: host.current
        // stays 0 in all three cases, so the balloon does not hang on the current page.
        if (c.shown)
            ::ShowWindow(parentHwnd, SW_SHOWNA);
        CFakeHost host;
        CFindPage page(host, parentHwnd, 3);
        ASSERT_TRUE(page.CreatePageWindow(RECT{0, 0, 600, 400}, nullptr, nullptr));
        SearchCriteria criteria;
        // StartSearch is called directly, without the panel's check of the path, so a run over a
        // missing folder starts and finishes quickly.
        criteria.path = L"C:\\no such folder here";
        criteria.file_name = L"*.*";
        criteria.replace = c.replace;
        // The kind is Find even where criteria.replace is set, so the wording of the balloon
        // follows the criteria and not the kind of run.
        page.StartSearch(criteria, CFindPage::RunKind::Find);
        ASSERT_TRUE(PumpUntil([&] { return page.GetStatusText(2) == L"Finished"; }, 30000));
        EXPECT_EQ(c.balloon, host.balloon);
        ::DestroyWindow(parentHwnd);
    }
}
