/*
 * Runs the panel for the size, date and replacement criteria: it answers its check boxes, greys
 * the controls that depend on them and computes the column layout. OnInitDialog wraps the
 * controls, sets lists and defaults, lays stored criteria over them and runs the check rules last.
 * Enabling flows one way, from ApplyCheckRules through ApplyReplaceRules to the host's action
 * buttons. FitCheckBoxes derives m_columnLeft from the label widths, and LayOutColumns and
 * MinimumWidth both start from it, so it has to run before them. Both also take their needs from
 * ColumnNeeds, which keeps the minimum width in step with the layout.
 */
#include "page/FindAdvancedDialog.h"

#include "framework/Application.h"
#include "framework/Dpi.h"
#include "framework/TextMeasure.h"
#include "framework/ResourceString.h"
#include "resources/ControlIds.h"
#include "resources/MessageIds.h"
#include "resources/ResourceIds.h"
#include "resources/StringIds.h"
#include "storage/Settings.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace {

// The gaps between the proportional columns, in pixels at 96 DPI; the
// last one holds the small Advanced button.
constexpr int kColumnGap = 6;
// Wider than the other gap because LayOutColumns puts the button inside it, 2 pixels (at 96 DPI)
// from its left edge.
constexpr int kLastColumnGap = 23;
// Each column's share of the width when every one has room.
constexpr double kColumnShares[3] = {0.33, 0.33, 0.34};
// Between a box's text and its edges and drop-down button, at 96 DPI.
constexpr int kBoxPadding = 10;

// Widths of the columns: each its share of room, but never less than it
// needs; the columns that get more than they need give up what the others
// lack, in proportion to their shares. Too little room for every need:
// each gets its need.
void ShareColumns(int room, const int needs[3], int widths[3])
{
    // A floored column is fixed at its need and leaves the sharing. With room 400 and needs 200,
    // 90, 90, round one offers column 0 only 132 and floors it; round two splits the remaining 200
    // by 0.33 to 0.34 into 98 and 101, both enough, and the loop ends.
    bool floored[3] = {false, false, false};
    // Three rounds suffice: a round that does not end the loop floors at least one of the three
    // columns.
    for (int round = 0; round < 3; ++round) {
        int left = room;
        double shares = 0.0;
        for (int i = 0; i < 3; ++i) {
            if (floored[i])
                left -= needs[i];
            else
                shares += kColumnShares[i];
        }
        bool changed = false;
        for (int i = 0; i < 3; ++i) {
            if (floored[i])
                continue;
            // The cast drops fractions, so the widths may add up to a pixel or two less than room.
            // If the floored needs exceed room, left is negative, the width comes out below the
            // need and this column is floored too.
            widths[i] = shares > 0.0 ? static_cast<int>(left * kColumnShares[i] / shares) : 0;
            if (widths[i] < needs[i]) {
                floored[i] = true;
                changed = true;
            }
        }
        if (!changed)
            break;
    }
    // A floored column still holds the too small width that got it floored, so its need is written
    // over that here.
    for (int i = 0; i < 3; ++i)
        if (floored[i] || widths[i] < needs[i])
            widths[i] = needs[i];
}

// The child's window rectangle in the dialog's client coordinates, the ones MoveWindow expects for
// a child. The rectangle is mapped from the screen as two points, its top left and bottom right
// corners.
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
        // FALSE keeps the dialog manager from giving the focus to one of this panel's controls.
        return FALSE;
    case WM_SIZE:
        m_layout.Resize();
        // The anchor layout here holds only the group box, so the columns are placed separately
        // from the new client width.
        LayOutColumns();
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        // The notification code is not looked at. That does no harm, since the rules are computed
        // afresh from the check boxes and running them again gives the same result.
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
    // wParam is the clicked button's window. The option buttons need no reaction here, as no other
    // control of the panel depends on their state.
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
    // Stored criteria come after the lists and defaults, so that they replace the new page's
    // values and not the other way round.
    if (InitialCriteria())
        Fill(*InitialCriteria());
    m_layout.Add(IDC_ADVANCED_GROUP, Anchor::kLeft | Anchor::kRight);
    // Taken before LayOutColumns first moves this box; afterwards the template's position could no
    // longer be read from the window. FitCheckBoxes needs it on the next line.
    m_templateColumnLeft = ChildRect(m_hwnd, m_sizeMin.GetHwnd()).left;
    FitCheckBoxes();
    AddToolTips();
    // Last, because it reads the check marks that Fill may have set. It ends in the host's
    // UpdateActionButtons, so the host has to be ready for that call while the panel is still
    // being created.
    ApplyCheckRules();
}

// Ties the wrapper members to the dialog's controls. It has to come before the other setup steps,
// which reach the controls through these members.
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

// The items are later chosen by index, so the order of the ids matters: index 1 is the second id
// of each list. Each temporary string lives until its SendMessage call has returned.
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

// Without a tooltip window the method just returns; the panel works the same, only without tips.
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

// A disabled check box counts as off even if its mark is still there. So "Replace:" can be greyed
// when the search text goes and take effect again when text returns, with the user's mark kept.
// While SetSearching has the boxes disabled, all three answer false.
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

// CheckDlgButton sends no click notification, so the dependent controls stay as they are until
// ApplyCheckRules runs.
void CFindAdvancedDialog::SetChecked(int id, bool checked)
{
    ::CheckDlgButton(m_hwnd, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void CFindAdvancedDialog::EnableItem(int id, bool enable)
{
    ::EnableWindow(GetDlgItem(id), enable ? TRUE : FALSE);
}

// Changes the check box alone. The caller follows it with ApplyReplaceRules, which reads the new
// enabled state.
void CFindAdvancedDialog::EnableReplaceCheck(bool enable)
{
    EnableItem(IDC_REPLACE_CHECK, enable);
}

// The size and date groups follow the marks alone, whether or not their check boxes are enabled.
void CFindAdvancedDialog::ApplyCheckRules()
{
    bool sizes = ::IsDlgButtonChecked(m_hwnd, IDC_SIZE_CHECK) == BST_CHECKED;
    for (int id : {IDC_SIZE_MIN, IDC_SIZE_MAX, IDC_SIZE_UNIT})
        EnableItem(id, sizes);
    bool dates = ::IsDlgButtonChecked(m_hwnd, IDC_DATE_CHECK) == BST_CHECKED;
    for (int id : {IDC_DATE_FIRST, IDC_DATE_LAST, IDC_TIME_KIND})
        EnableItem(id, dates);
    // Goes by the mark only; ApplyReplaceRules then sets the box again, counting a disabled
    // "Replace:" as off, and its answer stands.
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

// Disabling leaves the check marks alone, so the end of a run can work out from them which size
// and date controls to enable. "Replace:" is not enabled here: it stays grey, and its box and
// options with it, until EnableReplaceCheck is called.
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

// Places both rows on the same three column edges. At 96 DPI with a client width of 500, x0 at 100
// and no need in the way, the slots are 132, 132 and 136 and the edges 232, 364 and 500. The first
// box is then 232 - 6 - 100 = 126 wide and the last 500 - 23 - 364 = 113. If the needs exceed the
// room, p3 lies beyond the client's right edge.
void CFindAdvancedDialog::LayOutColumns()
{
    RECT client = {};
    ::GetClientRect(m_hwnd, &client);
    const int x0 = m_columnLeft;
    // A column and the gap after it together take the column's share.
    Columns columns = ColumnNeeds();
    int slotNeeds[3];
    for (int i = 0; i < 3; ++i)
        slotNeeds[i] = columns.needs[i] + columns.gaps[i];
    int slots[3];
    ShareColumns(client.right - x0, slotNeeds, slots);
    int p1 = x0 + slots[0];
    int p2 = p1 + slots[1];
    int p3 = p2 + slots[2];
    // Moves a control sideways and keeps its top; a negative x or width keeps the present one. The
    // dropped rectangle is in screen coordinates, which does not matter since only its height is
    // used. Controls that are not combo boxes answer 0 and keep their own height.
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
    const int gap = columns.gaps[0];
    const int lastGap = columns.gaps[2];
    place(IDC_SIZE_MIN, x0, p1 - gap - x0);
    place(IDC_DATE_FIRST, x0, p1 - gap - x0);
    place(IDC_SIZE_MAX, p1, p2 - gap - p1);
    place(IDC_DATE_LAST, p1, p2 - gap - p1);
    place(IDC_SIZE_UNIT, p2, p3 - lastGap - p2);
    place(IDC_TIME_KIND, p2, p3 - lastGap - p2);
    place(IDC_ADVANCED_SWITCH, p3 - lastGap + ScaleForDpi(2, Dpi()), -1);
    // The option buttons are stacked from the right and the replacement box gets what is left.
    // With p3 at 500, x0 at 100 and buttons 20 wide, they start at 457, 437 and 417 and the box is
    // 417 - 6 - 100 = 311 wide. ShareColumns knows nothing of this row; only MinimumWidth reserves
    // its room.
    int readOnlyWidth = m_readOnly.Width();
    place(IDC_OPT_REPLACE_READ_ONLY, p3 - lastGap - readOnlyWidth, -1);
    int backupLeft = p3 - lastGap - readOnlyWidth - m_backup.Width();
    place(IDC_OPT_BACKUP, backupLeft, -1);
    int capturesLeft = backupLeft - m_captures.Width();
    place(IDC_OPT_USE_CAPTURES, capturesLeft, -1);
    place(IDC_REPLACE_BOX, x0, capturesLeft - gap - x0);
}

void CFindAdvancedDialog::FitCheckBoxes()
{
    // Each check box as wide as its box and text; the columns start right
    // of the widest, or where the template puts them.
    const int box = SystemMetricForDpi(SM_CXMENUCHECK, Dpi()) + ScaleForDpi(6, Dpi());
    // Starts again from the template's value, so the columns can also move back left when the
    // labels get narrower.
    m_columnLeft = m_templateColumnLeft;
    for (int id : {IDC_SIZE_CHECK, IDC_DATE_CHECK, IDC_REPLACE_CHECK}) {
        HWND check = GetDlgItem(id);
        // A label longer than 63 characters is cut here and measured by its beginning only.
        wchar_t text[64] = {};
        ::GetWindowTextW(check, text, 64);
        RECT rc = ChildRect(m_hwnd, check);
        int width = box + TextWidth(check, text);
        ::MoveWindow(check, rc.left, rc.top, width, rc.bottom - rc.top, TRUE);
        // With a check box at 10, 111 wide, and a template column at 110, the columns start at 10
        // + 111 + 3 = 124 at 96 DPI.
        m_columnLeft = std::max<int>(m_columnLeft, rc.left + width + ScaleForDpi(3, Dpi()));
    }
}

// A column holds one control of the size row and one of the date row, so it needs the larger of
// the two. The gaps are scaled here so that the callers work in the dialog's own pixels.
CFindAdvancedDialog::Columns CFindAdvancedDialog::ColumnNeeds() const
{
    Columns columns = {};
    columns.needs[0] = std::max(UsableBoxWidth(m_sizeMin.GetHwnd()), DateBoxNeed(m_firstDay.GetHwnd()));
    columns.needs[1] = std::max(UsableBoxWidth(m_sizeMax.GetHwnd()), DateBoxNeed(m_lastDay.GetHwnd()));
    columns.needs[2] = std::max(ListBoxNeed(IDC_SIZE_UNIT), ListBoxNeed(IDC_TIME_KIND));
    columns.gaps[0] = ScaleForDpi(kColumnGap, Dpi());
    columns.gaps[1] = columns.gaps[0];
    columns.gaps[2] = ScaleForDpi(kLastColumnGap, Dpi());
    return columns;
}

// Adds up the same parts that LayOutColumns subtracts from p3; a change to that row has to be made
// in both.
int CFindAdvancedDialog::ReplaceRowNeed() const
{
    int buttons = m_captures.Width() + m_backup.Width() + m_readOnly.Width();
    return UsableBoxWidth(m_replaceBox.GetHwnd()) + ScaleForDpi(kColumnGap, Dpi()) + buttons +
           ScaleForDpi(kLastColumnGap, Dpi());
}

// Wide enough for the longest item, so no unit or time kind is cut. The scroll bar's width stands
// for the drop-down button.
int CFindAdvancedDialog::ListBoxNeed(int id) const
{
    HWND list = GetDlgItem(id);
    std::vector<std::wstring> items;
    int count = static_cast<int>(::SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // An error answer of -1 is clamped to 0, as it would turn into a huge size. The null that
        // CB_GETLBTEXT writes after the text lands on the string's own terminator.
        std::wstring item(static_cast<size_t>(std::max<LRESULT>(0, ::SendMessageW(list, CB_GETLBTEXTLEN, i, 0))), L'\0');
        ::SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
        items.push_back(item.c_str());
    }
    return WidestTextWidth(list, items) + SystemMetricForDpi(SM_CXVSCROLL, Dpi()) + ScaleForDpi(kBoxPadding, Dpi());
}

// Measured with the widest short date and not the one shown, so the need does not change with the
// chosen day.
int CFindAdvancedDialog::DateBoxNeed(HWND box) const
{
    return TextWidth(box, WidestShortDate()) + SystemMetricForDpi(SM_CXVSCROLL, Dpi()) +
           ScaleForDpi(kBoxPadding, Dpi());
}

int CFindAdvancedDialog::MinimumWidth() const
{
    Columns columns = ColumnNeeds();
    int columnsNeed = 0;
    for (int i = 0; i < 3; ++i)
        columnsNeed += columns.needs[i] + columns.gaps[i];
    RECT window = {};
    RECT client = {};
    ::GetWindowRect(m_hwnd, &window);
    ::GetClientRect(m_hwnd, &client);
    // The client rectangle starts at 0, so its right edge is its width and the rest is border.
    // With a frame of 4, columns from 100, a column need of 300 and a replacement row need of 320,
    // the minimum is 4 + 100 + 320 = 424.
    int frame = (window.right - window.left) - client.right;
    return frame + m_columnLeft + std::max(columnsNeed, ReplaceRowNeed());
}

void CFindAdvancedDialog::OnDpiChanged(UINT from, UINT to)
{
    m_layout.Rescale(from, to);
    // The template's column start has to be rescaled before FitCheckBoxes, which takes it as the
    // lower limit. m_columnLeft is computed anew from the labels and not rescaled. The columns
    // themselves move with the next WM_SIZE.
    m_templateColumnLeft = RescaleForDpi(m_templateColumnLeft, from, to);
    FitCheckBoxes();
    m_replaceBox.SetDpi(to);
    for (CFlatButton* button : {&m_hide, &m_captures, &m_backup, &m_readOnly})
        button->SetDpi(to);
}
