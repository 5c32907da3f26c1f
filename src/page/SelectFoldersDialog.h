#pragma once
// Dialog 218 "Browse for multiple folders": the path box's folders one per
// line, included and excluded apart, each box with a Browse button that
// inserts a chosen folder at its caret.

#include "page/FolderBrowser.h"
#include "page/ListDialog.h"

class CSelectFoldersDialog : public CListDialog {
public:
    CSelectFoldersDialog(NameLists folders, std::wstring& result)
        : CListDialog(std::move(folders), result), m_pickFolder(BrowseForFolder)
    {
    }
    void SetFolderPicker(FolderPicker picker) { m_pickFolder = std::move(picker); }

protected:
    Look GetLook() const override;
    std::wstring Join(const NameLists& lists) const override { return JoinFolderLists(lists); }
    bool OnOtherCommand(int id) override;

private:
    void BrowseInto(CEdit& box);

    FolderPicker m_pickFolder;
};
