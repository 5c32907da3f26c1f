// The General panel's rules between its boxes and option buttons, and its
// fields filled from stored criteria, checked, collected and cleared.
#include "page/FindGeneralDialog.h"

#include "engine/criteria/SearchFields.h"
#include "framework/Application.h"
#include "framework/ResourceString.h"
#include "page/CriteriaText.h"
#include "page/FindAdvancedDialog.h"
#include "resources/StringIds.h"

#include <shlwapi.h>

namespace {

// Counts characters without trimming, so a box with only blanks has text for the enabling rules.
bool HasText(const CEdit& box)
{
    return ::GetWindowTextLengthW(box.GetHwnd()) > 0;
}

// The string's first "%s" is the position (the characters before the
// place where the engine gave up), the second the engine's text.
std::wstring RegexMessage(const SearchRefusal& refusal)
{
    std::wstring message = LoadResourceString(IDS_MSG_BAD_REG_EXP);
    const std::wstring parts[] = {std::to_wstring(refusal.position), refusal.detail};
    // The search goes on behind the inserted part, so a "%s" inside it is not taken for a
    // placeholder. With position 5, "at %s: %s" becomes "at 5: %s", and the next round starts
    // after the 5. If the string has fewer placeholders, the remaining parts are dropped.
    size_t from = 0;
    for (const std::wstring& part : parts) {
        size_t at = message.find(L"%s", from);
        if (at == std::wstring::npos)
            break;
        message.replace(at, 2, part);
        from = at + part.size();
    }
    return message;
}

}  // namespace

// Runs the change rule itself and so does not depend on a change notification from the box.
void CFindGeneralDialog::SetPathText(const std::wstring& path)
{
    m_pathBox.SetText(path);
    OnPathChanged();
}

void CFindGeneralDialog::FocusPathBox()
{
    m_pathBox.FocusAtEnd();
    // With the caret after the last character, a list of folders longer
    // than the box would show only the end of its last folder: the first
    // folders are the ones to see.
    if (!m_pathBox.IsStartShown())
        m_pathBox.ShowStart();
}

void CFindGeneralDialog::OnPathChanged()
{
    m_subfolders.SetEnabled(HasText(m_pathBox));
    m_host.UpdateActionButtons();
}

// The three attribute filters are open only while there are file names. The text rules are not run
// from here.
void CFindGeneralDialog::OnFileNameChanged()
{
    bool names = HasText(m_fileNameBox);
    for (CFlatButton* button : {&m_hidden, &m_readOnly, &m_folders})
        button->SetEnabled(names);
}

// What is set here is provisional: ApplyOptionRules sets the same four buttons again and also
// counts the folder filter.
void CFindGeneralDialog::OnTextChanged()
{
    bool text = HasText(m_textBox);
    m_hex.SetEnabled(text);
    for (CFlatButton* button : {&m_case, &m_regExp, &m_wholeWords})
        button->SetEnabled(text && !m_hex.IsChecked());
    ApplyOptionRules();
}

// First opens or greys the four text options together, then takes away what the checked one
// excludes. The order matters, since the first loop would undo the exclusions. Should both be
// checked, the regular expression wins over hex.
void CFindGeneralDialog::ApplyOptionRules()
{
    // "Match only folders" leaves no file contents to search.
    bool textAllowed = m_folders.GetState() != 1;
    ::EnableWindow(m_textBox.GetHwnd(), textAllowed ? TRUE : FALSE);
    bool content = textAllowed && HasText(m_textBox);
    for (CFlatButton* button : {&m_case, &m_wholeWords, &m_regExp, &m_hex})
        button->SetEnabled(content);
    if (m_regExp.IsChecked()) {
        m_wholeWords.SetEnabled(false);
        m_hex.SetEnabled(false);
    } else if (m_hex.IsChecked()) {
        // A hex search is case-sensitive anyway.
        for (CFlatButton* button : {&m_case, &m_regExp, &m_wholeWords})
            button->SetEnabled(false);
    }
    // ApplyReplaceRules reads the enabled state of "Replace:", so that has to be set first. It
    // also has the host refresh the action buttons.
    m_advanced.EnableReplaceCheck(content);
    m_advanced.ApplyReplaceRules();
}

// Each box is filled before the rules for its buttons run, as those rules look at the box's text.
// The state numbers are the filter values cast to int, the reverse of CollectCriteria.
void CFindGeneralDialog::Fill(const SearchCriteria& criteria)
{
    SetPathText(criteria.path);
    m_subfolders.SetChecked(criteria.include_subfolders);
    m_fileNameBox.SetText(criteria.file_name);
    m_hidden.SetState(static_cast<int>(criteria.hidden));
    OnFileNameChanged();
    m_readOnly.SetState(static_cast<int>(criteria.read_only));
    m_folders.SetState(static_cast<int>(criteria.folder));
    m_textBox.SetText(criteria.text);
    OnTextChanged();
    m_case.SetChecked(criteria.case_sensitive);
    m_wholeWords.SetChecked(criteria.whole_words);
    m_regExp.SetChecked(criteria.reg_exp);
    ApplyOptionRules();
    // Hex and regular expression exclude each other. Criteria that hold both come up as a regular
    // expression search, with the binary flag left unread.
    if (!m_regExp.IsChecked()) {
        m_hex.SetChecked(criteria.binary);
        ApplyOptionRules();
    }
}

// Blanks around the names are dropped, and an empty box becomes "*.*". Text that is already in
// order is not written back. The rule runs after a change because "*.*" in an empty box has to
// open the filters.
void CFindGeneralDialog::NormalizeFileNames()
{
    std::wstring text = m_fileNameBox.GetText();
    std::wstring names = TrimBlanks(text);
    if (names.empty())
        names = L"*.*";
    if (names == text)
        return;
    m_fileNameBox.SetText(names);
    OnFileNameChanged();
}

// A quiet call passes without touching the disk. Otherwise excluded folders have to exist just
// like searched ones, and the check stops at the first missing one, so a single message appears.
bool CFindGeneralDialog::CheckFolders(const std::wstring& path, bool quiet)
{
    if (quiet)
        return true;
    std::vector<std::wstring> folders;
    std::vector<std::wstring> excluded;
    SplitPathField(path, folders, excluded);
    folders.insert(folders.end(), excluded.begin(), excluded.end());
    for (const std::wstring& folder : folders) {
        if (!::PathFileExistsW(folder.c_str()))
            return Refuse(FormatResourceString(IDS_MSG_PATH_NOT_EXIST, folder), m_pathBox.GetHwnd());
    }
    return true;
}

// The trimmed path goes back into the box, on a quiet call too. File names are taken as they
// stand; NormalizeFileNames is a separate step.
bool CFindGeneralDialog::CollectCriteria(SearchCriteria& criteria, bool quiet)
{
    std::wstring text = m_pathBox.GetText();
    std::wstring path = TrimBlanks(text);
    if (path != text)
        m_pathBox.SetText(path);
    // Nothing has been written to criteria yet, so a refusal leaves it unchanged.
    if (!CheckFolders(path, quiet))
        return false;
    criteria.include_subfolders = m_subfolders.IsChecked();
    criteria.path = path;
    criteria.file_name = m_fileNameBox.GetText();
    // With the text box disabled, as under "only folders", the text and its options are not
    // written and criteria keeps the values the caller put there.
    if (::IsWindowEnabled(m_textBox.GetHwnd()))
        CollectText(criteria);
    // The buttons' states 0, 1, 2 are the filters' values.
    criteria.hidden = static_cast<AttributeFilter>(m_hidden.GetState());
    criteria.read_only = static_cast<AttributeFilter>(m_readOnly.GetState());
    criteria.folder = static_cast<AttributeFilter>(m_folders.GetState());
    return true;
}

void CFindGeneralDialog::CollectText(SearchCriteria& criteria)
{
    criteria.text = m_textBox.GetText();
    criteria.case_sensitive = m_case.IsChecked();
    criteria.reg_exp = m_regExp.IsChecked();
    criteria.whole_words = m_wholeWords.IsChecked();
    criteria.binary = m_hex.IsChecked();
}

// True means that the refused field belongs to this panel, even when no message is shown; false
// leaves it to the caller to ask elsewhere.
bool CFindGeneralDialog::ShowRefusal(const SearchRefusal& refusal)
{
    if (refusal.field == SearchField::Path) {
        // The action is greyed without a path: nothing to say.
        if (refusal.string_id == IDS_MSG_PATH_EMPTY)
            return true;
        Refuse(LoadResourceString(refusal.string_id), m_pathBox.GetHwnd());
        return true;
    }
    if (refusal.field != SearchField::Text)
        return false;
    if (refusal.string_id != IDS_MSG_BAD_REG_EXP) {
        Refuse(LoadResourceString(refusal.string_id), m_textBox.GetHwnd());
        return true;
    }
    // Say where the pattern fails, and put the caret there.
    Refuse(RegexMessage(refusal), m_textBox.GetHwnd());
    // Equal start and end place the caret without selecting: position 5 puts it before the sixth
    // character.
    m_textBox.SendMessage(EM_SETSEL, refusal.position, static_cast<LPARAM>(refusal.position));
    return true;
}

void CFindGeneralDialog::ClearCriteria()
{
    m_pathBox.SetText(std::wstring());
    m_subfolders.SetChecked(true);
    m_subfolders.SetEnabled(false);
    m_fileNameBox.SetText(std::wstring());
    // The folder filter has to be back at 0 before OnTextChanged, or ApplyOptionRules would keep
    // the text box disabled.
    for (CFlatButton* button : {&m_hidden, &m_readOnly, &m_folders, &m_case, &m_regExp, &m_wholeWords, &m_hex}) {
        button->SetState(0);
        button->SetEnabled(false);
    }
    m_textBox.SetText(std::wstring());
    // The change rules, also where emptying a box changed nothing.
    OnPathChanged();
    OnFileNameChanged();
    OnTextChanged();
}

// Treats the boxes and options alike in both directions. After a run this opens options that the
// text and folder rules may exclude; those rules narrow them again when they run, and "Replace:"
// is also enabled only there.
void CFindGeneralDialog::SetSearching(bool searching)
{
    BOOL enable = searching ? FALSE : TRUE;
    for (CButtonedEdit* box : {&m_pathBox, &m_fileNameBox, &m_textBox})
        ::EnableWindow(box->GetHwnd(), enable);
    for (CFlatButton* button : {&m_subfolders, &m_hidden, &m_readOnly, &m_folders, &m_case, &m_wholeWords,
                                &m_regExp, &m_hex})
        button->SetEnabled(!searching);
}
