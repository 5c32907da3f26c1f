#pragma once
// The Found list: File name, Folder, Replaces (while the fill replaces),
// Size, Modified, Type.

#include "page/FilesListControl.h"

class CFoundFilesListControl : public CFilesListControl {
public:
    CFoundFilesListControl() : CFilesListControl(true) {}

protected:
    void BuildColumns(bool withReplaces) override;
};
