#pragma once
// The General criteria panel (dialog 200): the path box, the file-name box
// and the text box, each with its embedded buttons, and the eight option
// buttons beside them, which keep each other consistent (regular
// expressions exclude whole words and hex; hex excludes case, whole words
// and regular expressions; "Match only folders" leaves no text to search).
// A modeless child of the page, created hidden.

#include "controls/ButtonedEdit.h"
#include "controls/FlatButton.h"
#include "controls/GroupBoxControl.h"
#include "controls/ToolTipControl.h"
#include "engine/walk/Finder.h"
#include "framework/AnchorLayout.h"
#include "page/FolderBrowser.h"
#include "page/CriteriaPanel.h"

#include <string>

class CFindAdvancedDialog;

class CFindGeneralDialog : public CCriteriaPanel {
public:
    // advanced: the page's Advanced panel, whose "Replace:" check box the
    // option rules enable; it lives as long as this panel.
    CFindGeneralDialog(ICriteriaPanelHost& host, CFindAdvancedDialog& advanced);
    ~CFindGeneralDialog() override;
    // Creates the panel in page and fills it from initial (none: a new
    // page's state). False when the dialog could not be made.
    bool Create(HWND page, const SearchCriteria* initial);
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Checks and writes the panel's fields into criteria. Not quiet: a
    // failed check shows its warning, focuses the box and answers false.
    // Quiet (saving or duplicating a page): nothing is shown or refused.
    bool CollectCriteria(SearchCriteria& criteria, bool quiet);
    // A refusal of CompileSearch about the path or the text: its message,
    // the focus on the box at fault. False for a field of another panel.
    bool ShowRefusal(const SearchRefusal& refusal);
    // The file-name box trimmed; "*.*" when nothing is left.
    void NormalizeFileNames();
    void ClearCriteria();
    // Off during a run, whatever the rules say; the page applies the rules
    // again at its end.
    void SetSearching(bool searching);
    void ApplyOptionRules();
    // The small Advanced button: shown only while the Advanced panel is
    // hidden, with the picture that says whether any of its checks is on.
    void ShowAdvancedSwitch(bool show, bool anyAdvancedOn);
    // Focuses the path box with the caret after its last character, or at
    // its start when the text is longer than the box.
    void FocusPathBox();

    std::wstring GetPathText() const { return m_pathBox.GetText(); }
    void SetPathText(const std::wstring& path);
    std::wstring GetFindText() const { return m_textBox.GetText(); }
    // The option button of a control id of the panel (1019, 1021, ...).
    CFlatButton& Option(int id);
    CFlatButton& AdvancedSwitch() { return m_advancedSwitch; }
    void SetFolderPicker(FolderPicker picker) { m_pickFolder = std::move(picker); }

    int MinimumWidth() const override;

private:
    void OnDpiChanged(UINT from, UINT to) override;
    void OnInitDialog();
    void AttachBoxes();
    void AttachOptions();
    void AddToolTips();
    void RecordLayout();
    void Fill(const SearchCriteria& criteria);
    bool OnCommand(WPARAM wParam);
    void OnFlatButtonClick(HWND button);
    void OnPathChanged();
    void OnFileNameChanged();
    void OnTextChanged();
    void BrowseFolder();
    void EditFolderList();
    void EditFileNameList();
    bool CheckFolders(const std::wstring& path, bool quiet);
    void CollectText(SearchCriteria& criteria);

    CFindAdvancedDialog& m_advanced;
    CGroupBoxControl m_group;
    CButtonedEdit m_pathBox;
    CButtonedEdit m_fileNameBox;
    CButtonedEdit m_textBox;
    CFlatButton m_subfolders{true};
    CFlatButton m_hidden{true};
    CFlatButton m_readOnly{true};
    CFlatButton m_folders{true};
    CFlatButton m_case{true};
    CFlatButton m_wholeWords{true};
    CFlatButton m_regExp{true};
    CFlatButton m_hex{true};
    CFlatButton m_advancedSwitch{false};
    CToolTipControl m_toolTip;
    CAnchorLayout m_layout;
    FolderPicker m_pickFolder;
};
