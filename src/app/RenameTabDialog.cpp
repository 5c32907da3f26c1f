/*
 * Shows a modal dialog built from a resource template, with the object itself passed along as the
 * init parameter. m_name is the one piece of state: WM_INITDIALOG copies it into the edit, OK
 * reads the edit back into it, and Cancel leaves it alone. Both buttons end with the same result,
 * so a caller learns the outcome from GetName after DoModal returns.
 */
#include "app/RenameTabDialog.h"

#include "controls/Edit.h"
#include "framework/Application.h"
#include "framework/WindowProcs.h"
#include "resources/ControlIds.h"
#include "resources/ResourceIds.h"

INT_PTR CRenameTabDialog::DoModal(HWND owner)
{
    return ::DialogBoxParamW(GetApp().GetInstance(), MAKEINTRESOURCEW(IDD_RENAME_TAB), owner,
                             CommonDialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CRenameTabDialog::DialogProc(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog();
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: {
            CEdit edit;
            edit.Attach(GetDlgItem(IDC_RENAME_EDIT), false);
            m_name = edit.GetText();
            ::EndDialog(m_hwnd, 0);
            return TRUE;
        }
        case IDCANCEL:
            ::EndDialog(m_hwnd, 0);
            return TRUE;
        case IDC_RENAME_EDIT:
            if (HIWORD(wParam) == EN_CHANGE)
                OnEditChanged();
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

void CRenameTabDialog::OnInitDialog()
{
    CEdit edit;
    edit.Attach(GetDlgItem(IDC_RENAME_EDIT), false);
    edit.SetText(m_name);
    // Sets the OK button for the initial text too: an empty name starts with OK disabled.
    OnEditChanged();
}

void CRenameTabDialog::OnEditChanged()
{
    bool hasText = ::GetWindowTextLengthW(GetDlgItem(IDC_RENAME_EDIT)) > 0;
    ::EnableWindow(GetDlgItem(IDOK), hasText ? TRUE : FALSE);
}
