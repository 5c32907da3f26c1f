/*
 * Builds and drives the panel for path, file names and search text: it attaches the controls,
 * routes their messages and opens the pickers and history lists. The kOptions table describes the
 * option buttons, and Option maps a control id to its member, so setup, tips and DPI changes run
 * over the same rows. Typing arrives as EN_CHANGE in OnCommand and option clicks in
 * OnFlatButtonClick; both lead to the rule methods that enable or grey the controls. Those rules
 * also reach into the Advanced panel, which therefore has to exist before stored criteria are
 * filled in. Pickers write their result into a box and run the same rules.
 */
#include "page/FindGeneralDialog.h"

#include "framework/Application.h"
#include "framework/ResourceString.h"
#include "page/FindAdvancedDialog.h"
#include "page/NameLists.h"
#include "page/SelectFileNamesDialog.h"
#include "page/SelectFoldersDialog.h"
#include "resources/ControlIds.h"
#include "resources/MessageIds.h"
#include "resources/ResourceIds.h"
#include "resources/StringIds.h"
#include "storage/Settings.h"

#include <commctrl.h>
#include <shlwapi.h>

#include <algorithm>

namespace {

// One row per option button. A second icon is what makes a button three-state, and only such a row
// has a second tip.
struct OptionLook {
    int id;
    int icon;
    int secondIcon;  // 0: a two-state button
    UINT tip;
    UINT secondTip;
};

// A new row also needs a case in Option, a place in RecordLayout and, if it depends on a box, a
// part in the rules.
const OptionLook kOptions[] = {
    {IDC_OPT_SUBFOLDERS, IDI_OPT_SUBFOLDERS, 0, IDS_TIP_INCLUDE_SUBFOLDERS, 0},
    {IDC_OPT_CASE, IDI_OPT_CASE, 0, IDS_TIP_CASE_SENSITIVE, 0},
    {IDC_OPT_WHOLE_WORDS, IDI_OPT_WHOLE_WORDS, 0, IDS_TIP_WHOLE_WORDS, 0},
    {IDC_OPT_REG_EXP, IDI_OPT_REG_EXP, 0, IDS_TIP_REGULAR_EXPRESSION, 0},
    {IDC_OPT_HEX, IDI_OPT_HEX, 0, IDS_TIP_HEX, 0},
    {IDC_OPT_HIDDEN, IDI_OPT_HIDDEN, IDI_OPT_NOT_HIDDEN, IDS_TIP_ONLY_HIDDEN, IDS_TIP_ONLY_NON_HIDDEN},
    {IDC_OPT_READ_ONLY, IDI_OPT_READ_ONLY, IDI_OPT_NOT_READ_ONLY, IDS_TIP_ONLY_READ_ONLY,
     IDS_TIP_ONLY_NON_READ_ONLY},
    {IDC_OPT_FOLDERS, IDI_OPT_FOLDERS, IDI_OPT_NO_FOLDERS, IDS_TIP_ONLY_FOLDERS, IDS_TIP_NO_FOLDERS},
};

// The three boxes get the same history button; only the command differs, and OnCommand uses it to
// tell which list to open.
CButtonedEdit::EmbeddedButton HistoryButton(int command)
{
    return {L"", IDI_HISTORY, IDI_HISTORY_DISABLED, 14, command, LoadResourceString(IDS_TIP_HISTORY_LIST)};
}

}  // namespace

// advanced has to outlive this panel, as the option rules call it. The folder picker is kept as a
// callable, used by BrowseFolder and handed on to the folder list dialog.
CFindGeneralDialog::CFindGeneralDialog(ICriteriaPanelHost& host, CFindAdvancedDialog& advanced)
    : CCriteriaPanel(host), m_advanced(advanced), m_pickFolder(BrowseForFolder)
{
}

CFindGeneralDialog::~CFindGeneralDialog() = default;

bool CFindGeneralDialog::Create(HWND page, const SearchCriteria* initial)
{
    return CreatePanel(page, IDD_FIND_GENERAL, initial);
}

CFlatButton& CFindGeneralDialog::Option(int id)
{
    switch (id) {
    case IDC_OPT_SUBFOLDERS:
        return m_subfolders;
    case IDC_OPT_HIDDEN:
        return m_hidden;
    case IDC_OPT_READ_ONLY:
        return m_readOnly;
    case IDC_OPT_FOLDERS:
        return m_folders;
    case IDC_OPT_CASE:
        return m_case;
    case IDC_OPT_WHOLE_WORDS:
        return m_wholeWords;
    case IDC_OPT_REG_EXP:
        return m_regExp;
    case IDC_OPT_HEX:
        return m_hex;
    // An id without a case gets the Advanced switch, so a table row that was forgotten here would
    // act on the wrong button.
    default:
        return m_advancedSwitch;
    }
}

INT_PTR CFindGeneralDialog::DialogProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog();
        return FALSE;  // the panel has set the focus
    // wParam is nonzero when the panel is being shown, so the path box gets the focus each time
    // and not when the panel is hidden.
    case WM_SHOWWINDOW:
        if (wParam)
            FocusPathBox();
        return FALSE;
    case WM_SIZE:
        m_layout.Resize();
        return TRUE;
    case WM_MOUSEACTIVATE:
        return OnMouseActivate(wParam, lParam);
    case WM_COMMAND:
        // FALSE for a command that OnCommand does not know leaves it to the default handling.
        return OnCommand(wParam) ? TRUE : FALSE;
    case UM_FLAT_BUTTON_CLICK:
        OnFlatButtonClick(reinterpret_cast<HWND>(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

// The boxes and options are attached before Fill, which writes to them and reads them back in its
// rules.
void CFindGeneralDialog::OnInitDialog()
{
    GetApp().SetActivePanel(m_hwnd);
    m_layout.Init(m_hwnd);
    m_group.Attach(GetDlgItem(IDC_GENERAL_GROUP), false);
    AttachBoxes();
    AttachOptions();
    AddToolTips();
    RecordLayout();
    if (InitialCriteria())
        Fill(*InitialCriteria());
    // Comes after Fill because it checks how much of the path the box shows, which takes the final
    // text.
    FocusPathBox();
}

// The command ids given to the embedded buttons are the ones OnCommand switches on. SHAutoComplete
// needs COM initialized on this thread; its result is ignored, so a failure costs only the path
// completion.
void CFindGeneralDialog::AttachBoxes()
{
    m_pathBox.Attach(GetDlgItem(IDC_PATH_BOX), false);
    m_pathBox.SetCueBanner(LoadResourceString(IDS_CUE_PATH));
    ::SHAutoComplete(m_pathBox.GetHwnd(), SHACF_FILESYSTEM | SHACF_FILESYS_DIRS);
    // A picture each: two buttons both reading "..." did not say which is which.
    m_pathBox.AddButton({L"", IDI_BROWSE_FOLDERS, IDI_BROWSE_FOLDERS_DISABLED, 16, IDC_BROWSE_FOLDERS,
                         LoadResourceString(IDS_TIP_BROWSE_FOLDERS)});
    m_pathBox.AddButton({L"", IDI_BROWSE_FOLDER, IDI_BROWSE_FOLDER_DISABLED, 16, IDC_BROWSE_FOLDER,
                         LoadResourceString(IDS_TIP_BROWSE_FOLDER)});
    m_pathBox.AddButton(HistoryButton(IDC_HISTORY_PATH));

    m_fileNameBox.Attach(GetDlgItem(IDC_FILE_NAME_BOX), false);
    m_fileNameBox.SetCueBanner(LoadResourceString(IDS_CUE_FILE_NAMES));
    m_fileNameBox.AddButton(
        {L"...", 0, 0, 16, IDC_SELECT_FILE_NAMES, LoadResourceString(IDS_TIP_SELECT_FILE_NAMES)});
    m_fileNameBox.AddButton(HistoryButton(IDC_HISTORY_FILE_NAME));

    m_textBox.Attach(GetDlgItem(IDC_TEXT_BOX), false);
    m_textBox.SetCueBanner(LoadResourceString(IDS_CUE_TEXT));
    m_textBox.AddButton(HistoryButton(IDC_HISTORY_TEXT));
}

void CFindGeneralDialog::AttachOptions()
{
    for (const OptionLook& look : kOptions) {
        CFlatButton& button = Option(look.id);
        button.Attach(GetDlgItem(look.id), look.icon, look.tip, look.secondTip);
        if (look.secondIcon)
            button.SetSecondImage(look.secondIcon);
        // Options start greyed; the rules open them once their box has text. Without stored
        // criteria they stay so until the user types.
        button.SetEnabled(false);
    }
    // Checked although still greyed, so a new page includes subfolders as soon as a path is
    // entered.
    m_subfolders.SetChecked(true);
    // Not in the table, as it is no search option and has no tips. It shows only while the
    // Advanced panel is hidden, because that panel has its own button for closing.
    m_advancedSwitch.Attach(GetDlgItem(IDC_ADVANCED_SWITCH), IDI_ADVANCED_ON, std::wstring(), std::wstring());
    ::ShowWindow(m_advancedSwitch.GetHwnd(), m_host.IsAdvancedVisible() ? SW_HIDE : SW_SHOW);
}

// The tips are optional: if the tooltip window cannot be made, the panel goes on without them.
void CFindGeneralDialog::AddToolTips()
{
    if (!m_toolTip.Create(m_hwnd))
        return;
    for (const OptionLook& look : kOptions) {
        // A three-state button answers with its state's text when asked.
        std::wstring tip = LoadResourceString(look.tip);
        m_toolTip.AddTool(GetDlgItem(look.id), look.secondIcon ? LPSTR_TEXTCALLBACKW : tip.c_str());
    }
    m_toolTip.Activate(true);
}

// The group and the boxes are held at both sides and take up the change in width, while the
// buttons keep their size and follow the right edge. If the panel grows by 40 pixels, the boxes
// get 40 wider and the buttons move 40 to the right.
void CFindGeneralDialog::RecordLayout()
{
    for (int id : {IDC_GENERAL_GROUP, IDC_PATH_BOX, IDC_FILE_NAME_BOX, IDC_TEXT_BOX})
        m_layout.Add(id, Anchor::kLeft | Anchor::kRight);
    for (int id : {IDC_OPT_SUBFOLDERS, IDC_OPT_CASE, IDC_OPT_REG_EXP, IDC_OPT_WHOLE_WORDS, IDC_OPT_HEX,
                   IDC_OPT_HIDDEN, IDC_OPT_READ_ONLY, IDC_OPT_FOLDERS, IDC_ADVANCED_SWITCH})
        m_layout.Add(id, Anchor::kRight);
}

bool CFindGeneralDialog::OnCommand(WPARAM wParam)
{
    int id = LOWORD(wParam);
    // Tested before the ids, since the low word is then the box that changed and not a command. An
    // EN_CHANGE from another control is taken as handled without effect.
    if (HIWORD(wParam) == EN_CHANGE) {
        if (id == IDC_PATH_BOX)
            OnPathChanged();
        else if (id == IDC_FILE_NAME_BOX)
            OnFileNameChanged();
        else if (id == IDC_TEXT_BOX)
            OnTextChanged();
        return true;
    }
    switch (id) {
    case IDC_BROWSE_FOLDER:
        BrowseFolder();
        return true;
    case IDC_HISTORY_PATH:
        ShowHistory(HISTORY_PATH, m_pathBox);
        return true;
    case IDC_HISTORY_FILE_NAME:
        ShowHistory(HISTORY_FILE_NAME, m_fileNameBox);
        return true;
    case IDC_HISTORY_TEXT:
        ShowHistory(HISTORY_TEXT, m_textBox);
        return true;
    case IDC_BROWSE_FOLDERS:
        EditFolderList();
        return true;
    case IDC_SELECT_FILE_NAMES:
        EditFileNameList();
        return true;
    default:
        return false;
    }
}

// Only hex, regular expression and the folder filter change what other controls allow. The
// remaining options are simply read when the criteria are collected.
void CFindGeneralDialog::OnFlatButtonClick(HWND button)
{
    if (button == m_hex.GetHwnd() || button == m_regExp.GetHwnd() || button == m_folders.GetHwnd())
        ApplyOptionRules();
    else if (button == m_advancedSwitch.GetHwnd())
        m_host.SwitchAdvanced();
}

// The image tells whether a criterion in the hidden panel is on. It is set only when the switch is
// about to appear, so anyAdvancedOn has no effect with show false.
void CFindGeneralDialog::ShowAdvancedSwitch(bool show, bool anyAdvancedOn)
{
    if (show)
        m_advancedSwitch.SetImage(anyAdvancedOn ? IDI_ADVANCED_ON : IDI_ADVANCED_OFF);
    ::ShowWindow(m_advancedSwitch.GetHwnd(), show ? SW_SHOW : SW_HIDE);
}

// The chosen folder replaces the whole text of the box, a list of folders included. Without a
// choice the text stays, and the focus goes back to the box either way.
void CFindGeneralDialog::BrowseFolder()
{
    std::wstring chosen;
    if (m_pickFolder && m_pickFolder(m_hwnd, m_pathBox.GetText(), chosen)) {
        SetPathText(chosen);
    }
    FocusPathBox();
}

// The box's text is split into a list for the dialog and comes back as one string in joined. That
// string is declared before the dialog, so it outlives it, and it is used only after OK.
void CFindGeneralDialog::EditFolderList()
{
    std::wstring joined;
    CSelectFoldersDialog dialog(SplitFolderLists(m_pathBox.GetText()), joined);
    dialog.SetFolderPicker(m_pickFolder);
    if (dialog.DoModal(m_hwnd) == IDOK)
        SetPathText(joined);
}

void CFindGeneralDialog::EditFileNameList()
{
    std::wstring joined;
    CSelectFileNamesDialog dialog(SplitMaskLists(m_fileNameBox.GetText()), joined);
    if (dialog.DoModal(m_hwnd) == IDOK) {
        m_fileNameBox.SetText(joined);
        // The rule is run directly after setting the text, as SetPathText does for the path box.
        OnFileNameChanged();
    }
}

void CFindGeneralDialog::OnDpiChanged(UINT from, UINT to)
{
    m_layout.Rescale(from, to);
    for (CButtonedEdit* box : {&m_pathBox, &m_fileNameBox, &m_textBox})
        box->SetDpi(to);
    // Goes through the table by id; the switch is not in it and gets its own call below.
    for (const OptionLook& look : kOptions)
        Option(look.id).SetDpi(to);
    m_advancedSwitch.SetDpi(to);
}

// The box with the least slack decides, since the three shrink together. With a width of 500 and
// slacks of 200, 150 and 180, the minimum is 500 - 150 = 350.
int CFindGeneralDialog::MinimumWidth() const
{
    // The three boxes stretch with the panel; the rest keeps its width.
    int slack = SlackOf(m_pathBox.GetHwnd());
    for (const CButtonedEdit* box : {&m_fileNameBox, &m_textBox})
        slack = std::min(slack, SlackOf(box->GetHwnd()));
    return Width() - slack;
}
