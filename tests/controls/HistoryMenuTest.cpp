// The history pop-up menu: item texts and ids, and what a choice does.
#include "controls/HistoryMenu.h"

#include "ModalDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Looks the item up by command id, not by position. The 200 characters hold the longest shortened
// text, which is 70 plus 3 dots.
std::wstring MenuText(HMENU menu, UINT command)
{
    wchar_t text[200] = {};
    ::GetMenuStringW(menu, command, text, 200, MF_BYCOMMAND);
    return text;
}

}  // namespace

// The limit counts the characters kept, not the result: 70 stay as they are, while 71 become 70
// plus three dots, 73 in all.
TEST(HistoryMenu, LongEntriesAreCutAt70WithDots)
{
    struct Case { size_t length; std::wstring expected; };
    const Case cases[] = {
        {0, L""},
        {70, std::wstring(70, L'a')},
        {71, std::wstring(70, L'a') + L"..."},
        {300, std::wstring(70, L'a') + L"..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length);
        EXPECT_EQ(c.expected, HistoryMenuText(std::wstring(c.length, L'a')));
    }
}

// Ids start at 1 because 0 stands for a dismissed menu in ApplyHistoryChoice. The entry at index 1
// gets command 2.
TEST(HistoryMenu, OneItemPerEntryInListOrderWithCommandIndexPlusOne)
{
    const std::vector<std::wstring> entries = {L"C:\\work", std::wstring(71, L'b'), L"x"};
    CMenuHandle menu = BuildHistoryMenu(entries);
    ASSERT_TRUE(menu.IsValid());
    ASSERT_EQ(3, ::GetMenuItemCount(menu.Get()));
    for (UINT i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "item " << i);
        EXPECT_EQ(i + 1, ::GetMenuItemID(menu.Get(), static_cast<int>(i)));
        EXPECT_EQ(HistoryMenuText(entries[i]), MenuText(menu.Get(), i + 1));
    }
}

TEST(HistoryMenu, ChoiceReplacesTheControlTextWithTheWholeEntry)
{
    HWND edit = ::CreateWindowExW(0, L"EDIT", L"before", WS_OVERLAPPED, 0, 0, 100, 20, nullptr,
                                  nullptr, nullptr, nullptr);
    CWindow control;
    control.Attach(edit, true);
    // The second entry is one character too long for the menu, so the test can tell the full entry
    // from its shortened item text.
    const std::vector<std::wstring> entries = {L"first", std::wstring(71, L'b')};

    ApplyHistoryChoice(0, entries, control);  // menu dismissed
    EXPECT_EQ(L"before", control.GetText());
    // With two entries the valid commands are 1 and 2, so 3 is the first one past the end.
    ApplyHistoryChoice(3, entries, control);  // no such entry
    EXPECT_EQ(L"before", control.GetText());
    ApplyHistoryChoice(2, entries, control);
    EXPECT_EQ(std::wstring(71, L'b'), control.GetText());
    ApplyHistoryChoice(1, entries, control);
    EXPECT_EQ(L"first", control.GetText());
}

TEST(HistoryMenu, ShowsTheListAndPutsTheChosenEntryIntoTheControl)
{
    const std::vector<std::wstring> entries = {L"C:\\newer", L"C:\\older"};

    HWND parent = ::CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                    200, nullptr, nullptr, nullptr, nullptr);
    HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 20, parent,
                                  nullptr, nullptr, nullptr);
    CWindow control;
    control.Attach(edit, false);
    // Picks the second entry with the keyboard once the menu tracks.
    CModalDriver driver(ModalKind::Menu, parent, [](HWND menu) {
        // The keys are posted so that the menu's own message loop takes them. The first down key
        // selects the first item, the second moves to the next, and return chooses it.
        for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN})
            ::PostMessageW(menu, WM_KEYDOWN, key, 0);
    });
    ShowHistoryMenu(entries, control);
    EXPECT_TRUE(driver.Result());
    EXPECT_EQ(L"C:\\older", control.GetText());

    // An empty list shows no menu: the call returns at once, the text stays.
    {
        // The escape key matters only if a menu opens after all: it closes it, so the test fails
        // instead of hanging.
        CModalDriver none(ModalKind::Menu, parent, [](HWND menu) {
            ::PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
        });
        ShowHistoryMenu({}, control);
        EXPECT_FALSE(none.Opened());
    }
    EXPECT_EQ(L"C:\\older", control.GetText());
    // Detaches first, because destroying the parent destroys the edit control with it.
    control.Detach();
    ::DestroyWindow(parent);
}

TEST(HistoryMenu, OpensJustBelowTheBoxWhereverThePointerIs)
{
    HWND parent = ::CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 300,
                                    200, nullptr, nullptr, nullptr, nullptr);
    HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 10, 200, 20,
                                  parent, nullptr, nullptr, nullptr);
    CWindow control;
    control.Attach(edit, false);
    // This rectangle and that of the menu window are both in screen coordinates, so their edges
    // compare directly.
    RECT box = {};
    ::GetWindowRect(edit, &box);
    struct Case { const char* pointer; POINT at; };
    const Case cases[] = {
        {"far from the box (a key opened it)", {box.right + 200, box.bottom + 150}},
        {"on the box's right end (its button)", {box.right - 4, box.top + 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        ::SetCursorPos(c.at.x, c.at.y);
        // Filled by the callback while the menu is open. It stays all zero if no menu appears,
        // hence the check of the driver's result before the comparison.
        RECT opened = {};
        CModalDriver driver(ModalKind::Menu, parent, [&](HWND menu) {
            ::GetWindowRect(menu, &opened);
            ::PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
        });
        ShowHistoryMenu({L"C:\\newer", L"C:\\older"}, control);
        ASSERT_TRUE(driver.Result());
        EXPECT_EQ(box.left, opened.left);
        EXPECT_EQ(box.bottom, opened.top);
    }
    control.Detach();
    ::DestroyWindow(parent);
}
