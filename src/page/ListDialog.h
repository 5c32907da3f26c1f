#pragma once
// What the folder and file-name list dialogs share: a modal dialog with the
// banner, centred over its owner, two multi-line boxes filled one entry per
// line, and the boxes' lines read back whole when OK ends it.

#include "controls/Edit.h"
#include "page/NameLists.h"

#include <string>

class CListDialog : public CWindow {
public:
    // result receives the joined text when the dialog ends with OK.
    CListDialog(NameLists lists, std::wstring& result) : m_lists(std::move(lists)), m_result(result) {}
    ~CListDialog() override;
    // IDOK or IDCANCEL.
    INT_PTR DoModal(HWND owner);
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    struct Look {
        int dialogId;
        UINT titleId;
        UINT textId;
    };
    virtual Look GetLook() const = 0;
    virtual std::wstring Join(const NameLists& lists) const = 0;
    // Other commands of the dialog; true when handled.
    virtual bool OnOtherCommand(int) { return false; }
    CEdit& IncludeBox() { return m_include; }
    CEdit& ExcludeBox() { return m_exclude; }

private:
    void OnInitDialog();
    void CentreOnOwner();
    void OnPaint();
    void OnOk();

    NameLists m_lists;
    std::wstring& m_result;
    CEdit m_include;
    CEdit m_exclude;
};
