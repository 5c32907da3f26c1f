/*
 * Runs a modal prompt for one extension. DoModal hands this object over as the init parameter, so
 * the dialog's messages end up in DialogProc. OnOk lets ReadExtensionEntry judge the text and
 * closes the dialog only when it finds no problem, writing the entry through m_result into the
 * caller's own string. Cancel leaves that string as it was.
 */
#include "options/AddExtensionDialog.h"

#include "framework/Application.h"
#include "controls/Edit.h"
#include "framework/MessageBox.h"
#include "framework/WindowProcs.h"
#include "options/ExtensionEntry.h"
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
        UpdateOk();
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOk();
        return TRUE;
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

void CAddExtensionDialog::OnOk()
{
    CEdit edit;
    edit.Attach(GetDlgItem(IDC_ADD_EXTENSION_EDIT), false);
    const std::wstring typed = edit.GetText();
    const ExtensionEntry entry = ReadExtensionEntry(typed);
    if (entry.problem != ExtensionProblem::None) {
        ShowMessageBox(m_hwnd, ExtensionProblemMessage(entry, typed), MB_OK | MB_ICONWARNING);
        ::SetFocus(edit.GetHwnd());
        ::SendMessageW(edit.GetHwnd(), EM_SETSEL, 0, -1);
        return;
    }
    // Written before the dialog ends, so the caller can read its string as soon as DoModal returns
    // IDOK: typing " *.TXT " leaves "txt" there.
    m_result = entry.extension;
    ::EndDialog(m_hwnd, IDOK);
}

void CAddExtensionDialog::UpdateOk()
{
    // Blanks count as text here, so "  " enables OK and is refused only in OnOk, as Empty.
    bool hasText = ::SendMessageW(GetDlgItem(IDC_ADD_EXTENSION_EDIT), EM_LINELENGTH, 0, 0) != 0;
    ::EnableWindow(GetDlgItem(IDOK), hasText ? TRUE : FALSE);
}
