/*
 * Gives the header text, default width and alignment of a results column by using its kind as an
 * index into a fixed table.
 */
#include "page/ColumnKind.h"

#include "resources/StringIds.h"

#include <commctrl.h>

const ColumnInfo& InfoOf(ColumnKind kind)
{
    // Rows must follow the values of ColumnKind: Size is 2 and gets the third row, 80 wide and
    // right-aligned.
    static const ColumnInfo infos[] = {
        {IDS_COLUMN_FILE_NAME, 200, LVCFMT_LEFT},
        {IDS_COLUMN_FOLDER, 0, LVCFMT_LEFT},
        {IDS_COLUMN_SIZE, 80, LVCFMT_RIGHT},
        {IDS_TIME_MODIFIED, 100, LVCFMT_RIGHT},
        {IDS_COLUMN_TYPE, 60, LVCFMT_RIGHT},
        {IDS_COLUMN_REPLACES, 80, LVCFMT_LEFT},
        {IDS_COLUMN_REASON, 200, LVCFMT_RIGHT},
    };
    static const ColumnInfo none = {0, 0, LVCFMT_LEFT};
    const int index = static_cast<int>(kind);
    // None is -1 and would index before the table; it and values from 7 up get the neutral entry.
    if (index < 0 || index >= static_cast<int>(sizeof(infos) / sizeof(infos[0])))
        return none;
    return infos[index];
}
