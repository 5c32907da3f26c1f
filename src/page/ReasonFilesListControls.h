#pragma once
// The Skipped and Errors lists: File name, Folder, Size, Modified, Type and
// Reason. They never show a Replaces column.

#include "page/FilesListControl.h"

class CSkippedFilesListControl : public CFilesListControl {
public:
    CSkippedFilesListControl() : CFilesListControl(false) {}

protected:
    void BuildColumns(bool withReplaces) override;
};

class CErrorFilesListControl : public CFilesListControl {
public:
    CErrorFilesListControl() : CFilesListControl(false) {}

protected:
    void BuildColumns(bool withReplaces) override;
};
