#include "PageTestSupport.h"

#include "ModalDriver.h"
#include "TestTree.h"
#include "engine/journal/UndoJournal.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "storage/Settings.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <atomic>
#include <functional>
#include <map>

namespace {

// The Found list's shell: its context menu answers with the item the test
// names, as a user's choice would, and keeps the items it was offered.
class CMenuChoiceShell : public CInertShell {
public:
    void SetOwnMenuItems(std::vector<ContextMenuItem> items) override { offered = std::move(items); }
    ContextMenuResult ShowContextMenu(HWND, const std::vector<std::wstring>& paths, POINT) override
    {
        menuPaths = paths;
        return {S_OK, choice, {}};
    }

    UINT choice = 0;
    std::vector<ContextMenuItem> offered;
    std::vector<std::wstring> menuPaths;
};

class FindPageConfidence : public PageTest {
protected:
    SearchCriteria ReplaceCriteria()
    {
        m_tree.File(L"a.txt", "one needle needle\r\n");
        m_tree.File(L"b.txt", "needle\r\n");
        SearchCriteria criteria = TreeCriteria(L"*.txt", L"needle");
        criteria.replace = true;
        criteria.replace_text = L"pin";
        return criteria;
    }
    CFindPage& OpenReplacePage() { return OpenPage(ReplaceCriteria()); }
    // The Edit menu's command, as the main window receives it.
    void Command(UINT id) { m_main->SendMessage(WM_COMMAND, id, 0); }
    std::map<std::wstring, const FileFindResult*> Records(CFindPage& page)
    {
        std::map<std::wstring, const FileFindResult*> records;
        for (const FileFindResult* record : page.GetAllResults()) records[record->name] = record;
        return records;
    }
    // Selects exactly the Found row of the file named, as a click does.
    void SelectOnly(CFindPage& page, const std::wstring& name)
    {
        HWND list = page.GetList(FindResultKind::Found).GetHwnd();
        for (int row = 0; row < ListView_GetItemCount(list); ++row) {
            wchar_t text[MAX_PATH] = {};
            ListView_GetItemText(list, row, 0, text, MAX_PATH);
            bool chosen = name == text;
            ListView_SetItemState(list, row, chosen ? LVIS_SELECTED | LVIS_FOCUSED : 0,
                                  LVIS_SELECTED | LVIS_FOCUSED);
            if (chosen)
                ListView_SetSelectionMark(list, row);
        }
    }
    // The main window's Edit menu item, after the menu opened as a click opens it.
    bool IsMenuItemEnabled(UINT id)
    {
        HMENU menu = ::GetMenu(m_main->GetHwnd());
        m_main->SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
        return (::GetMenuState(menu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
    }
    std::wstring MatchesText(CFindPage& page)
    {
        wchar_t text[1000] = {};
        ::GetWindowTextW(page.GetMatchesView(), text, 1000);
        return text;
    }
};

TEST_F(FindPageConfidence, PreviewWritesNothingThenReplaceAndUndoPutTheFilesBack)
{
    CFindPage& page = OpenReplacePage();
    Command(ID_EDIT_PREVIEW_REPLACE);
    ASSERT_TRUE(WaitForEnd(page));
    EXPECT_EQ("one needle needle\r\n", m_tree.Read(L"a.txt"));
    EXPECT_EQ("needle\r\n", m_tree.Read(L"b.txt"));
    auto records = Records(page);
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ(2, records[L"a.txt"]->replace_count);
    ASSERT_EQ(2u, records[L"a.txt"]->matches.size());
    EXPECT_EQ(L"pin", records[L"a.txt"]->matches[1].new_text);
    EXPECT_EQ(1, records[L"b.txt"]->replace_count);

    ASSERT_TRUE(RunToEnd(page));
    EXPECT_EQ("one pin pin\r\n", m_tree.Read(L"a.txt"));
    Command(ID_EDIT_UNDO_REPLACE);
    ASSERT_TRUE(WaitForEnd(page));
    EXPECT_EQ("one needle needle\r\n", m_tree.Read(L"a.txt"));
    EXPECT_EQ("needle\r\n", m_tree.Read(L"b.txt"));
    EXPECT_EQ(L"Found (2)", TabCaption(page, 0));
    records = Records(page);
    EXPECT_EQ(FindResultKind::Found, records[L"a.txt"]->kind);
}

// A preview ends without writing, and says so: not "Finished" and
// "Replaces" as if the files had been changed. The replace run after it
// gets the words of a run that wrote.
TEST_F(FindPageConfidence, APreviewSaysNothingWasWrittenAndTitlesItsCountsToReplace)
{
    CFindPage& page = OpenReplacePage();
    CFilesListControl& found = page.GetList(FindResultKind::Found);
    auto countTitle = [&] {
        wchar_t title[50] = {};
        LVCOLUMNW column = {};
        column.mask = LVCF_TEXT;
        column.pszText = title;
        column.cchTextMax = 50;
        ::SendMessageW(found.GetHwnd(), LVM_GETCOLUMNW, 2, reinterpret_cast<LPARAM>(&column));
        return std::wstring(title);
    };
    HWND preview = page.GetActionPanel().GetDlgItem(IDC_PREVIEW_REPLACE);
    page.GetActionPanel().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PREVIEW_REPLACE, BN_CLICKED),
                                      reinterpret_cast<LPARAM>(preview));
    ASSERT_TRUE(WaitForEnd(page));
    EXPECT_EQ(L"2 files found", page.GetStatusText(0));
    EXPECT_EQ(L"Preview: nothing was written", page.GetStatusText(2));
    ASSERT_TRUE(found.HasReplacesColumn());
    EXPECT_EQ(L"To replace", countTitle());

    ASSERT_TRUE(RunToEnd(page));
    EXPECT_EQ("one pin pin\r\n", m_tree.Read(L"a.txt"));
    EXPECT_EQ(L"Finished", page.GetStatusText(2));
    ASSERT_TRUE(found.HasReplacesColumn());
    EXPECT_EQ(L"Replaces", countTitle());

    // A preview right after the replace titles the column it already shows.
    page.GetActionPanel().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PREVIEW_REPLACE, BN_CLICKED),
                                      reinterpret_cast<LPARAM>(preview));
    ASSERT_TRUE(WaitForEnd(page));
    EXPECT_EQ(L"To replace", countTitle());
    // An undo is no preview.
    Command(ID_EDIT_UNDO_REPLACE);
    ASSERT_TRUE(WaitForEnd(page));
    EXPECT_EQ(L"Finished", page.GetStatusText(2));
}

TEST_F(FindPageConfidence, ThePreviewButtonPreviewsAndTheMatchesViewShowsOldAndNew)
{
    CFindPage& page = OpenReplacePage();
    HWND preview = page.GetActionPanel().GetDlgItem(IDC_PREVIEW_REPLACE);
    ASSERT_TRUE(::IsWindowEnabled(preview));
    page.GetActionPanel().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PREVIEW_REPLACE, BN_CLICKED),
                                      reinterpret_cast<LPARAM>(preview));
    ASSERT_TRUE(WaitForEnd(page));
    EXPECT_EQ("needle\r\n", m_tree.Read(L"b.txt"));
    // Each file's count of replacements to come.
    CFilesListControl& found = page.GetList(FindResultKind::Found);
    ASSERT_TRUE(found.HasReplacesColumn());
    std::map<std::wstring, std::wstring> counts;
    for (int row = 0; row < found.GetRowCount(); ++row) {
        wchar_t name[MAX_PATH] = {}, count[20] = {};
        ListView_GetItemText(found.GetHwnd(), row, 0, name, MAX_PATH);
        ListView_GetItemText(found.GetHwnd(), row, 2, count, 20);
        counts[name] = count;
    }
    EXPECT_EQ((std::map<std::wstring, std::wstring>{{L"a.txt", L"2"}, {L"b.txt", L"1"}}), counts);
    SelectOnly(page, L"b.txt");
    EXPECT_TRUE(page.GetPreview().IsShowingReplacement());
    // The old text, struck out, and the new one right after it.
    EXPECT_NE(std::wstring::npos, MatchesText(page).find(L"needlepin"));
    // The results go, and with them what the views showed of one of them.
    page.GetActionPanel().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CLEAR_RESULTS, BN_CLICKED), 0);
    EXPECT_EQ(L"", MatchesText(page));
    EXPECT_EQ(L"", page.GetPreview().PreviewPath());
    EXPECT_FALSE(page.GetPreview().IsShowingReplacement());
}

TEST_F(FindPageConfidence, ReplaceInSelectedFilesFromTheContextMenuKeepsTheOtherRows)
{
    SearchCriteria criteria = ReplaceCriteria();
    criteria.replace = false;
    CFindPage& page = OpenPage(criteria);
    ASSERT_TRUE(RunToEnd(page));
    // Now the replacement, as a user switches it on after the find.
    CFindAdvancedDialog& advanced = page.GetCriteriaPanels().Advanced();
    ::CheckDlgButton(advanced.GetHwnd(), IDC_REPLACE_CHECK, BST_CHECKED);
    advanced.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_REPLACE_CHECK, BN_CLICKED), 0);
    ::SetDlgItemTextW(advanced.GetHwnd(), IDC_REPLACE_BOX, L"pin");
    CMenuChoiceShell shell;
    shell.choice = ID_EDIT_REPLACE_SELECTED;
    CFilesListControl& found = page.GetList(FindResultKind::Found);
    found.SetShell(&shell);
    SelectOnly(page, L"b.txt");
    const FileFindResult* keptRecord = Records(page)[L"a.txt"];

    found.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(found.GetHwnd()), MAKELPARAM(0xFFFF, 0xFFFF));
    ASSERT_TRUE(WaitForEnd(page));
    ASSERT_EQ(1u, shell.offered.size());
    EXPECT_EQ(L"Replace in selected files", shell.offered[0].label);
    EXPECT_EQ(std::vector<std::wstring>{m_tree.Path(L"b.txt")}, shell.menuPaths);
    EXPECT_EQ("pin\r\n", m_tree.Read(L"b.txt"));
    EXPECT_EQ("one needle needle\r\n", m_tree.Read(L"a.txt"));
    // Both rows are still there; only b.txt's took the replacement.
    EXPECT_EQ(2, found.GetRowCount());
    EXPECT_EQ(L"Found (2)", TabCaption(page, 0));
    auto records = Records(page);
    EXPECT_EQ(keptRecord, records[L"a.txt"]);
    EXPECT_EQ(0, records[L"a.txt"]->replace_count);
    EXPECT_EQ(1, records[L"b.txt"]->replace_count);
    // The Replaces column came in; the Folder column gave it its width.
    ASSERT_TRUE(found.HasReplacesColumn());
    RECT client = {};
    ::GetClientRect(found.GetHwnd(), &client);
    int widths = 0;
    for (int column = 0; column < Header_GetItemCount(ListView_GetHeader(found.GetHwnd())); ++column)
        widths += ListView_GetColumnWidth(found.GetHwnd(), column);
    EXPECT_EQ(client.right, widths);
    // The matches view follows the shown file's new state; the kept row
    // shows its file as it is.
    EXPECT_TRUE(page.GetPreview().IsShowingReplacement());
    EXPECT_NE(std::wstring::npos, MatchesText(page).find(L"needlepin"));
    SelectOnly(page, L"a.txt");
    EXPECT_FALSE(page.GetPreview().IsShowingReplacement());
}

TEST_F(FindPageConfidence, TheReplaceCommandsAreGreyedByState)
{
    struct Case {
        const char* name;
        bool replace;                                  // replacement criteria
        std::function<void(CFindPage& page)> prepare;  // what the user did first
        bool preview, selected, undo;
    };
    const Case cases[] = {
        {"no replacement criteria", false, [](CFindPage&) {}, false, false, false},
        {"replacement criteria, nothing selected", true, [](CFindPage&) {}, true, false, false},
        {"a found file selected", true,
         [this](CFindPage& page) {
             Command(ID_EDIT_PREVIEW_REPLACE);
             ASSERT_TRUE(WaitForEnd(page));
             SelectOnly(page, L"a.txt");
         },
         true, true, false},
        {"after a replace run", true, [this](CFindPage& page) { ASSERT_TRUE(RunToEnd(page)); }, true, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchCriteria criteria = ReplaceCriteria();
        criteria.replace = c.replace;
        CFindPage& page = OpenPage(criteria);
        c.prepare(page);
        EXPECT_EQ(c.preview, IsMenuItemEnabled(ID_EDIT_PREVIEW_REPLACE));
        EXPECT_EQ(c.selected, IsMenuItemEnabled(ID_EDIT_REPLACE_SELECTED));
        EXPECT_EQ(c.undo, IsMenuItemEnabled(ID_EDIT_UNDO_REPLACE));
        EXPECT_EQ(c.preview, ::IsWindowEnabled(page.GetActionPanel().GetDlgItem(IDC_PREVIEW_REPLACE)) != FALSE);
        EXPECT_EQ(c.undo, ::IsWindowVisible(m_main->GetUndoButton()) != FALSE);
        Close(*m_main);
        m_main.reset();
    }
}

TEST_F(FindPageConfidence, EveryReplaceCommandIsGreyedWhileARunIsUnderWay)
{
    CFindPage& page = OpenReplacePage();
    ASSERT_TRUE(RunToEnd(page));   // an undo journal exists from here on
    std::map<UINT, bool> enabled;
    m_asker->answer = [&](const std::wstring&) {
        // The worker waits for this answer: the run is under way.
        for (UINT id : {ID_EDIT_PREVIEW_REPLACE, ID_EDIT_REPLACE_SELECTED, ID_EDIT_UNDO_REPLACE})
            enabled[id] = IsMenuItemEnabled(id);
        enabled[IDC_PREVIEW_REPLACE] = ::IsWindowEnabled(page.GetActionPanel().GetDlgItem(IDC_PREVIEW_REPLACE));
        enabled[IDC_STATUS_UNDO] = ::IsWindowVisible(m_main->GetUndoButton());
        return int(CFinder::READ_ONLY_SKIP_THIS);
    };
    m_tree.File(L"a.txt", "needle");
    m_tree.AddAttributes(L"a.txt", FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(RunToEnd(page));
    ASSERT_EQ(5u, enabled.size());
    for (const auto& [id, on] : enabled) {
        SCOPED_TRACE(testing::Message() << "id " << id);
        EXPECT_FALSE(on);
    }
    ::SetFileAttributesW(m_tree.Path(L"a.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FindPageConfidence, TheUndoButtonStaysWithThePageWhoseReplacementTheJournalHolds)
{
    CFindPage& first = OpenReplacePage();
    const int firstTab = m_main->GetTabs().GetCurSel();
    ASSERT_TRUE(RunToEnd(first));
    HWND undo = m_main->GetUndoButton();
    EXPECT_TRUE(::IsWindowVisible(undo));
    m_tree.File(L"c.txt", "needle\r\n");
    SearchCriteria criteria = TreeCriteria(L"c.txt", L"needle");
    criteria.replace = true;
    criteria.replace_text = L"pin";
    PageData page;
    page.criteria = criteria;
    m_main->CreatePage(nullptr, &page, L"Second");
    CFindPage* second = m_main->SelectedPage();
    ASSERT_NE(&first, second);
    EXPECT_FALSE(::IsWindowVisible(undo));   // a page that replaced nothing
    ASSERT_TRUE(RunToEnd(*second));
    EXPECT_TRUE(::IsWindowVisible(undo));
    ClickTab(*m_main, firstTab);
    ASSERT_EQ(&first, m_main->SelectedPage());
    // The journal is the second page's now: undo from here would undo that.
    EXPECT_FALSE(::IsWindowVisible(undo));
    EXPECT_FALSE(first.IsUndoOffered());
    EXPECT_TRUE(second->IsUndoOffered());
}

// A manual-reset event, closed at the end of the test.
class CGate {
public:
    CGate() : m_event(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~CGate() { ::CloseHandle(m_event); }
    void Open() { ::SetEvent(m_event); }
    bool Wait() { return ::WaitForSingleObject(m_event, kRunBound) == WAIT_OBJECT_0; }
    bool IsOpen() const { return ::WaitForSingleObject(m_event, 0) == WAIT_OBJECT_0; }
    // Handles this thread's messages meanwhile, as a window's thread does.
    bool PumpUntilOpen() const { return PumpUntilSignalled(m_event, kRunBound); }

private:
    HANDLE m_event;
};

TEST_F(FindPageConfidence, TheUndoButtonUndoesOnAWorkerAndListsAFileChangedSinceAsSkipped)
{
    CFindPage& page = OpenReplacePage();
    ASSERT_TRUE(RunToEnd(page));
    ASSERT_EQ("one pin pin\r\n", m_tree.Read(L"a.txt"));
    m_tree.File(L"b.txt", "changed by hand\r\n");
    HWND undo = m_main->GetUndoButton();
    ASSERT_TRUE(::IsWindowVisible(undo));
    CGate reached, go;
    page.SetUndoProbe([&](UndoStep step, const std::wstring&) {
        if (step == UndoStep::BeforeFile) {
            reached.Open();
            go.Wait();
        }
        return true;
    });

    m_main->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_STATUS_UNDO, BN_CLICKED), reinterpret_cast<LPARAM>(undo));
    // The click has been handled while the worker holds at its first file.
    ASSERT_TRUE(reached.Wait());
    EXPECT_TRUE(page.IsSearchRunning());
    EXPECT_EQ(L"In progress...", page.GetStatusText(2));
    EXPECT_FALSE(::IsWindowVisible(undo));
    EXPECT_FALSE(IsMenuItemEnabled(ID_EDIT_UNDO_REPLACE));
    go.Open();
    ASSERT_TRUE(WaitForEnd(page));

    EXPECT_EQ("one needle needle\r\n", m_tree.Read(L"a.txt"));
    EXPECT_EQ("changed by hand\r\n", m_tree.Read(L"b.txt"));
    auto records = Records(page);
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ(FindResultKind::Found, records[L"a.txt"]->kind);
    EXPECT_EQ(FindResultKind::Skipped, records[L"b.txt"]->kind);
    EXPECT_EQ(FindReason::SkippedChangedSinceReplace, records[L"b.txt"]->reason);
    EXPECT_EQ(L"Found (1)", TabCaption(page, 0));
    EXPECT_EQ(L"Skipped (1)", TabCaption(page, 1));
    EXPECT_EQ(L"Finished", page.GetStatusText(2));
    // The journal is gone: nothing more to undo.
    EXPECT_FALSE(::IsWindowVisible(undo));
    EXPECT_FALSE(IsMenuItemEnabled(ID_EDIT_UNDO_REPLACE));
}

struct RefusedUndoCase {
    const char* name;
    std::function<void(const std::wstring& journal)> arrange;
    const wchar_t* says;
};

// The page names a journal it could not read and says what happened: an
// undo journal that could not be opened said "The last replacement is being
// replaced or undone right now", and a damaged one was finished without a word.
TEST_F(FindPageConfidence, AnUndoJournalThatCannotBeReadIsNamedAndNothingIsPutBack)
{
    const RefusedUndoCase cases[] = {
        {"damaged", [](const std::wstring& journal) { WriteTestFile(journal, "no journal at all"); }, L"is damaged"},
        {"a folder in its place",
         [](const std::wstring& journal) {
             ::DeleteFileW(journal.c_str());
             ::CreateDirectoryW(journal.c_str(), nullptr);
         },
         L"cannot be opened"},
    };
    for (const RefusedUndoCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFindPage& page = OpenReplacePage();
        ASSERT_TRUE(RunToEnd(page));
        ASSERT_EQ("one pin pin\r\n", m_tree.Read(L"a.txt"));
        const std::wstring journal = UndoFolderIn(Settings::Current()->storage_folder) + L"\\last.undo";
        c.arrange(journal);
        std::wstring said;
        CModalDriver driver(ModalKind::Dialog, m_main->GetHwnd(), [&](HWND box) {
            wchar_t text[1000] = {};
            ::GetDlgItemTextW(box, 0xFFFF, text, 1000);
            said = text;
            ::SendMessageW(box, WM_COMMAND, IDOK, 0);
        });
        Command(ID_EDIT_UNDO_REPLACE);
        ASSERT_TRUE(WaitForEnd(page));
        EXPECT_TRUE(driver.Result());
        EXPECT_NE(std::wstring::npos, said.find(L"The undo journal " + journal + L" ")) << said;
        EXPECT_NE(std::wstring::npos, said.find(c.says)) << said;
        EXPECT_EQ(std::wstring::npos, said.find(L"right now")) << said;
        EXPECT_EQ("one pin pin\r\n", m_tree.Read(L"a.txt"));
        ::RemoveDirectoryW(journal.c_str());
        DiscardUndo(UndoFolderIn(Settings::Current()->storage_folder));
    }
}

// The user starts an undo in the moment between a preview's idle and its
// last report: that report must not be taken for the undo's end. (Without
// the page waiting for the preview's worker, its end arrives after the page
// dropped the preview's reports, and the undo shows as finished at once.)
TEST_F(FindPageConfidence, AnEndReportedAfterTheNextRunStartedDoesNotEndIt)
{
    CFindPage& page = OpenReplacePage();
    ASSERT_TRUE(RunToEnd(page));
    CGate preparing, held, release;
    struct Releaser {
        CGate& gate;
        ~Releaser() { gate.Open(); }
    } releaser{release};
    std::atomic<int> idles{0};
    page.SetRunIdleSeam([&] {
        if (++idles != 1)
            return;
        // The Edit menu's Undo last replace, chosen at this very moment.
        ::PostMessageW(m_main->GetHwnd(), WM_COMMAND, ID_EDIT_UNDO_REPLACE, 0);
        preparing.Wait();
    });
    int prepared = 0;
    page.SetPrepareSeam([&] {
        if (++prepared == 2)
            preparing.Open();
    });
    page.SetUndoProbe([&](UndoStep step, const std::wstring&) {
        if (step == UndoStep::BeforeFile && !held.IsOpen()) {
            held.Open();
            release.Wait();
        }
        return true;
    });

    Command(ID_EDIT_PREVIEW_REPLACE);
    ASSERT_TRUE(held.PumpUntilOpen());
    PumpMessages();
    EXPECT_TRUE(page.IsSearchRunning());
    EXPECT_EQ(L"In progress...", page.GetStatusText(2));
    release.Open();
    ASSERT_TRUE(WaitForEnd(page));
    EXPECT_EQ(L"Finished", page.GetStatusText(2));
    EXPECT_EQ(L"Found (2)", TabCaption(page, 0));
    EXPECT_EQ("one needle needle\r\n", m_tree.Read(L"a.txt"));
    EXPECT_EQ("needle\r\n", m_tree.Read(L"b.txt"));
}

TEST_F(FindPageConfidence, UseCapturesIsStoredWithThePageAndReachesTheRun)
{
    struct Case { const char* name; bool click; const char* written; };
    const Case cases[] = {
        {"off, as a page starts", false, "one $1 $1\r\n"},
        {"on, clicked", true, "one le le\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchCriteria criteria = ReplaceCriteria();
        criteria.text = L"need(le)";
        criteria.reg_exp = true;
        criteria.replace_text = L"$1";
        OpenPage(criteria);
        if (c.click) {
            CFlatButton& option = m_main->SelectedPage()->GetCriteriaPanels().Advanced().CapturesOption();
            option.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
            option.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
            PumpMessages();
        }
        Close(*m_main);   // the pages are stored
        m_main = Open();
        CFindPage* restored = m_main->SelectedPage();
        ASSERT_NE(nullptr, restored);
        EXPECT_EQ(c.click, restored->GetCriteriaPanels().Advanced().CapturesOption().IsChecked());
        ASSERT_TRUE(RunToEnd(*restored));
        EXPECT_EQ(c.written, m_tree.Read(L"a.txt"));
        Close(*m_main);
        m_main.reset();
        ::DeleteFileW((StorageFolder() + L"tabs.xml").c_str());
    }
}

}  // namespace
