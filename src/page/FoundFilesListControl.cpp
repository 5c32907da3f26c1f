/*
 * Chooses the columns and their order from left to right; Replaces, when wanted, goes between the
 * folder and the size.
 */
#include "page/FoundFilesListControl.h"

void CFoundFilesListControl::BuildColumns(bool withReplaces)
{
    if (withReplaces)
        InsertColumns({ColumnKind::FileName, ColumnKind::FolderPath, ColumnKind::Replaces, ColumnKind::Size,
                       ColumnKind::Modified, ColumnKind::Type});
    else
        InsertColumns({ColumnKind::FileName, ColumnKind::FolderPath, ColumnKind::Size, ColumnKind::Modified,
                       ColumnKind::Type});
}
