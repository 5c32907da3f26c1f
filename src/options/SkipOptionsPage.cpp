/*
 * Edits the skip list on a working copy and writes it to the settings on Apply. LoadList fills
 * m_working and the list box together, and AddExtension and DeleteSelected change both, so the two
 * hold the same entries though not in the same order. What changes the list, its selection or the
 * ignore box ends in UpdateButtons, which sets the enabled state of the controls. Reset bypasses
 * the working copy, changes the settings directly and then loads them again.
 */
#include "options/SkipOptionsPage.h"

#include "framework/MessageBox.h"
#include "framework/ResourceString.h"
#include "options/AddExtensionDialog.h"
#include "options/ExtensionEntry.h"
#include "resources/ControlIds.h"
#include "resources/ResourceIds.h"
#include "resources/StringIds.h"

#include <algorithm>

CSkipOptionsPage::CSkipOptionsPage(Settings& settings) : COptionsPage(IDD_OPTIONS_SKIP), m_settings(settings)
{
}

INT_PTR CSkipOptionsPage::DialogProc(UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        OnInitDialog();
        return 0;
    }
    if (message != WM_COMMAND)
        return 0;
    UINT code = HIWORD(wParam);
    switch (LOWORD(wParam)) {
    case IDC_SKIP_LIST:
        if (code == LBN_SELCHANGE)
            UpdateButtons();
        break;
    case IDC_SKIP_IGNORE_FILES:
        UpdateButtons();
        break;
    case IDC_SKIP_ADD:
        OnAdd();
        break;
    case IDC_SKIP_DELETE:
        DeleteSelected();
        break;
    case IDC_SKIP_RESET:
        OnReset();
        break;
    default:
        break;
    }
    return 0;
}

void CSkipOptionsPage::OnInitDialog()
{
    m_list.Attach(GetDlgItem(IDC_SKIP_LIST), false);
    // The boxes are set before UpdateButtons runs, since it reads the ignore box to decide what is
    // enabled.
    SetChecked(IDC_SKIP_IGNORE_FILES, m_settings.ignore_files);
    SetChecked(IDC_SKIP_NULL_AS_BINARY, m_settings.treat_null_as_binary);
    LoadList();
    UpdateButtons();
}

void CSkipOptionsPage::LoadList()
{
    m_settings.GetSkipExtensions(m_working);
    // Emptied first, because LoadList also runs after a reset and would otherwise add to the rows
    // already shown.
    m_list.SendMessage(LB_RESETCONTENT);
    for (const std::wstring& extension : m_working)
        m_list.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(extension.c_str()));
}

// Delete needs more than the ignore box: a selected row too. With none, LB_GETCURSEL answers
// LB_ERR, which is -1, and the button is disabled.
void CSkipOptionsPage::UpdateButtons()
{
    bool on = IsChecked(IDC_SKIP_IGNORE_FILES);
    for (int id : {IDC_SKIP_LIST, IDC_SKIP_ADD, IDC_SKIP_RESET})
        ::EnableWindow(GetDlgItem(id), on ? TRUE : FALSE);
    ::EnableWindow(GetDlgItem(IDC_SKIP_DELETE), on && Selection() >= 0 ? TRUE : FALSE);
}

int CSkipOptionsPage::Selection() const
{
    return static_cast<int>(m_list.SendMessage(LB_GETCURSEL));
}

std::wstring CSkipOptionsPage::ItemText(int index) const
{
    LRESULT length = m_list.SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length == LB_ERR)
        return {};
    // LB_GETTEXTLEN leaves out the terminator but LB_GETTEXT writes it. For "txt" the buffer gets
    // 4 characters and is cut back to 3, so that the text compares equal to the entry in
    // m_working.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    m_list.SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

void CSkipOptionsPage::OnAdd()
{
    std::wstring text;
    CAddExtensionDialog dialog(text);
    if (dialog.DoModal(m_hwnd) == IDOK)
        AddExtension(text);
}

void CSkipOptionsPage::AddExtension(const std::wstring& text)
{
    // Text from the dialog has passed this check already; here it covers callers that hand in raw
    // text such as "*.TXT".
    const ExtensionEntry entry = ReadExtensionEntry(text);
    if (entry.problem != ExtensionProblem::None) {
        ShowMessageBox(m_hwnd, ExtensionProblemMessage(entry, text), MB_OK | MB_ICONWARNING);
        return;
    }
    const std::wstring& extension = entry.extension;
    // The entry is already in lower case, so an exact comparison finds "txt" when "TXT" is typed.
    if (std::find(m_working.begin(), m_working.end(), extension) != m_working.end()) {
        ::MessageBoxW(m_hwnd, LoadResourceString(IDS_MSG_EXTENSION_IN_LIST).c_str(),
                      LoadResourceString(IDS_CAPTION_WARNING).c_str(), MB_ICONWARNING);
        return;
    }
    m_working.push_back(extension);
    // The returned index is the row's place in the sorted box, not in m_working. Adding "bak" to
    // "exe" and "zip" puts it at position 2 in m_working but in row 0.
    LRESULT index = m_list.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(extension.c_str()));
    m_list.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index));
    UpdateButtons();
}

void CSkipOptionsPage::DeleteSelected()
{
    int index = Selection();
    if (index < 0)
        return;
    // Looked up by text, as the row number says nothing about the place in m_working. This must
    // happen before the row is deleted.
    auto entry = std::find(m_working.begin(), m_working.end(), ItemText(index));
    if (entry == m_working.end())
        return;
    m_working.erase(entry);
    m_list.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(index));
    int count = static_cast<int>(m_list.SendMessage(LB_GETCOUNT));
    // The selection stays at the same row, or moves to the new last one: deleting row 2 of 3
    // leaves a count of 2 and selects row 1. Repeated deletes then need no new click.
    if (count > 0)
        m_list.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index < count ? index : count - 1));
    UpdateButtons();
}

void CSkipOptionsPage::OnReset()
{
    int answer = ::MessageBoxW(m_hwnd, LoadResourceString(IDS_MSG_RESET_SKIP_SETTINGS).c_str(),
                               LoadResourceString(IDS_CAPTION_CONFIRMATION).c_str(), MB_YESNO | MB_ICONWARNING);
    if (answer != IDYES)
        return;
    m_settings.ResetSkipExtensions();
    // Loads the reset list into m_working as well, so a later OK writes that list and not the
    // earlier edits.
    LoadList();
    UpdateButtons();
}

void CSkipOptionsPage::Apply()
{
    m_settings.ignore_files = IsChecked(IDC_SKIP_IGNORE_FILES);
    m_settings.SetSkipExtensions(m_working);
    m_settings.treat_null_as_binary = IsChecked(IDC_SKIP_NULL_AS_BINARY);
    // Comes after the three assignments, so that the values just taken from the page are in the
    // settings when they are saved.
    m_settings.SaveSettings();
}
