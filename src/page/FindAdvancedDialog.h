#pragma once
// The Advanced criteria panel (dialog 201): the size interval with its
// unit, the date interval in local calendar days with the kind of file
// time, and the replacement with its "Use captures", backup and read-only
// options. Each
// group is enabled by its check box; the "Replace:" check box itself is
// enabled by the General panel's rules. A modeless child of the page,
// created hidden.

#include "controls/ButtonedEdit.h"
#include "controls/DateTimeControl.h"
#include "controls/Edit.h"
#include "controls/FlatButton.h"
#include "controls/GroupBoxControl.h"
#include "controls/ToolTipControl.h"
#include "engine/Finder.h"
#include "framework/AnchorLayout.h"
#include "page/CriteriaPanel.h"

class CFindAdvancedDialog : public CCriteriaPanel {
public:
    explicit CFindAdvancedDialog(ICriteriaPanelHost& host) : CCriteriaPanel(host) {}
    ~CFindAdvancedDialog() override;
    // Creates the panel in page and fills it from initial (none: a new
    // page's state). False when the dialog could not be made.
    bool Create(HWND page, const CFinder::FileFindParamsIn* initial);
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Checks and writes the panel's fields into criteria that the General
    // panel has filled (its binary flag decides the replacement's form).
    // Not quiet: a failed check shows its warning, focuses the field and
    // answers false. Quiet: nothing is shown and the answer is true.
    bool CollectCriteria(CFinder::FileFindParamsIn& criteria, bool quiet);
    void ClearCriteria();
    void SetSearching(bool searching);
    void ApplyCheckRules();
    // The replacement box and its options follow "Replace:", then the page's
    // action button.
    void ApplyReplaceRules();
    void EnableReplaceCheck(bool enable);
    // "Replace:" enabled and checked.
    bool IsReplaceOn() const;
    // Any of the three check boxes enabled and checked.
    bool IsAnyCheckOn() const;

    CFlatButton& CapturesOption() { return m_captures; }
    CFlatButton& BackupOption() { return m_backup; }
    CFlatButton& ReadOnlyOption() { return m_readOnly; }
    CFlatButton& HideButton() { return m_hide; }

private:
    void OnInitDialog();
    void AttachControls();
    void FillLists();
    void AddToolTips();
    void Fill(const CFinder::FileFindParamsIn& criteria);
    void FillSizes(const CFinder::FileFindParamsIn& criteria);
    void FillDates(const CFinder::FileFindParamsIn& criteria);
    void SetDatesToToday();
    void LayOutColumns();
    bool CollectSizes(CFinder::FileFindParamsIn& criteria, bool quiet);
    // The message, the focus on the box and its whole text selected.
    bool RefuseAndSelect(const std::wstring& message, CEdit& box);
    bool CollectDates(CFinder::FileFindParamsIn& criteria, bool quiet);
    bool CollectReplace(CFinder::FileFindParamsIn& criteria, bool quiet);
    bool CheckGroups(const CFinder::FileFindParamsIn& criteria);
    bool IsCheckOn(int id) const;
    void SetChecked(int id, bool checked);
    void EnableItem(int id, bool enable);

    CGroupBoxControl m_group;
    CEdit m_sizeMin;
    CEdit m_sizeMax;
    CDateTimeControl m_firstDay;
    CDateTimeControl m_lastDay;
    CButtonedEdit m_replaceBox;
    CFlatButton m_hide{false};
    CFlatButton m_captures{true};
    CFlatButton m_backup{true};
    CFlatButton m_readOnly{true};
    CToolTipControl m_toolTip;
    CAnchorLayout m_layout;
    int m_columnLeft = 0;   // where the proportional columns start
};
