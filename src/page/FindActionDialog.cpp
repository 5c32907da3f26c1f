/*
 * Turns clicks on the action panel's buttons into calls on the page, with m_mode deciding whether
 * the button in the shared place starts a run or stops one. The page sets the mode and the enabled
 * state from outside; the panel changes its mode by itself only after clearing the criteria. m_dpi
 * records the DPI of the present layout, from which the next rescaling starts.
 */
#include "page/FindActionDialog.h"

#include "framework/Application.h"
#include "framework/Dpi.h"
#include "framework/UiFonts.h"
#include "framework/ResourceString.h"
#include "framework/WindowProcs.h"
#include "page/FindPage.h"
#include "resources/ControlIds.h"
#include "resources/ResourceIds.h"
#include "resources/StringIds.h"

CFindActionDialog::~CFindActionDialog()
{
    if (m_hwnd)
        ::DestroyWindow(m_hwnd);
}

// The dialog gets this object as its creation parameter, so that CommonDialogProc can find it.
// m_dpi is read from the new window because SetDpi scales from it.
bool CFindActionDialog::Create(HWND parent)
{
    HWND hwnd = ::CreateDialogParamW(GetApp().GetInstance(), MAKEINTRESOURCEW(IDD_FIND_ACTION),
                                     parent, CommonDialogProc, reinterpret_cast<LPARAM>(this));
    if (!hwnd)
        return false;
    m_dpi = WindowDpi(hwnd);
    KeepDialogScalingOurs(hwnd);
    return true;
}

// Scales from the present sizes: from 96 to 144 DPI, a width of 300 becomes 450. m_dpi therefore
// changes last, and a repeated call with the same DPI does nothing, not even set the font.
void CFindActionDialog::SetDpi(UINT dpi, HFONT font)
{
    if (dpi == m_dpi || !m_hwnd)
        return;
    Resize(RescaleForDpi(Width(), m_dpi, dpi), RescaleForDpi(Height(), m_dpi, dpi));
    RescaleChildren(m_hwnd, m_dpi, dpi);
    SetFontOfChildren(m_hwnd, font);
    m_dpi = dpi;
}

INT_PTR CFindActionDialog::DialogProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        m_group.Attach(GetDlgItem(IDC_ACTION_GROUP), false);
        return FALSE;  // the page decides where the focus goes
    case WM_COMMAND:
        // Other notifications from the controls stay with the dialog manager.
        if (HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        OnCommand(LOWORD(wParam));
        return TRUE;
    case WM_MOUSEACTIVATE:
        return OnMouseActivate(wParam, lParam);
    default:
        return FALSE;
    }
}

// A click counts only if it fits the mode: IDC_FIND does nothing while the mode is Replace or
// CancelReplace.
void CFindActionDialog::OnCommand(int id)
{
    switch (id) {
    case IDC_FIND:
        if (m_mode == Mode::Find)
            m_page.Find();
        else if (m_mode == Mode::CancelFind)
            m_page.StopSearch();
        break;
    case IDC_REPLACE:
        if (m_mode == Mode::Replace)
            m_page.Replace();
        else if (m_mode == Mode::CancelReplace)
            m_page.StopSearch();
        break;
    case IDC_PREVIEW_REPLACE:
        m_page.PreviewReplace();
        break;
    case IDC_CLEAR_CRITERIA:
        m_page.ClearCriteria();
        SetMode(Mode::Find);
        break;
    case IDC_CLEAR_RESULTS:
        m_page.ClearResults();
        break;
    default:
        break;
    }
}

// In a dialog procedure the return value only says that the message was handled. The real answer
// goes into DWLP_MSGRESULT, without which the default result would be used.
INT_PTR CFindActionDialog::OnMouseActivate(WPARAM wParam, LPARAM lParam)
{
    LRESULT answer = ::DefWindowProcW(m_hwnd, WM_MOUSEACTIVATE, wParam, lParam);
    if (answer == MA_ACTIVATE)
        GetApp().SetActivePanel(m_hwnd);
    ::SetWindowLongPtrW(m_hwnd, DWLP_MSGRESULT, answer);
    return TRUE;
}

// Does nothing when the mode is unchanged, so setting Find on a new panel leaves the buttons as
// they were created.
void CFindActionDialog::SetMode(Mode mode)
{
    if (mode == m_mode)
        return;
    switch (mode) {
    case Mode::Find:
        ::SetDlgItemTextW(m_hwnd, IDC_FIND, LoadResourceString(IDS_BUTTON_FIND).c_str());
        ::ShowWindow(GetDlgItem(IDC_FIND), SW_SHOWNORMAL);
        ::ShowWindow(GetDlgItem(IDC_REPLACE), SW_HIDE);
        break;
    case Mode::Replace:
        ::SetDlgItemTextW(m_hwnd, IDC_REPLACE, LoadResourceString(IDS_BUTTON_REPLACE).c_str());
        ::ShowWindow(GetDlgItem(IDC_REPLACE), SW_SHOWNORMAL);
        ::ShowWindow(GetDlgItem(IDC_FIND), SW_HIDE);
        break;
    // The cancel modes change only the label. They count on the matching button being visible
    // already, as it is when CancelFind follows Find.
    case Mode::CancelFind:
        ::SetDlgItemTextW(m_hwnd, IDC_FIND, LoadResourceString(IDS_BUTTON_CANCEL).c_str());
        break;
    case Mode::CancelReplace:
        ::SetDlgItemTextW(m_hwnd, IDC_REPLACE, LoadResourceString(IDS_BUTTON_CANCEL).c_str());
        break;
    }
    m_mode = mode;
}

int CFindActionDialog::ModeButton() const
{
    return (m_mode == Mode::Find || m_mode == Mode::CancelFind) ? IDC_FIND : IDC_REPLACE;
}

// Depends on m_mode, so a new mode must be set before this call for the right button to be
// enabled.
void CFindActionDialog::EnableActionButton(bool enable)
{
    int shown = ModeButton();
    int hidden = shown == IDC_FIND ? IDC_REPLACE : IDC_FIND;
    ::EnableWindow(GetDlgItem(shown), enable ? TRUE : FALSE);
    ::ShowWindow(GetDlgItem(shown), SW_SHOWNORMAL);
    ::ShowWindow(GetDlgItem(hidden), SW_HIDE);
}

void CFindActionDialog::EnableClearCriteria(bool enable)
{
    ::EnableWindow(GetDlgItem(IDC_CLEAR_CRITERIA), enable ? TRUE : FALSE);
}

void CFindActionDialog::EnablePreview(bool enable)
{
    ::EnableWindow(GetDlgItem(IDC_PREVIEW_REPLACE), enable ? TRUE : FALSE);
}

void CFindActionDialog::FocusActionButton()
{
    // Through the dialog, which makes the button its default one as well.
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(ModeButton())), TRUE);
}

// Checks both buttons, whatever the mode, so the answer holds even if the mode has changed since
// the button took the focus. The null test keeps a missing focus from matching a missing control.
bool CFindActionDialog::HasFocusOnActionButton() const
{
    HWND focus = ::GetFocus();
    return focus && (focus == GetDlgItem(IDC_FIND) || focus == GetDlgItem(IDC_REPLACE));
}
