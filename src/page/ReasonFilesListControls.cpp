/*
 * Gives the Skipped and Errors lists one shared set of six columns; both ignore the flag that asks
 * for Replaces.
 */
#include "page/ReasonFilesListControls.h"

namespace {

constexpr std::initializer_list<ColumnKind> kReasonColumns = {
    ColumnKind::FileName, ColumnKind::FolderPath, ColumnKind::Size,
    ColumnKind::Modified, ColumnKind::Type,   ColumnKind::Reason,
};

}  // namespace

void CSkippedFilesListControl::BuildColumns(bool)
{
    InsertColumns(kReasonColumns);
}

void CErrorFilesListControl::BuildColumns(bool)
{
    InsertColumns(kReasonColumns);
}
