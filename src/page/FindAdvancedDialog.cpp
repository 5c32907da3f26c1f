#include "page/FindAdvancedDialog.h"

#include "framework/Application.h"
#include "framework/ResourceString.h"
#include "resources/ControlIds.h"
#include "resources/MessageIds.h"
#include "resources/ResourceIds.h"
#include "resources/StringIds.h"
#include "storage/Settings.h"

#include <commctrl.h>

namespace {

// The gaps between the proportional columns, in pixels.
constexpr int kColumnGap = 6;
constexpr int kLastColumnGap = 23;

RECT ChildRect(HWND dialog, HWND child)
{
    RECT rc = {};
    ::GetWindowRect(child, &rc);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

}  // namespace

CFindAdvancedDialog::~CFindAdvancedDialog() = default;

bool CFindAdvancedDialog::Create(HWND page, const SearchCriteria* initial)
{
    return CreatePanel(page, IDD_FIND_ADVANCED, initial);
}

INT_PTR CFindAdvancedDialog::DialogProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog();
        return FALSE;
    case WM_SIZE:
        m_layout.Resize();
        LayOutColumns();
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_SIZE_CHECK:
        case IDC_DATE_CHECK:
        case IDC_REPLACE_CHECK:
            ApplyCheckRules();
            return TRUE;
        case IDC_HISTORY_REPLACE:
            ShowHistory(HISTORY_REPLACE, m_replaceBox);
            return TRUE;
        default:
            return FALSE;
        }
    case UM_FLAT_BUTTON_CLICK:
        if (reinterpret_cast<HWND>(wParam) == m_hide.GetHwnd())
            m_host.SwitchAdvanced();
        return TRUE;
    case WM_MOUSEACTIVATE:
        return OnMouseActivate(wParam, lParam);
    default:
        return FALSE;
    }
}

void CFindAdvancedDialog::OnInitDialog()
{
    m_layout.Init(m_hwnd);
    AttachControls();
    FillLists();
    m_replaceBox.AddButton({L"", IDI_HISTORY, IDI_HISTORY_DISABLED, 14, IDC_HISTORY_REPLACE,
                            LoadResourceString(IDS_TIP_HISTORY_LIST)});
    ::EnableWindow(m_replaceBox.GetHwnd(), FALSE);
    m_captures.SetEnabled(false);   // off: a stored page's "$1" stays literal
    m_backup.SetChecked(true);
    m_backup.SetEnabled(false);
    m_readOnly.SetSecondImage(IDI_OPT_NOT_READ_ONLY);
    m_readOnly.SetEnabled(false);
    SetDatesToToday();
    if (InitialCriteria())
        Fill(*InitialCriteria());
    m_layout.Add(IDC_ADVANCED_GROUP, Anchor::kLeft | Anchor::kRight);
    m_columnLeft = ChildRect(m_hwnd, m_sizeMin.GetHwnd()).left;
    AddToolTips();
    ApplyCheckRules();
}

void CFindAdvancedDialog::AttachControls()
{
    m_group.Attach(GetDlgItem(IDC_ADVANCED_GROUP), false);
    m_sizeMin.Attach(GetDlgItem(IDC_SIZE_MIN), false);
    m_sizeMax.Attach(GetDlgItem(IDC_SIZE_MAX), false);
    m_sizeMin.SetCueBanner(LoadResourceString(IDS_CUE_SIZE_MIN));
    m_sizeMax.SetCueBanner(LoadResourceString(IDS_CUE_SIZE_MAX));
    m_firstDay.Attach(GetDlgItem(IDC_DATE_FIRST), false);
    m_lastDay.Attach(GetDlgItem(IDC_DATE_LAST), false);
    m_hide.Attach(GetDlgItem(IDC_ADVANCED_SWITCH), IDI_ADVANCED_HIDE, std::wstring(), std::wstring());
    m_replaceBox.Attach(GetDlgItem(IDC_REPLACE_BOX), false);
    m_captures.Attach(GetDlgItem(IDC_OPT_USE_CAPTURES), IDI_OPT_CAPTURES, IDS_TIP_USE_CAPTURES, 0);
    m_backup.Attach(GetDlgItem(IDC_OPT_BACKUP), IDI_OPT_BACKUP, IDS_TIP_BACKUP, 0);
    m_readOnly.Attach(GetDlgItem(IDC_OPT_REPLACE_READ_ONLY), IDI_OPT_READ_ONLY, IDS_TIP_REPLACE_READ_ONLY,
                      IDS_TIP_SKIP_READ_ONLY);
}

void CFindAdvancedDialog::FillLists()
{
    for (UINT id : {IDS_UNIT_BYTES, IDS_UNIT_KB, IDS_UNIT_MB, IDS_UNIT_GB})
        ::SendDlgItemMessageW(m_hwnd, IDC_SIZE_UNIT, CB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>(LoadResourceString(id).c_str()));
    for (UINT id : {IDS_TIME_CREATED, IDS_TIME_MODIFIED, IDS_TIME_ACCESSED})
        ::SendDlgItemMessageW(m_hwnd, IDC_TIME_KIND, CB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>(LoadResourceString(id).c_str()));
    // A new page starts with Kb and Modified.
    ::SendDlgItemMessageW(m_hwnd, IDC_SIZE_UNIT, CB_SETCURSEL, 1, 0);
    ::SendDlgItemMessageW(m_hwnd, IDC_TIME_KIND, CB_SETCURSEL, 1, 0);
}

void CFindAdvancedDialog::AddToolTips()
{
    if (!m_toolTip.Create(m_hwnd))
        return;
    std::wstring capturesTip = LoadResourceString(IDS_TIP_USE_CAPTURES);
    m_toolTip.AddTool(m_captures.GetHwnd(), capturesTip.c_str());
    std::wstring backupTip = LoadResourceString(IDS_TIP_BACKUP);
    m_toolTip.AddTool(m_backup.GetHwnd(), backupTip.c_str());
    m_toolTip.AddTool(m_readOnly.GetHwnd(), LPSTR_TEXTCALLBACKW);  // the button's state says which
    m_toolTip.Activate(true);
}

bool CFindAdvancedDialog::IsCheckOn(int id) const
{
    HWND check = GetDlgItem(id);
    return ::IsWindowEnabled(check) && ::IsDlgButtonChecked(m_hwnd, id) == BST_CHECKED;
}

bool CFindAdvancedDialog::IsReplaceOn() const
{
    return IsCheckOn(IDC_REPLACE_CHECK);
}

bool CFindAdvancedDialog::IsAnyCheckOn() const
{
    return IsCheckOn(IDC_SIZE_CHECK) || IsCheckOn(IDC_DATE_CHECK) || IsCheckOn(IDC_REPLACE_CHECK);
}

void CFindAdvancedDialog::SetChecked(int id, bool checked)
{
    ::CheckDlgButton(m_hwnd, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void CFindAdvancedDialog::EnableItem(int id, bool enable)
{
    ::EnableWindow(GetDlgItem(id), enable ? TRUE : FALSE);
}

void CFindAdvancedDialog::EnableReplaceCheck(bool enable)
{
    EnableItem(IDC_REPLACE_CHECK, enable);
}

void CFindAdvancedDialog::ApplyCheckRules()
{
    bool sizes = ::IsDlgButtonChecked(m_hwnd, IDC_SIZE_CHECK) == BST_CHECKED;
    for (int id : {IDC_SIZE_MIN, IDC_SIZE_MAX, IDC_SIZE_UNIT})
        EnableItem(id, sizes);
    bool dates = ::IsDlgButtonChecked(m_hwnd, IDC_DATE_CHECK) == BST_CHECKED;
    for (int id : {IDC_DATE_FIRST, IDC_DATE_LAST, IDC_TIME_KIND})
        EnableItem(id, dates);
    EnableItem(IDC_REPLACE_BOX, ::IsDlgButtonChecked(m_hwnd, IDC_REPLACE_CHECK) == BST_CHECKED);
    ApplyReplaceRules();
}

void CFindAdvancedDialog::ApplyReplaceRules()
{
    bool replacing = IsReplaceOn();
    m_captures.SetEnabled(replacing);
    m_backup.SetEnabled(replacing);
    m_readOnly.SetEnabled(replacing);
    EnableItem(IDC_REPLACE_BOX, replacing);
    m_host.UpdateActionButtons();
}

void CFindAdvancedDialog::SetSearching(bool searching)
{
    if (!searching) {
        EnableItem(IDC_SIZE_CHECK, true);
        EnableItem(IDC_DATE_CHECK, true);
        ApplyCheckRules();  // "Replace:" follows the General panel's rules at the end of the run
        return;
    }
    for (int id : {IDC_SIZE_CHECK, IDC_DATE_CHECK, IDC_REPLACE_CHECK, IDC_SIZE_MIN, IDC_SIZE_MAX, IDC_SIZE_UNIT,
                   IDC_DATE_FIRST, IDC_DATE_LAST, IDC_TIME_KIND, IDC_REPLACE_BOX})
        EnableItem(id, false);
    m_captures.SetEnabled(false);
    m_backup.SetEnabled(false);
    m_readOnly.SetEnabled(false);
}

void CFindAdvancedDialog::LayOutColumns()
{
    RECT client = {};
    ::GetClientRect(m_hwnd, &client);
    int x0 = m_columnLeft;
    double share = client.right - x0;
    int p1 = static_cast<int>(x0 + 0.33 * share);
    int p2 = static_cast<int>(x0 + 0.66 * share);
    int p3 = static_cast<int>(x0 + 1.0 * share);
    auto place = [this](int id, int x, int width) {
        HWND control = GetDlgItem(id);
        RECT rc = ChildRect(m_hwnd, control);
        int height = rc.bottom - rc.top;
        RECT dropped = {};
        // A drop-down list's window height is that of its open list.
        if (::SendMessageW(control, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)))
            height = dropped.bottom - dropped.top;
        ::MoveWindow(control, x < 0 ? rc.left : x, rc.top, width < 0 ? rc.right - rc.left : width, height, TRUE);
    };
    place(IDC_SIZE_MIN, -1, p1 - kColumnGap - x0);
    place(IDC_DATE_FIRST, -1, p1 - kColumnGap - x0);
    place(IDC_SIZE_MAX, p1, p2 - kColumnGap - p1);
    place(IDC_DATE_LAST, p1, p2 - kColumnGap - p1);
    place(IDC_SIZE_UNIT, p2, p3 - kLastColumnGap - p2);
    place(IDC_TIME_KIND, p2, p3 - kLastColumnGap - p2);
    place(IDC_ADVANCED_SWITCH, p3 - kLastColumnGap + 2, -1);
    int readOnlyWidth = m_readOnly.Width();
    place(IDC_OPT_REPLACE_READ_ONLY, p3 - kLastColumnGap - readOnlyWidth, -1);
    int backupLeft = p3 - kLastColumnGap - readOnlyWidth - m_backup.Width();
    place(IDC_OPT_BACKUP, backupLeft, -1);
    int capturesLeft = backupLeft - m_captures.Width();
    place(IDC_OPT_USE_CAPTURES, capturesLeft, -1);
    place(IDC_REPLACE_BOX, -1, capturesLeft - kColumnGap - x0);
}
