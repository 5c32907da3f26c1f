/*
 * Hosts the three option pages under one tab control and passes OK on to them. WM_INITDIALOG
 * creates the pages and fills General and Display, while the skip page fills itself from its own
 * WM_INITDIALOG. A tab change arrives in OnNotify, which shows one page and hides the other two.
 * The numbers 0, 1 and 2 tie together the tab titles, both page arrays and ShownPageTopic, so a
 * change of page order has to be made in all of them.
 */
#include "options/OptionsDialog.h"

#include "framework/Application.h"
#include "framework/DialogBanner.h"
#include "framework/Geometry.h"
#include "framework/ResourceString.h"
#include "framework/WindowProcs.h"
#include "resources/ControlIds.h"
#include "resources/ResourceIds.h"
#include "resources/StringIds.h"
#include "shell/HelpFile.h"

#include <commctrl.h>

COptionsDialog::COptionsDialog(Settings& settings, CSystemIntegration& integration)
    : m_general(settings, integration), m_display(settings), m_skip(settings)
{
}

void COptionsDialog::DoModal(HWND owner)
{
    ::DialogBoxParamW(GetApp().GetInstance(), MAKEINTRESOURCEW(IDD_OPTIONS), owner, CommonDialogProc,
                      reinterpret_cast<LPARAM>(this));
}

INT_PTR COptionsDialog::DialogProc(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog();
        return TRUE;
    case WM_PAINT:
        OnPaint();
        return TRUE;
    case WM_HELP:
        // F1 anywhere in the dialog, or its caption's help button on a
        // control: the topic of the page shown, as the Help button.
        OpenHelp(m_hwnd, ShownPageTopic());
        return TRUE;
    case WM_COMMAND:
        // BN_CLICKED is 0, so button clicks pass; other notifications carry a code in the high
        // word and stop here.
        if (HIWORD(wParam) != 0)
            return FALSE;
        if (LOWORD(wParam) == IDHELP) {
            OpenHelp(m_hwnd, ShownPageTopic());
            return TRUE;
        }
        // OK goes on into the closing branch it shares with Cancel. Apply has to run first, while
        // the pages' controls can still be read.
        if (LOWORD(wParam) == IDOK)
            Apply();
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(m_hwnd, 0);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

bool COptionsDialog::OnNotify(NMHDR* header, LRESULT& result)
{
    if (header->hwndFrom != m_tabs.GetHwnd() || header->code != TCN_SELCHANGE)
        return false;
    // TCN_SELCHANGE is sent after the selection has moved, so TCM_GETCURSEL already names the new
    // tab.
    ShowPage(static_cast<int>(m_tabs.SendMessage(TCM_GETCURSEL)));
    result = 0;
    return true;
}

void COptionsDialog::ShowPage(int index)
{
    COptionsPage* pages[] = {&m_general, &m_display, &m_skip};
    if (index < 0 || index >= 3)
        return;
    for (int i = 0; i < 3; ++i)
        ::ShowWindow(pages[i]->GetHwnd(), i == index ? SW_SHOW : SW_HIDE);
}

HelpTopic COptionsDialog::ShownPageTopic() const
{
    switch (m_tabs.SendMessage(TCM_GETCURSEL)) {
    case 1:
        return HelpTopic::DisplayOptions;
    case 2:
        return HelpTopic::SkipFilesOptions;
    // Takes tab 0 and also -1, the answer when no tab is selected.
    default:
        return HelpTopic::GeneralOptions;
    }
}

void COptionsDialog::OnInitDialog()
{
    CentreOnOwner();
    // The pages must exist before Initialise writes to their controls and before ShowPage shows
    // one of them.
    CreatePages();
    m_general.Initialise();
    m_display.Initialise();
    ShowPage(0);
}

void COptionsDialog::CentreOnOwner()
{
    HWND owner = ::GetWindow(m_hwnd, GW_OWNER);
    RECT ownerRect = {};
    RECT own = {};
    // Without an owner, or when a rectangle can't be read, the dialog stays where it was created.
    if (!owner || !::GetWindowRect(owner, &ownerRect) || !::GetWindowRect(m_hwnd, &own))
        return;
    // The owner's middle less half the dialog's width: an owner from 100 to 900 and a dialog 400
    // wide give 100 + 400 - 200 = 300.
    int x = ownerRect.left + (ownerRect.right - ownerRect.left) / 2 - (own.right - own.left) / 2;
    int y = ownerRect.top + (ownerRect.bottom - ownerRect.top) / 2 - (own.bottom - own.top) / 2;
    ::SetWindowPos(m_hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void COptionsDialog::CreatePages()
{
    m_tabs.Attach(GetDlgItem(IDC_OPTIONS_TABS), true);
    const UINT titles[] = {IDS_OPTIONS_TAB_GENERAL, IDS_OPTIONS_TAB_DISPLAY, IDS_OPTIONS_TAB_SKIP_FILES};
    for (int i = 0; i < 3; ++i) {
        std::wstring text = LoadResourceString(titles[i]);
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        // The tab control copies the text on insertion, so the string may go at the end of each
        // round.
        item.pszText = text.data();
        m_tabs.SendMessage(TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    RECT area = {};
    ::GetWindowRect(m_tabs.GetHwnd(), &area);
    // With FALSE the message shrinks the tab control's window rectangle to the area left for a
    // page. The result is still in screen coordinates, and child windows are placed in the
    // dialog's client coordinates, hence the conversion that follows.
    m_tabs.SendMessage(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    ScreenToClientRect(m_hwnd, &area);
    COptionsPage* pages[] = {&m_general, &m_display, &m_skip};
    for (COptionsPage* page : pages) {
        // A page that could not be made is passed over; the others are still placed.
        if (!page->Create(m_hwnd))
            continue;
        // Above the tab control, which the dialog made first.
        ::SetWindowPos(page->GetHwnd(), HWND_TOP, area.left, area.top, area.right - area.left,
                       area.bottom - area.top, SWP_NOACTIVATE);
    }
}

void COptionsDialog::OnPaint()
{
    PAINTSTRUCT paint;
    // BeginPaint validates the update region; without it the system would go on sending WM_PAINT.
    HDC dc = ::BeginPaint(m_hwnd, &paint);
    DrawDialogBanner(m_hwnd, dc, LoadResourceString(IDS_OPTIONS_BANNER_TITLE),
                     LoadResourceString(IDS_OPTIONS_BANNER_TEXT) + kProgramName, IDI_BANNER);
    ::EndPaint(m_hwnd, &paint);
}

void COptionsDialog::Apply()
{
    // The skip page stays last because its Apply calls SaveSettings, by which time the other two
    // have put their values into the same settings object.
    m_general.Apply();
    m_display.Apply();
    m_skip.Apply();
}
