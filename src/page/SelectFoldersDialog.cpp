/*
 * Gives the list dialog its folder template and banner, and lets each Browse button add a folder
 * to its own box.
 */
#include "page/SelectFoldersDialog.h"

#include "resources/ControlIds.h"
#include "resources/ResourceIds.h"
#include "resources/StringIds.h"

CListDialog::Look CSelectFoldersDialog::GetLook() const
{
    return Look{IDD_SELECT_FOLDERS, IDS_FOLDERS_BANNER_TITLE, IDS_FOLDERS_BANNER_TEXT};
}

bool CSelectFoldersDialog::OnOtherCommand(int id)
{
    if (id == IDC_BROWSE_INCLUDE)
        BrowseInto(IncludeBox());
    else if (id == IDC_BROWSE_EXCLUDE)
        BrowseInto(ExcludeBox());
    else
        return false;
    return true;
}

void CSelectFoldersDialog::BrowseInto(CEdit& box)
{
    std::wstring chosen;
    if (!m_pickFolder || !m_pickFolder(m_hwnd, std::wstring(), chosen))
        return;
    // At the caret, whatever was selected staying as it was.
    box.SendMessage(EM_SETSEL, static_cast<WPARAM>(-1), 0);
    // With nothing selected this inserts instead of overwriting; the line break lets a second pick
    // start on its own line.
    box.ReplaceSelection(chosen + L"\r\n");
}
