#pragma once
// "Add file extension" (dialog 217): one extension for the skip list. OK is
// enabled only while the edit holds text, which is kept shorter than the
// skip list's 260-character texts.

#include "framework/Window.h"

#include <string>

class CAddExtensionDialog : public CWindow {
public:
    static constexpr int kMaxLength = 259;

    explicit CAddExtensionDialog(std::wstring& result) : m_result(result) {}
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Modal, owned by owner: 1 for OK with the result set to the edit's whole text, 2 for Cancel.
    INT_PTR DoModal(HWND owner);

private:
    void UpdateOk();

    std::wstring& m_result;
};
