#pragma once
// The columns a results list can show. A column is known by its kind, not
// by its position: the Found list's Replaces column comes and goes.

#include <windows.h>

enum class ColumnKind : int {
    None = -1,
    FileName = 0,
    FolderPath = 1,
    Size = 2,
    Modified = 3,
    Type = 4,
    Replaces = 5,
    Reason = 6,
};

struct ColumnInfo {
    UINT textId;       // header text in the string table
    int defaultWidth;  // the Folder column takes what the others leave
    int format;        // LVCFMT_LEFT or LVCFMT_RIGHT
};

const ColumnInfo& InfoOf(ColumnKind kind);
