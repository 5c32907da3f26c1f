/*
 * Creates a page's window as a modeless child served by this object, and gives the derived pages
 * check box access that works once Create has succeeded.
 */
#include "options/OptionsPage.h"

#include "framework/Application.h"
#include "framework/WindowProcs.h"

bool COptionsPage::Create(HWND parent)
{
    HWND page = ::CreateDialogParamW(GetApp().GetInstance(), MAKEINTRESOURCEW(m_templateId), parent,
                                     CommonDialogProc, reinterpret_cast<LPARAM>(this));
    if (!page)
        return false;
    ::SetWindowLongPtrW(page, GWLP_ID, m_templateId);
    return true;
}

bool COptionsPage::IsChecked(int id) const
{
    // A box in the indeterminate state counts as not checked.
    return ::IsDlgButtonChecked(m_hwnd, id) == BST_CHECKED;
}

void COptionsPage::SetChecked(int id, bool checked)
{
    ::CheckDlgButton(m_hwnd, id, checked ? BST_CHECKED : BST_UNCHECKED);
}
