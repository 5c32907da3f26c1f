/*
 * Carries two numbers between the settings object and the page's edit fields. Initialise fills the
 * fields and Apply reads them back, so both need the page's window to exist. The history reset
 * takes neither path: it runs from the button's click, straight after the user answers Yes.
 */
#include "options/DisplayOptionsPage.h"

#include "framework/MessageBox.h"
#include "framework/ResourceString.h"
#include "resources/ControlIds.h"
#include "resources/ResourceIds.h"
#include "resources/StringIds.h"
#include "storage/Settings.h"

#include <climits>

CDisplayOptionsPage::CDisplayOptionsPage(Settings& settings) : COptionsPage(IDD_OPTIONS_DISPLAY), m_settings(settings)
{
}

INT_PTR CDisplayOptionsPage::DialogProc(UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_DISPLAY_RESET_HISTORY && HIWORD(wParam) == BN_CLICKED)
        AskResetHistory();
    return 0;
}

void CDisplayOptionsPage::AskResetHistory()
{
    int answer = ShowMessageBox(m_hwnd, LoadResourceString(IDS_MSG_RESET_HISTORY), MB_ICONWARNING | MB_YESNO);
    if (answer == IDYES)
        m_settings.ClearHistory();
}

void CDisplayOptionsPage::Initialise()
{
    ::SetDlgItemInt(m_hwnd, IDC_DISPLAY_MAX_MATCHES, static_cast<UINT>(m_settings.max_number_matches), FALSE);
    ::SetDlgItemInt(m_hwnd, IDC_DISPLAY_PREVIEW_LIMIT, static_cast<UINT>(m_settings.limit_file_preview), FALSE);
}

void CDisplayOptionsPage::Apply()
{
    ApplyNumber(IDC_DISPLAY_MAX_MATCHES, m_settings.max_number_matches);
    ApplyNumber(IDC_DISPLAY_PREVIEW_LIMIT, m_settings.limit_file_preview);
}

void CDisplayOptionsPage::ApplyNumber(int id, int& value) const
{
    // GetDlgItemInt returns 0 both for a typed 0 and for a failure; only this flag tells them
    // apart. An empty field leaves it FALSE and value unchanged, while 3000000000 is read but
    // exceeds 2147483647 and is dropped as well.
    BOOL read = FALSE;
    UINT number = ::GetDlgItemInt(m_hwnd, id, &read, FALSE);
    // Above INT_MAX the setting would turn negative.
    if (read && number <= static_cast<UINT>(INT_MAX))
        value = static_cast<int>(number);
}
