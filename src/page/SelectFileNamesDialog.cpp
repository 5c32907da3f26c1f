/*
 * Gives the shared list dialog its file-name template and banner texts.
 */
#include "page/SelectFileNamesDialog.h"

#include "resources/ResourceIds.h"
#include "resources/StringIds.h"

CListDialog::Look CSelectFileNamesDialog::GetLook() const
{
    return Look{IDD_SELECT_FILE_NAMES, IDS_FILE_NAMES_BANNER_TITLE, IDS_FILE_NAMES_BANNER_TEXT};
}
