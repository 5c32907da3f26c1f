#pragma once
// "Rename page" (dialog 205): edits a page's name. OK takes the edit's text,
// Cancel keeps the name given; OK is enabled only while the text is not empty.

#include "framework/Window.h"

#include <string>

class CRenameTabDialog : public CWindow {
public:
    explicit CRenameTabDialog(std::wstring name) : m_name(std::move(name)) {}
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Modal, owned by owner; answers the dialog's result (0 for both buttons).
    INT_PTR DoModal(HWND owner);
    const std::wstring& GetName() const { return m_name; }

private:
    void OnInitDialog();
    void OnEditChanged();

    std::wstring m_name;
};
