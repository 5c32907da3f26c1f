// Saving and restoring the pages through real files, and the hand-over
// message of a second start.
#include "MainWndTestSupport.h"

#include "app/HandOver.h"
#include "app/Startup.h"
#include "app/WindowPlacement.h"
#include "framework/Application.h"
#include "framework/MessageBox.h"
#include "page/FindPage.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "storage/PagesFile.h"
#include "storage/ResultsFile.h"
#include "storage/UnreadableFiles.h"

using Names = std::vector<std::wstring>;

namespace {

// The list owns its records through unique_ptr, so the record has to be moved in. Tests either
// dereference the list to save it under a page id, or take its front record out to build a longer
// list.
std::unique_ptr<FileFindResults> OneFoundFile(const wchar_t* name)
{
    auto results = std::make_unique<FileFindResults>();
    auto record = std::make_unique<FileFindResult>();
    record->name = name;
    record->folder = L"C:\\data";
    record->kind = FindResultKind::Found;
    results->push_back(std::move(record));
    return results;
}

// Sends the folder as a second start would. COPYDATASTRUCT holds only a raw pointer into block, so
// block has to live until SendMessage returns. The answer 1 does not prove that a page was opened,
// since blocks that open none are answered with 1 too; callers therefore look at the pages as
// well.
void HandOverFolder(CMainWnd& mainWnd, const std::wstring& folder)
{
    std::vector<BYTE> block = BuildHandOverBlock(folder);
    COPYDATASTRUCT data = {0, static_cast<DWORD>(block.size()), block.data()};
    EXPECT_EQ(1, mainWnd.SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)));
}

}  // namespace

// Goes through two runs of the window with the files examined in between. The first run writes the
// pages at close, the test then adds results under the stored ids, and the second run has to bring
// back names, order, selection and results.
TEST_F(MainWindowTest, ThreePagesComeBackInOrderWithTheSecondSelected)
{
    {
        auto mainWnd = Open();
        // The first start already has one page, so two hand-overs make three tabs, with the folder
        // C:\two at index 1.
        HandOverFolder(*mainWnd, L"C:\\two");
        HandOverFolder(*mainWnd, L"C:\\three");
        CTabControl& tabs = mainWnd->GetTabs();
        tabs.SetItemText(0, L"First");
        tabs.SetItemText(1, L"Second");
        tabs.SetItemText(2, L"Third");
        // The middle tab is neither the first one nor the one made last, so a start that simply
        // selected either end would be noticed below.
        ClickTab(*mainWnd, 1);
        Close(*mainWnd);
    }
    std::vector<PageData> stored;
    ASSERT_TRUE(LoadPages(StorageFolder(), stored));
    // An ASSERT, because the lines below index stored[0] to stored[2] and must not run on a
    // shorter list.
    ASSERT_EQ(3u, stored.size());
    EXPECT_FALSE(stored[0].tab_active);
    EXPECT_TRUE(stored[1].tab_active);
    EXPECT_FALSE(stored[2].tab_active);

    // Results stored for the selected page and for another one.
    int secondId = stored[1].tab_id;
    // Results are filed by page id, not by tab position, so the ids are taken from what was
    // stored.
    int thirdId = stored[2].tab_id;
    // Written between the two runs, so the first window's close cannot replace these files and the
    // second start finds them.
    ASSERT_TRUE(SaveResults(StorageFolder(), secondId, *OneFoundFile(L"b.txt")));
    ASSERT_TRUE(SaveResults(StorageFolder(), thirdId, *OneFoundFile(L"c.txt")));

    auto mainWnd = Open();
    EXPECT_EQ((Names{L"First", L"Second", L"Third"}), TabTexts(*mainWnd));
    EXPECT_EQ(1, mainWnd->GetTabs().GetCurSel());
    EXPECT_EQ(secondId, mainWnd->CurrentPageId());
    CFindPage* second = mainWnd->SelectedPage();
    ASSERT_NE(nullptr, second);
    EXPECT_TRUE(::IsWindowVisible(second->GetHwnd()));
    EXPECT_TRUE(second->HasFoundResults());  // shown at once
    // Image 0 is the picture of a page with found files; a tab without the picture gives -1.
    EXPECT_EQ(0, mainWnd->GetTabs().GetItemImage(1));
    SearchCriteria criteria;
    second->CollectCriteria(criteria);
    // The path was set by the first hand-over, which ties the page's criteria to the tab named
    // Second.
    EXPECT_EQ(L"C:\\two", criteria.path);

    // The third page reads its results when it is first shown.
    CFindPage* third = mainWnd->GetPage(thirdId);
    ASSERT_NE(nullptr, third);
    // Pending means that the stored results are still unread. HasFoundResults must answer true all
    // the same, because the tab's picture is wanted before the page is shown.
    EXPECT_TRUE(third->AreResultsPending());
    // Its tab's picture says so before that.
    EXPECT_TRUE(third->HasFoundResults());
    EXPECT_EQ(0, mainWnd->GetTabs().GetItemImage(2));
    // Tab 1 is selected, so Next shows tab 2, and that first showing makes the third page read its
    // results.
    Command(*mainWnd, ID_PAGES_NEXT);
    EXPECT_FALSE(third->AreResultsPending());
    EXPECT_TRUE(third->HasFoundResults());
    EXPECT_EQ(0, mainWnd->GetTabs().GetItemImage(2));
    Close(*mainWnd);
}

// The tabs before closing are "New page", "New page(1)" and "new page". Only the last is kept, so
// numbered default names count as unnamed too, and the comparison heeds upper and lower case.
TEST_F(MainWindowTest, UnnamedPagesAreLeftOutWhenAsked)
{
    {
        auto mainWnd = Open();
        Command(*mainWnd, ID_PAGES_NEW);
        Command(*mainWnd, ID_PAGES_NEW);
        mainWnd->GetTabs().SetItemText(2, L"new page");  // lower case: a name of its own
        // Has to be set before Close, since the pages are written while the window closes.
        mainWnd->GetSettings().dont_save_unnamed_tabs = true;
        Close(*mainWnd);
    }
    auto mainWnd = Open();
    // Exactly one tab: the start adds no default page when a stored one came back.
    EXPECT_EQ(Names{L"new page"}, TabTexts(*mainWnd));
    Close(*mainWnd);
}

TEST_F(MainWindowTest, EndOfSessionThenDestroySavesThePagesOnce)
{
    auto mainWnd = Open();
    Command(*mainWnd, ID_PAGES_NEW);
    mainWnd->SendMessage(WM_ENDSESSION, FALSE, 0);
    Close(*mainWnd);
    std::vector<PageData> stored;
    EXPECT_TRUE(LoadPages(StorageFolder(), stored));
    // One page from the start and one from the command. A save that added to the file instead of
    // replacing its content would give more than two.
    EXPECT_EQ(2u, stored.size());
}

// The window is moved and the Advanced panel switched off in the first run, and both are read back
// from a new window. The rectangle from 40, 30 to 940, 730 has to fit into the screen's work area,
// or the start would shift or shrink it and the checks would fail.
TEST_F(MainWindowTest, PlacementAndAdvancedFlagSurviveARestart)
{
    {
        auto mainWnd = Open();
        ::MoveWindow(mainWnd->GetHwnd(), 40, 30, 900, 700, TRUE);
        Command(*mainWnd, ID_VIEW_ADVANCED);
        Close(*mainWnd);
    }
    auto mainWnd = Open();
    RECT rect = {};
    ::GetWindowRect(mainWnd->GetHwnd(), &rect);
    EXPECT_EQ(40, rect.left);
    EXPECT_EQ(30, rect.top);
    EXPECT_EQ(900, rect.right - rect.left);
    EXPECT_EQ(700, rect.bottom - rect.top);
    // A first start shows the Advanced panel, so false here can only come from the stored setting.
    EXPECT_FALSE(mainWnd->IsAdvancedVisible());
    Close(*mainWnd);
}

// Calls ClampToWorkArea directly with a made-up work area, so the result does not depend on the
// screen the test runs on. A rectangle larger than the area is cut to its size, and one that
// sticks out is shifted in with its size kept.
TEST(StoredPlacement, ComesBackWholeInsideTheWorkArea)
{
    // The area is 1280 wide and 984 high and starts at y 40, so a clamp that took 0 for the top
    // would fail.
    const RECT work = {0, 40, 1280, 1024};   // a taskbar along the top
    struct Case { const char* name; RECT stored; RECT expected; };
    // Each axis is treated on its own. "Wider only" is 2000 wide and becomes 0 to 1280, while top
    // 200 and bottom 800 stay. "Off to the right" is 800 wide, so its left edge becomes 1280 - 800
    // = 480. "Below the bottom" is 600 high, so its top becomes 1024 - 600 = 424.
    const Case cases[] = {
        {"inside: unchanged", {100, 100, 900, 700}, {100, 100, 900, 700}},
        {"exactly the work area", {0, 40, 1280, 1024}, {0, 40, 1280, 1024}},
        {"of a larger screen", {-50, 0, 2510, 1400}, {0, 40, 1280, 1024}},
        {"wider only", {300, 200, 2300, 800}, {0, 200, 1280, 800}},
        {"off to the right", {1900, 100, 2700, 700}, {480, 100, 1280, 700}},
        {"off to the left and above", {-3000, -2000, -2200, -1400}, {0, 40, 800, 640}},
        {"below the bottom", {100, 1100, 900, 1700}, {100, 424, 900, 1024}},
        {"under the taskbar", {100, 0, 900, 600}, {100, 40, 900, 640}},
        {"straddling the right edge", {1000, 100, 1400, 500}, {880, 100, 1280, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECT rect = ClampToWorkArea(c.stored, work);
        EXPECT_EQ(c.expected.left, rect.left);
        EXPECT_EQ(c.expected.top, rect.top);
        EXPECT_EQ(c.expected.right, rect.right);
        EXPECT_EQ(c.expected.bottom, rect.bottom);
    }
}

// The same rule seen through a real window on the real screen. SPI_GETWORKAREA gives the primary
// monitor's work area, so the test relies on that one being the nearest to the stored rectangles.
TEST_F(MainWindowTest, StoredPlacementTooBigOrOffScreenOpensOnTheNearestWorkArea)
{
    RECT work = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const LONG w = work.right - work.left;
    const LONG h = work.bottom - work.top;
    struct Case { const char* name; RECT stored; };
    // The first case sticks out by half the area on each side: with a width of 1280 it is 2560
    // wide. The other two are 900 by 700 and lie wholly outside.
    const Case cases[] = {
        {"twice the screen", {work.left - w / 2, work.top - h / 2, work.right + w / 2, work.bottom + h / 2}},
        {"far off to the right and below", {work.right + 3000, work.bottom + 2000,
                                            work.right + 3900, work.bottom + 2700}},
        {"far off to the left and above", {work.left - 5000, work.top - 4000, work.left - 4100, work.top - 3300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rectangle goes in through the settings, so it is the window's own start that has to
        // correct it.
        auto mainWnd = OpenWith([&](Settings& settings) { settings.window_rect = c.stored; });
        RECT rect = {};
        ::GetWindowRect(mainWnd->GetHwnd(), &rect);
        EXPECT_GE(rect.left, work.left);
        EXPECT_GE(rect.top, work.top);
        EXPECT_LE(rect.right, work.right);
        EXPECT_LE(rect.bottom, work.bottom);
        // Smaller than the work area: the stored size is kept.
        LONG storedWidth = c.stored.right - c.stored.left;
        // On a work area wider than 900 the two distant cases keep their width of 900; on a
        // narrower one they are cut to w, as the doubled rectangle is.
        if (storedWidth < w)
            EXPECT_EQ(storedWidth, rect.right - rect.left);
        else
            EXPECT_EQ(w, rect.right - rect.left);
        Close(*mainWnd);
    }
}

// A path given at the start adds a page beside the default one and selects it, with subfolders
// switched on. The test does not create the folder; it only reads the path back from the criteria.
TEST_F(MainWindowTest, StartPathOpensAPageWithSubfolders)
{
    auto mainWnd = Open(std::wstring(L"D:\\projects"));
    ASSERT_EQ(2u, mainWnd->PageCount());
    EXPECT_EQ(1, mainWnd->GetTabs().GetCurSel());
    SearchCriteria criteria;
    mainWnd->SelectedPage()->CollectCriteria(criteria);
    EXPECT_EQ(L"D:\\projects", criteria.path);
    EXPECT_TRUE(criteria.include_subfolders);
    Close(*mainWnd);
}

// A valid block opens and selects one page. A block that cannot be read as a folder is still
// answered with 1, but must leave the pages alone.
TEST_F(MainWindowTest, HandOverOpensOnePageAndForeignBlocksNone)
{
    auto mainWnd = Open();
    HandOverFolder(*mainWnd, L"C:\\handed over");
    ASSERT_EQ(2u, mainWnd->PageCount());
    SearchCriteria criteria;
    mainWnd->SelectedPage()->CollectCriteria(criteria);
    EXPECT_EQ(L"C:\\handed over", criteria.path);
    EXPECT_TRUE(criteria.include_subfolders);

    BYTE foreign[] = {2, 'C', 0, 0, 0};
    // The combinations are no data at all, a size without a pointer, a pointer without a size, and
    // five bytes with the wrong content. In the second one the size must not lead to reading
    // through the null pointer.
    COPYDATASTRUCT bad[] = {
        {0, 0, nullptr},
        {0, sizeof(foreign), nullptr},
        {0, 0, foreign},
        {0, sizeof(foreign), foreign},
    };
    for (COPYDATASTRUCT& data : bad) {
        SCOPED_TRACE(testing::Message() << "cbData " << data.cbData);
        EXPECT_EQ(1, mainWnd->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)));
    }
    // Still the default page and the handed-over one.
    EXPECT_EQ(2u, mainWnd->PageCount());
    Close(*mainWnd);
}

namespace {

// Changes one key in the calling thread's key table. The whole table is read first and written
// back, so the other keys keep their state; the high bit, 0x80, marks a key as down.
void SetKeyDown(int key, bool down)
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[key] = down ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

}  // namespace

// The messages are queued before the loop starts and are taken in order: two accelerators, the key
// release, then the close that ends the loop. Without WM_CLOSE at the end RunMessageLoop would
// keep waiting.
TEST_F(MainWindowTest, MessageLoopTranslatesAcceleratorsAndEndsWithTheWindow)
{
    auto mainWnd = Open();
    HWND hwnd = mainWnd->GetHwnd();
    // Accelerators look up Ctrl in the thread's key table, and posted key messages do not change
    // that table, so it is set by hand.
    SetKeyDown(VK_CONTROL, true);
    ::PostMessageW(hwnd, WM_KEYDOWN, 'F', 1);  // Ctrl+F: a new page
    ::PostMessageW(hwnd, WM_KEYDOWN, 'F', 1);
    ::PostMessageW(hwnd, WM_KEYUP, VK_CONTROL, 1);
    ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
    int exitCode = GetApp().RunMessageLoop(hwnd, IDR_MAIN_ACCEL);
    // Released before the checks, because the table belongs to the thread and would otherwise
    // leave Ctrl down for later tests.
    SetKeyDown(VK_CONTROL, false);
    EXPECT_EQ(0, exitCode);
    EXPECT_FALSE(::IsWindow(hwnd));
    std::vector<PageData> stored;
    ASSERT_TRUE(LoadPages(StorageFolder(), stored));
    EXPECT_EQ(3u, stored.size());
    // The EXPECT above does not stop the test, and back() on an empty list is undefined.
    ASSERT_FALSE(stored.empty());
    EXPECT_TRUE(stored.back().tab_active);
}

// Goes through the steps by hand to set the autorun option: the storage is prepared with the
// window's settings before Create. The page is made even though the window stays hidden.
TEST_F(MainWindowTest, AutorunStartsHidden)
{
    auto mainWnd = std::make_unique<CMainWnd>();
    MainWndOptions options;
    options.autorun = true;
    ASSERT_TRUE(PrepareStorage(mainWnd->GetSettings(), m_storage.Root()));
    ASSERT_TRUE(mainWnd->Create(options));
    // Lets posted messages run first, so that a late request to show the window would be caught.
    PumpMessages();
    EXPECT_FALSE(::IsWindowVisible(mainWnd->GetHwnd()));
    EXPECT_EQ(1u, mainWnd->PageCount());
    Close(*mainWnd);
}

namespace {

// One call of the message box. The text is a copy, because the seam gets it only by reference.
struct SeenBox {
    HWND owner;
    std::wstring text;
};

}  // namespace

// Files the program cannot read are named once, in one box, and are still
// there, set aside, after the program has written its own.
TEST_F(MainWindowTest, UnreadableStorageFilesAreToldOnceAndKeptAside)
{
    const std::wstring folder = StorageFolder();
    // No window has run yet, so the test makes the folder itself. CreateDirectoryW fails on a
    // folder that exists, so this also demands a fresh storage.
    ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
    // Two kinds of damage: XML that breaks off inside a tag, and text that is no XML at all. The
    // strings are kept to compare the files set aside byte by byte.
    const std::string settingsBytes = "<settings version=\"1\"><window_pos";   // cut off
    const std::string tabsBytes = "not a file of pages";
    WriteTestFile(folder + L"settings.xml", settingsBytes);
    WriteTestFile(folder + L"tabs.xml", tabsBytes);
    // Clears notes that earlier tests may have left, so the box tells only of this start.
    TakeUnreadableFileNotes();
    std::vector<SeenBox> boxes;
    // Stands in for the real box, which would wait for a click, and answers OK at once.
    SetMessageBoxSeam([&](HWND owner, const std::wstring& text, UINT) {
        boxes.push_back({owner, text});
        return IDOK;
    });
    {
        auto mainWnd = Open();
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(mainWnd->GetHwnd(), boxes[0].owner);
        EXPECT_NE(std::wstring::npos, boxes[0].text.find(folder + L"settings.xml"));
        EXPECT_NE(std::wstring::npos, boxes[0].text.find(folder + L"tabs.xml"));
        EXPECT_EQ(std::wstring::npos, boxes[0].text.find(L"history.xml"));   // missing is not unreadable
        // With its pages file unreadable the window starts as on a first start, with one page.
        EXPECT_EQ(1u, TabTexts(*mainWnd).size());
        Close(*mainWnd);
    }
    // Read after the close, when the program has stored its own files under the usual names.
    EXPECT_EQ(settingsBytes, ReadTestFile(folder + L"settings.unreadable.xml"));
    EXPECT_EQ(tabsBytes, ReadTestFile(folder + L"tabs.unreadable.xml"));
    {
        auto mainWnd = Open();   // the files written at close read back: no box
        // The count runs over both starts, so still 1 means that the second showed nothing.
        EXPECT_EQ(1u, boxes.size());
        Close(*mainWnd);
    }
    // The seam refers to the local list of boxes, so it is removed before that list goes away.
    SetMessageBoxSeam(nullptr);
}

// After a restart the status bar reads the restored results' count, and a
// page not yet shown has its tab's picture when its stored results hold a
// found file (none when they hold only skipped ones, or nothing).
TEST_F(MainWindowTest, RestoredPagesShowTheirCountsAndTabPicturesAtOnce)
{
    {
        auto first = Open();   // makes the storage folder
        Close(*first);
    }
    auto twoFound = OneFoundFile(L"a.txt");
    // Moves the record out of a temporary list, which is left with an empty pointer and dies at
    // the end of the statement.
    twoFound->push_back(std::move(OneFoundFile(L"b.txt")->front()));
    auto onlySkipped = OneFoundFile(L"skipped.dat");
    onlySkipped->front()->kind = FindResultKind::Skipped;
    std::vector<PageData> pages(4);
    // Page ids start at 1 and tab indexes at 0, so tab i belongs to page i + 1 in the checks
    // below.
    for (int i = 0; i < 4; ++i) {
        pages[i].tab_id = i + 1;
        pages[i].tab_name = L"page " + std::to_wstring(i + 1);
    }
    // Only the first page is shown at the start; the others keep their results unread until they
    // are clicked.
    pages[0].tab_active = true;
    ASSERT_TRUE(SaveResults(StorageFolder(), 1, *OneFoundFile(L"one.txt")));
    ASSERT_TRUE(SaveResults(StorageFolder(), 2, *twoFound));
    ASSERT_TRUE(SaveResults(StorageFolder(), 3, *onlySkipped));
    ASSERT_TRUE(SaveResults(StorageFolder(), 4, FileFindResults()));
    ASSERT_TRUE(SavePages(StorageFolder(), pages));

    auto mainWnd = Open();
    auto partText = [&](int part) {
        // SB_GETTEXTW is given no buffer size, so the array has to be longer than any text the bar
        // shows here.
        wchar_t text[100] = {};
        mainWnd->GetStatusBar().SendMessage(SB_GETTEXTW, static_cast<WPARAM>(part),
                                            reinterpret_cast<LPARAM>(text));
        return std::wstring(text);
    };
    // One file takes the singular; 2 and 0 take the plural.
    EXPECT_EQ(L"1 file found", partText(0));
    CTabControl& tabs = mainWnd->GetTabs();
    EXPECT_EQ(0, tabs.GetItemImage(0));
    EXPECT_EQ(0, tabs.GetItemImage(1)) << "found files, not read yet";
    EXPECT_EQ(-1, tabs.GetItemImage(2)) << "only a skipped file";
    EXPECT_EQ(-1, tabs.GetItemImage(3)) << "no results";
    ASSERT_TRUE(mainWnd->GetPage(2)->AreResultsPending());
    ClickTab(*mainWnd, 1);
    EXPECT_EQ(L"2 files found", partText(0));
    EXPECT_EQ(0, tabs.GetItemImage(1));
    ClickTab(*mainWnd, 2);
    // The page has one result, but a skipped file does not count as found. Reading it must not
    // give the tab a picture either.
    EXPECT_EQ(L"0 files found", partText(0));
    EXPECT_EQ(-1, tabs.GetItemImage(2));
    Close(*mainWnd);
}

// A restored page reads its results only when it is first shown; one that
// was never shown still has them at the next start, whether another page
// was the selected one or none was.
TEST_F(MainWindowTest, ResultsOfRestoredPagesNeverShownSurviveTheClose)
{
    const wchar_t* const names[] = {L"a.txt", L"b.txt", L"c.txt"};
    // No index equals -1, so in the second case no page is marked active.
    struct Case { const char* name; int selected; };
    const Case cases[] = {{"the second page selected", 1}, {"no page stored as selected", -1}};
    {
        auto first = Open();   // makes the storage folder
        Close(*first);
    }
    // Every case writes the results and the pages anew, so the second does not depend on what the
    // first left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PageData> pages(3);
        for (int i = 0; i < 3; ++i) {
            pages[i].tab_id = i + 1;
            pages[i].tab_name = names[i];
            pages[i].tab_active = i == c.selected;
            ASSERT_TRUE(SaveResults(StorageFolder(), i + 1, *OneFoundFile(names[i])));
        }
        ASSERT_TRUE(SavePages(StorageFolder(), pages));
        {
            // Opens and closes without a click. Pages that were not shown hold no results in
            // memory, and the close must not write that emptiness over their files.
            auto mainWnd = Open();
            Close(*mainWnd);
        }
        // First the files are checked directly, so a loss at the close is told apart from a
        // failure to read them in the window below.
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message() << "page " << i + 1);
            FileFindResults stored;
            ASSERT_TRUE(LoadResults(StorageFolder(), i + 1, stored));
            ASSERT_EQ(1u, stored.size());
            EXPECT_EQ(names[i], stored[0]->name);
        }
        auto mainWnd = Open();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message() << "page " << i + 1);
            // Each click shows the page, which makes one that has not yet read its stored results
            // do so.
            ClickTab(*mainWnd, i);
            CFindPage* page = mainWnd->GetPage(i + 1);
            ASSERT_NE(nullptr, page);
            const auto results = page->GetAllResults();
            ASSERT_EQ(1u, results.size());
            EXPECT_EQ(names[i], results[0]->name);
        }
        Close(*mainWnd);
    }
}
