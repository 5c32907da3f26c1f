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
#include "engine/walk/Finder.h"
#include "framework/AnchorLayout.h"
#include "page/CriteriaPanel.h"

class CFindAdvancedDialog : public CCriteriaPanel {
public:
    explicit CFindAdvancedDialog(ICriteriaPanelHost& host) : CCriteriaPanel(host) {}
    ~CFindAdvancedDialog() override;
    // Creates the panel in page and fills it from initial (none: a new
    // page's state). False when the dialog could not be made.
    bool Create(HWND page, const SearchCriteria* initial);
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Writes the panel's fields into criteria. Not quiet: a size box that
    // holds no number (or no maximum) shows its warning, focuses the box
    // and answers false. Quiet: nothing is shown and the answer is true.
    bool CollectCriteria(SearchCriteria& criteria, bool quiet);
    // A refusal of CompileSearch about a size, a date or the replacement:
    // its message, the focus on the field at fault. False for another field.
    bool ShowRefusal(const SearchRefusal& refusal);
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

    int MinimumWidth() const override;

    CFlatButton& CapturesOption() { return m_captures; }
    CFlatButton& BackupOption() { return m_backup; }
    CFlatButton& ReadOnlyOption() { return m_readOnly; }
    CFlatButton& HideButton() { return m_hide; }

private:
    // The three columns of the size and date rows, from the left.
    struct Columns {
        int needs[3];   // what each column's controls need, gaps left out
        int gaps[3];    // the gap after each column
    };

    void OnDpiChanged(UINT from, UINT to) override;
    Columns ColumnNeeds() const;
    // The room the replacement row needs right of the columns' start.
    int ReplaceRowNeed() const;
    int ListBoxNeed(int id) const;
    int DateBoxNeed(HWND box) const;
    void OnInitDialog();
    void AttachControls();
    void FillLists();
    void AddToolTips();
    void Fill(const SearchCriteria& criteria);
    void FillSizes(const SearchCriteria& criteria);
    void FillDates(const SearchCriteria& criteria);
    void SetDatesToToday();
    void LayOutColumns();
    void FitCheckBoxes();
    bool CollectSizes(SearchCriteria& criteria, bool quiet);
    // The message, the focus on the box and its whole text selected.
    bool RefuseAndSelect(const std::wstring& message, CEdit& box);
    void CollectDates(SearchCriteria& criteria);
    void CollectReplace(SearchCriteria& criteria);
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
    int m_templateColumnLeft = 0;   // where the template starts the columns
    int m_columnLeft = 0;           // where they start: right of the check boxes
};
