#pragma once
// The Options dialog (dialog 206): a banner, the pages General, Display and
// Skip files under a tab control, OK and Cancel. OK applies the three pages
// (the last one writes the settings file); Cancel and the close box apply
// none of their fields. Help, and F1 or the caption's help button
// (WM_HELP), open the help at the shown page's topic. Modal; the pages live
// as long as the dialog object.

#include "framework/Window.h"
#include "options/DisplayOptionsPage.h"
#include "options/GeneralOptionsPage.h"
#include "options/SkipOptionsPage.h"
#include "shell/HelpFile.h"

class COptionsDialog : public CWindow {
public:
    COptionsDialog(Settings& settings, CSystemIntegration& integration);
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;

    // Runs the dialog owned by owner; answers when it is closed.
    void DoModal(HWND owner);

    // 0 General, 1 Display, 2 Skip files; any other index changes nothing.
    void ShowPage(int index);

private:
    void OnInitDialog();
    void CentreOnOwner();
    void CreatePages();
    void OnPaint();
    void Apply();
    // The help topic of the page whose tab is selected.
    HelpTopic ShownPageTopic() const;

    CGeneralOptionsPage m_general;
    CDisplayOptionsPage m_display;
    CSkipOptionsPage m_skip;
    CWindow m_tabs;
};
