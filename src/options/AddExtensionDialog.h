#pragma once
// "Add file extension" (dialog 217): one extension for the skip list. OK is
// enabled only while the edit holds text. OK with an entry that could never
// match (see ExtensionEntry.h) shows why and keeps the dialog open; the edit
// takes any length, so that a long entry is refused, never cut short.

#include "framework/Window.h"

#include <string>

class CAddExtensionDialog : public CWindow {
public:
    explicit CAddExtensionDialog(std::wstring& result) : m_result(result) {}
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Modal, owned by owner: 1 for OK with the result set to the entry the
    // edit's text makes (lower case, without "*." or a dot), 2 for Cancel.
    INT_PTR DoModal(HWND owner);

private:
    void UpdateOk();
    void OnOk();

    std::wstring& m_result;
};
