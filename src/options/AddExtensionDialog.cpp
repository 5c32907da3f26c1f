#include "options/AddExtensionDialog.h"

#include "framework/Application.h"
#include "controls/Edit.h"
#include "framework/WindowProcs.h"
#include "resources/ControlIds.h"
#include "resources/ResourceIds.h"

INT_PTR CAddExtensionDialog::DoModal(HWND owner)
{
    return ::DialogBoxParamW(GetApp().GetInstance(), MAKEINTRESOURCEW(IDD_ADD_EXTENSION), owner, CommonDialogProc,
                             reinterpret_cast<LPARAM>(this));
}

INT_PTR CAddExtensionDialog::DialogProc(UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        CEdit edit;
        edit.Attach(GetDlgItem(IDC_ADD_EXTENSION_EDIT), false);
        edit.SetLimitText(kMaxLength);
        UpdateOk();
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK: {
        CEdit edit;
        edit.Attach(GetDlgItem(IDC_ADD_EXTENSION_EDIT), false);
        m_result = edit.GetText();
        ::EndDialog(m_hwnd, IDOK);
        return TRUE;
    }
    case IDCANCEL:
        ::EndDialog(m_hwnd, IDCANCEL);
        return TRUE;
    case IDC_ADD_EXTENSION_EDIT:
        if (HIWORD(wParam) == EN_CHANGE)
            UpdateOk();
        return TRUE;
    default:
        return FALSE;
    }
}

void CAddExtensionDialog::UpdateOk()
{
    bool hasText = ::SendMessageW(GetDlgItem(IDC_ADD_EXTENSION_EDIT), EM_LINELENGTH, 0, 0) != 0;
    ::EnableWindow(GetDlgItem(IDOK), hasText ? TRUE : FALSE);
}
