#pragma once
// Dialog 219 "Select multiple file names": the file-name box's include and
// exclude masks one per line. A mask that begins with dashes survives the
// round trip: joining doubles them.

#include "page/ListDialog.h"

class CSelectFileNamesDialog : public CListDialog {
public:
    CSelectFileNamesDialog(NameLists masks, std::wstring& result) : CListDialog(std::move(masks), result) {}

protected:
    Look GetLook() const override;
    std::wstring Join(const NameLists& lists) const override { return JoinMaskLists(lists); }
};
