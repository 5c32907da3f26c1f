/*
 * Checks the question a replace run asks about a read-only file: what each answer does, and what
 * happens when the run is stopped, or its page, window or session goes, while the question is
 * open. The worker waits while the scripted asker's callback runs, so a test acts in the middle of
 * a run by putting its steps into that callback, which has to be set before the run starts. The
 * outcome is read from disk: a file holds "pin" if it was replaced and "needle" if it was left
 * alone.
 */
#include "PageTestSupport.h"

#include "resources/ControlIds.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

namespace {

class FindPageQuestion : public PageTest {
protected:
    // Two read-only files with a match, and a replace run's criteria.
    CFindPage& OpenReplacePage()
    {
        for (const wchar_t* name : {L"a.txt", L"b.txt"}) {
            m_tree.File(name, "needle");
            // Set after the content is written, since a read-only file cannot be opened for
            // writing.
            m_tree.AddAttributes(name, FILE_ATTRIBUTE_READONLY);
        }
        SearchCriteria criteria = TreeCriteria(L"*.txt", L"needle");
        criteria.replace = true;
        criteria.replace_text = L"pin";
        return OpenPage(criteria);
    }
    // A .tmp file beside its original would be the remains of a replacement that was not finished
    // or not cleaned up.
    bool NoTemporaryFiles() const { return !m_tree.Exists(L"a.txt.tmp") && !m_tree.Exists(L"b.txt.tmp"); }
};

TEST_F(FindPageQuestion, EachAnswerReplacesOrSkipsAsItSays)
{
    // The plain answers count for one file, so two files bring two questions; an answer to All
    // holds for the rest of the run and leaves it at one.
    struct Case { const char* name; int answer; size_t questions; const char* a; const char* b; };
    const Case cases[] = {
        {"Yes", CFinder::READ_ONLY_REPLACE_THIS, 2, "pin", "pin"},
        {"No", CFinder::READ_ONLY_SKIP_THIS, 2, "needle", "needle"},
        {"Yes to All", CFinder::READ_ONLY_REPLACE_ALL, 1, "pin", "pin"},
        {"No to All", CFinder::READ_ONLY_SKIP_ALL, 1, "needle", "needle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new asker for each case, so that the count of questions starts from zero.
        m_asker = std::make_shared<CScriptedAsker>();
        CFindPage& page = OpenReplacePage();
        m_asker->answer = [&](const std::wstring&) {
            // The worker waits for this answer: the run is under way.
            EXPECT_EQ(L"Cancel", ActionButtonText(page));
            EXPECT_TRUE(page.IsSearchRunning());
            return c.answer;
        };
        ASSERT_TRUE(RunToEnd(page));
        EXPECT_EQ(c.questions, m_asker->asked.size());
        EXPECT_EQ(c.a, m_tree.Read(L"a.txt"));
        EXPECT_EQ(c.b, m_tree.Read(L"b.txt"));
        EXPECT_EQ(L"Finished", page.GetStatusText(2));
        EXPECT_TRUE(NoTemporaryFiles());
        // Each case has a main window of its own; it is closed and let go here, before the next
        // page is opened.
        Close(*m_main);
        m_main.reset();
        // Takes the read-only attribute off, so the next case starts again from ordinary files.
        for (const wchar_t* name : {L"a.txt", L"b.txt"})
            ::SetFileAttributesW(m_tree.Path(name).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST_F(FindPageQuestion, EnterDuringTheQuestionStopsTheRunWithoutWaitingForAnAnswer)
{
    CFindPage& page = OpenReplacePage();
    // The call below goes back into the page while its question is still on the stack, so the page
    // has to end the worker without the answer it is waiting for.
    m_asker->answer = [&](const std::wstring&) {
        // Enter with the run under way is Stop; it returns once the worker
        // has ended, though the question was never answered.
        page.RunDefaultAction();
        EXPECT_FALSE(page.IsSearchRunning());
        return int(CFinder::READ_ONLY_REPLACE_ALL);   // comes too late to count
    };
    ASSERT_TRUE(RunToEnd(page));
    // One question, although there are two files: the stopped run never gets to the second.
    EXPECT_EQ(1u, m_asker->asked.size());
    EXPECT_EQ(L"Canceled", page.GetStatusText(2));
    EXPECT_EQ(L"Replace", ActionButtonText(page));
    EXPECT_TRUE(IsActionEnabled(page, IDC_REPLACE));
    EXPECT_TRUE(IsActionEnabled(page, IDC_CLEAR_CRITERIA));
    EXPECT_EQ("needle", m_tree.Read(L"a.txt"));
    EXPECT_EQ("needle", m_tree.Read(L"b.txt"));
    EXPECT_TRUE(NoTemporaryFiles());
}

// A key as the platform hands it over: to the focused window, or, with the
// focus nowhere, to the active window as a system key; then through the
// program's own message routing.
void PressKey(HWND mainWindow, WPARAM key)
{
    // Loaded at the first key press and used for all later ones.
    static HACCEL accelerators =
        ::LoadAcceleratorsW(GetApp().GetInstance(), MAKEINTRESOURCEW(IDR_MAIN_ACCEL));
    for (bool down : {true, false}) {
        // Asked again for the release, because the press may have started a run that disabled the
        // focused box and left the focus nowhere.
        HWND focus = ::GetFocus();
        UINT message = focus ? (down ? WM_KEYDOWN : WM_KEYUP) : (down ? WM_SYSKEYDOWN : WM_SYSKEYUP);
        // The last field is the key's lParam: a repeat count of 1, and for the release also bits
        // 30 and 31, which mark a key that was down and is now going up.
        MSG msg = {focus ? focus : ::GetActiveWindow(), message, key, down ? 1 : 0xC0000001};
        GetApp().Deliver(msg, mainWindow, accelerators);
    }
}

TEST_F(FindPageQuestion, EnterInTheBoxThatStartedTheRunStopsItAndTheFocusComesBack)
{
    struct Case { const char* name; bool advanced; int box; };
    const Case cases[] = {
        {"the path box", false, IDC_PATH_BOX},
        {"the Replace box", true, IDC_REPLACE_BOX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_asker = std::make_shared<CScriptedAsker>();
        CFindPage& page = OpenReplacePage();
        // The two panels are of different classes, so both are cast to their common base to give
        // the conditional one type.
        CWindow& panel = c.advanced ? static_cast<CWindow&>(page.GetCriteriaPanels().Advanced())
                                    : static_cast<CWindow&>(page.GetCriteriaPanels().General());
        HWND box = panel.GetDlgItem(c.box);
        ::SetFocus(box);
        GetApp().SetActivePanel(panel.GetHwnd());
        // Shows that the callback really ran; without it, the checks inside could be passed over
        // unnoticed.
        bool asked = false;
        m_asker->answer = [&](const std::wstring&) {
            asked = true;
            EXPECT_FALSE(::IsWindowEnabled(box));   // the run disabled the box
            // Sent while the box is disabled, so this Enter cannot depend on the box to handle it
            // and still has to stop the run.
            PressKey(m_main->GetHwnd(), VK_RETURN);
            EXPECT_FALSE(page.IsSearchRunning());
            return int(CFinder::READ_ONLY_REPLACE_ALL);   // too late to count
        };
        PressKey(m_main->GetHwnd(), VK_RETURN);   // starts the replace run
        // Only waits, since the key press above has already started the run.
        ASSERT_TRUE(WaitForEnd(page));
        EXPECT_TRUE(asked);
        EXPECT_EQ(L"Canceled", page.GetStatusText(2));
        EXPECT_EQ("needle", m_tree.Read(L"a.txt"));
        EXPECT_EQ("needle", m_tree.Read(L"b.txt"));
        // Typing goes on where it was.
        EXPECT_EQ(box, ::GetFocus());
        EXPECT_EQ(panel.GetHwnd(), GetApp().GetActivePanel());
        Close(*m_main);
        m_main.reset();
        for (const wchar_t* name : {L"a.txt", L"b.txt"})
            ::SetFileAttributesW(m_tree.Path(name).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST_F(FindPageQuestion, ClosingThePageOrTheProgramDuringTheQuestionEndsTheRunCleanly)
{
    // Three ways for the page to go: closed by itself, destroyed along with the main window, or
    // ended by WM_ENDSESSION.
    enum class Closing { Page, Program, Session };
    for (Closing closing : {Closing::Page, Closing::Program, Closing::Session}) {
        SCOPED_TRACE(closing == Closing::Page      ? "the page closes"
                     : closing == Closing::Program ? "the program closes"
                                                   : "the session ends");
        m_asker = std::make_shared<CScriptedAsker>();
        OpenReplacePage();
        int pageId = m_main->CurrentPageId();
        m_main->CreatePage(nullptr, nullptr, L"Other");   // the window lives on with a page
        m_main->SelectedPage();
        // Fetched by its id, which also serves after the run to ask whether the page is gone when
        // the pointer can no longer be used.
        CFindPage* asking = m_main->GetPage(pageId);
        asking->SetReadOnlyAsker(m_asker);
        bool closed = false;
        m_asker->answer = [&](const std::wstring&) {
            // The question is open on the stack while its page goes.
            if (closing == Closing::Program)
                ::DestroyWindow(m_main->GetHwnd());
            else if (closing == Closing::Session)
                m_main->SendMessage(WM_ENDSESSION, TRUE, 0);
            else
                m_main->ClosePage(pageId);
            closed = true;
            return int(CFinder::READ_ONLY_REPLACE_ALL);
        };
        asking->RunDefaultAction();
        // The page may not outlive the question, so the wait is on the local flag, and the page
        // pointer is not used from here on.
        ASSERT_TRUE(PumpUntil([&] { return closed; }, kRunBound));
        PumpMessages();
        EXPECT_EQ(nullptr, m_main->GetPage(pageId));
        // The closing has to take the open question down, and do so once only.
        EXPECT_EQ(1, m_asker->dismissals);
        EXPECT_EQ("needle", m_tree.Read(L"a.txt"));
        EXPECT_EQ("needle", m_tree.Read(L"b.txt"));
        EXPECT_TRUE(NoTemporaryFiles());
        // In the Program case the callback has already destroyed the window, so there is nothing
        // left to close.
        if (closing != Closing::Program)
            Close(*m_main);
        m_main.reset();
    }
}

TEST(ReadOnlyQuestionText, CutsThePathToFitThreeHundredCharacters)
{
    const std::wstring format = L"File %s is read-only. Do you want it to be replaced?";
    EXPECT_EQ(L"File C:\\a.txt is read-only. Do you want it to be replaced?",
              ReadOnlyQuestionText(format, L"C:\\a.txt"));
    std::wstring text = ReadOnlyQuestionText(format, std::wstring(400, L'x'));
    // The format has 52 characters, so at least 300 - 52 = 248 of the path must be kept; substr
    // starts at 5 to pass over "File ". With %s replaced by 248 characters the text has 52 - 2 +
    // 248 = 298, within the limit of 299 below.
    EXPECT_EQ(std::wstring(300 - format.size(), L'x'), text.substr(5, 300 - format.size()));
    EXPECT_LE(text.size(), 299u);
}

}  // namespace
