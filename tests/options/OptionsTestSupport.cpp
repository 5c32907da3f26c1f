/*
 * Prepares settings in a folder of the test's own and works dialog controls with window messages.
 * SendMessageW returns after the message is handled, so a test can read the result at once with
 * the functions that report state or text.
 */
#include "OptionsTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

COptionsTest::COptionsTest()
{
    EXPECT_TRUE(m_settings.PrepareStorageFolderIn(m_folder.Root()));
}

void Click(HWND dialog, int id)
{
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

void SetChecked(HWND dialog, int id, bool checked)
{
    // BM_CLICK toggles the box and notifies its parent, as a user's click does, so it is sent only
    // when the state differs.
    if (IsChecked(dialog, id) != checked)
        ::SendMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

bool IsChecked(HWND dialog, int id)
{
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

bool IsEnabled(HWND dialog, int id)
{
    return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

bool IsVisible(HWND window)
{
    // Reads the window's own style, since IsWindowVisible also needs every parent to be visible.
    return (::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

std::wstring TextOf(HWND dialog, int id)
{
    wchar_t text[300] = {};
    ::GetDlgItemTextW(dialog, id, text, 300);
    return text;
}

void Type(HWND edit, const std::wstring& text)
{
    for (wchar_t c : text)
        ::SendMessageW(edit, WM_CHAR, c, 0);
}

std::vector<std::wstring> ListTexts(HWND list)
{
    std::vector<std::wstring> texts;
    int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[300] = {};
        ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        texts.push_back(text);
    }
    return texts;
}

std::wstring MessageBoxText(HWND box)
{
    // 0xFFFF is the id of the text control in a message box.
    return TextOf(box, 0xFFFF);
}
