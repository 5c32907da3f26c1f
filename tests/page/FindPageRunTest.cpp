/*
 * Drives whole runs through a main window and a page, then compares tab captions, status texts,
 * button states and file contents with what the run should leave. A run reports through the page's
 * listener, and the page takes a report in only when it handles the message, so a test has to pump
 * messages, by WaitForEnd, RunToEnd or PumpMessages, before it looks at the outcome. Tests that
 * loop over cases close and reset the main window after each one, so that no state passes to the
 * next.
 */
#include "PageTestSupport.h"

#include "resources/ControlIds.h"

#include <gtest/gtest.h>

namespace {

class FindPageRun : public PageTest {};

// Two found files, one skipped for its NUL, one that cannot be opened.
void SmallTree(const CTestTree& tree)
{
    tree.File(L"a.txt", "a needle here\r\n");
    tree.File(L"sub\\b.txt", "needle\r\n");
    tree.File(L"sub\\c.txt", "nothing to see\r\n");
    // The length is given because a string built from the literal alone would stop at the NUL: 6
    // letters and the NUL make 7 bytes.
    tree.File(L"sub\\nul.txt", std::string("needle\0", 7));
}

TEST_F(FindPageRun, FindEndToEndCountsInCaptionsAndStatus)
{
    SmallTree(m_tree);
    // Written before the lock is taken, since the exclusive handle would keep the test from
    // writing it too.
    m_tree.File(L"locked.txt", "needle");
    // Held without sharing: the run cannot open it.
    HANDLE lock = ::CreateFileW(m_tree.Path(L"locked.txt").c_str(), GENERIC_READ, 0, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, lock);
    CFindPage& page = OpenPage(TreeCriteria(L"*.txt", L"needle"));
    int64_t now = 100;
    // The clock reads the local variable by reference, so assigning to it moves the page's time:
    // 100 at the start and 103 at the end give "3 secs" without any waiting.
    page.SetClock([&] { return now; });
    EXPECT_EQ(L"Find", ActionButtonText(page));

    page.RunDefaultAction();   // the Enter key
    // Looked at before any message is pumped, so the texts set at the start of the run still
    // stand, however fast the worker is.
    EXPECT_EQ(L"Preparing...", page.GetStatusText(0));
    EXPECT_EQ(L"", page.GetStatusText(1));
    EXPECT_EQ(L"In progress...", page.GetStatusText(2));
    EXPECT_FALSE(IsActionEnabled(page, IDC_CLEAR_CRITERIA));
    now = 103;
    ASSERT_TRUE(WaitForEnd(page));
    ::CloseHandle(lock);

    EXPECT_EQ(L"Found (2)", TabCaption(page, 0));
    EXPECT_EQ(L"Skipped (1)", TabCaption(page, 1));
    EXPECT_EQ(L"Errors (1)", TabCaption(page, 2));
    EXPECT_EQ(L"2 files found", page.GetStatusText(0));
    EXPECT_EQ(L"3 secs", page.GetStatusText(1));
    EXPECT_EQ(L"Finished", page.GetStatusText(2));
    EXPECT_EQ(L"Find", ActionButtonText(page));
    EXPECT_TRUE(IsActionEnabled(page, IDC_FIND));
    EXPECT_TRUE(IsActionEnabled(page, IDC_CLEAR_CRITERIA));
    // 2 found, 1 skipped and 1 error; sub\c.txt was searched without a match and leaves no record.
    EXPECT_EQ(4u, page.GetAllResults().size());
    // What the selected page writes reaches the status bar.
    wchar_t shown[100] = {};
    m_main->GetStatusBar().SendMessage(SB_GETTEXTW, 2, reinterpret_cast<LPARAM>(shown));
    EXPECT_STREQ(L"Finished", shown);
}

TEST_F(FindPageRun, OneFoundFileIsCountedInTheSingular)
{
    m_tree.File(L"a.txt", "a needle here\r\n");
    // A file without a match must not raise the count, or the text would turn to the plural.
    m_tree.File(L"b.txt", "nothing\r\n");
    CFindPage& page = OpenPage(TreeCriteria(L"*.txt", L"needle"));
    page.RunDefaultAction();
    ASSERT_TRUE(WaitForEnd(page));
    EXPECT_EQ(L"1 file found", page.GetStatusText(0));
    EXPECT_EQ(L"Found (1)", TabCaption(page, 0));
}

TEST_F(FindPageRun, FolderEnteredAndTimerWriteTheStatus)
{
    m_tree.File(L"a.txt", "needle");
    CFindPage& page = OpenPage(TreeCriteria(L"*.txt", L"needle"));
    int64_t now = 50;
    page.SetClock([&] { return now; });
    // The listener's call, as a worker makes it: the status follows once the
    // page handles the message.
    page.GetListener().OnFolderEntered(std::make_unique<std::wstring>(L"C:\\data\\sub"));
    PumpMessages();
    EXPECT_EQ(L"Searching C:\\data\\sub ...", page.GetStatusText(0));
    // An idle page's timer tick writes nothing.
    page.SendMessage(WM_TIMER, 0, 0);
    EXPECT_EQ(L"", page.GetStatusText(1));
}

TEST_F(FindPageRun, ReportsOfAnEndedRunStillQueuedAreDroppedWhenTheNextStarts)
{
    m_tree.File(L"a.txt", "needle");
    CFindPage& page = OpenPage(TreeCriteria(L"*.txt", L"needle"));
    // What a worker of an earlier run reported before it ended, not yet
    // handled when the user starts the next run.
    auto stale = std::make_unique<FileFindResults>();
    stale->push_back(std::make_unique<FileFindResult>());
    stale->back()->name = L"stale.txt";
    stale->back()->kind = FindResultKind::Found;
    page.GetListener().OnFolderEntered(std::make_unique<std::wstring>(L"C:\\old"));
    page.GetListener().OnFilesFound(std::move(stale));
    page.GetListener().OnFinished(true);
    // Nothing has been pumped so far, so the three reports above are still queued when this run
    // starts. Were they taken for its own, stale.txt would join the results, or the old OnFinished
    // would end the wait before a.txt is reported.
    ASSERT_TRUE(RunToEnd(page));
    ASSERT_EQ(1u, page.GetAllResults().size());
    EXPECT_EQ(L"a.txt", page.GetAllResults().front()->name);
    EXPECT_EQ(L"Finished", page.GetStatusText(2));
    EXPECT_EQ(L"Found (1)", TabCaption(page, 0));
}

TEST_F(FindPageRun, EnterRunsReplaceWhenReplaceIsCheckedElseFind)
{
    struct Case { bool replace; const char* expected; const wchar_t* button; };
    const Case cases[] = {
        {false, "one needle", L"Find"},
        {true, "one pin", L"Replace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replace ? "Replace checked" : "Replace not checked");
        // Written again for each case, because the case that replaces leaves "one pin" behind,
        // where "needle" would no longer be found.
        m_tree.File(L"a.txt", "one needle");
        SearchCriteria criteria = TreeCriteria(L"*.txt", L"needle");
        criteria.replace = c.replace;
        criteria.replace_text = L"pin";
        CFindPage& page = OpenPage(criteria);
        EXPECT_EQ(c.button, ActionButtonText(page));
        ASSERT_TRUE(RunToEnd(page));
        EXPECT_EQ(c.expected, m_tree.Read(L"a.txt"));
        EXPECT_EQ(L"Found (1)", TabCaption(page, 0));
        Close(*m_main);
        // The next OpenPage needs a main window of its own, as the criteria are given when the
        // page is opened.
        m_main.reset();
    }
}

TEST_F(FindPageRun, TrailingBackslashGoesOnceAndOnlyAtTheEnd)
{
    // Every folder named exists: the panel checks them before a run.
    const std::wstring excluded = m_tree.Root() + L"\\x";
    struct Case { std::wstring suffix; std::wstring expected; };
    const Case cases[] = {
        {L"\\", L""},                                              // C:\data\ runs as C:\data
        {L"\\\\", L"\\"},                                          // only one backslash goes
        {L"\\;-" + excluded + L"\\", L"\\;-" + excluded},          // not at the end of each folder
        {L"", L""},                                                // nothing to take away
    };
    m_tree.File(L"a.txt", "needle");
    m_tree.Folder(L"x");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "suffix: \"" << std::string(c.suffix.begin(), c.suffix.end()) << "\"");
        SearchCriteria criteria = TreeCriteria(L"*.txt", L"");
        criteria.path += c.suffix;
        CFindPage& page = OpenPage(criteria);
        ASSERT_TRUE(RunToEnd(page));
        // The box and the criteria of the run are compared separately: the shortened path has to
        // be written back to the box as well as used by the run.
        SearchCriteria box;
        page.CollectCriteria(box);
        EXPECT_EQ(m_tree.Root() + c.expected, box.path);
        ASSERT_NE(nullptr, page.GetRunCriteria());
        EXPECT_EQ(m_tree.Root() + c.expected, page.GetRunCriteria()->path);
        Close(*m_main);
        m_main.reset();
    }
}

TEST_F(FindPageRun, ActionButtonIsDisabledWhileThePathIsEmpty)
{
    SearchCriteria criteria = TreeCriteria(L"*.txt", L"needle");
    criteria.path.clear();
    CFindPage& page = OpenPage(criteria);
    EXPECT_FALSE(IsActionEnabled(page, IDC_FIND));
    // Enter with an empty path starts nothing and leaves the status alone.
    page.RunDefaultAction();
    EXPECT_FALSE(page.IsSearchRunning());
    EXPECT_EQ(L"", page.GetStatusText(2));
}

TEST_F(FindPageRun, ClearResultsEmptiesCountsAndStatus)
{
    SmallTree(m_tree);
    CFindPage& page = OpenPage(TreeCriteria(L"*.txt", L"needle"));
    ASSERT_TRUE(RunToEnd(page));
    ASSERT_EQ(L"Found (2)", TabCaption(page, 0));
    // Sends the command a click on the button would send. SendMessage returns after it has been
    // handled, so the checks need no pumping.
    page.GetActionPanel().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CLEAR_RESULTS, BN_CLICKED), 0);
    // After clearing, the captions keep a count of zero; they do not go back to the bare "Found"
    // of a page that has not run.
    EXPECT_EQ(L"Found (0)", TabCaption(page, 0));
    EXPECT_EQ(L"Skipped (0)", TabCaption(page, 1));
    EXPECT_TRUE(page.GetAllResults().empty());
    for (int part = 0; part < 3; ++part)
        EXPECT_EQ(L"", page.GetStatusText(part));
}

}  // namespace
