// The Advanced panel's fields: filled from stored criteria, collected into
// the criteria of a run, and cleared; the refusals of their values shown.
#include "page/FindAdvancedDialog.h"

#include "framework/Application.h"
#include "framework/ResourceString.h"
#include "page/CriteriaText.h"
#include "resources/ControlIds.h"
#include "resources/StringIds.h"

#include <commctrl.h>

namespace {

SYSTEMTIME Today()
{
    SYSTEMTIME today = {};
    ::GetLocalTime(&today);
    return today;
}

int SelectedIndex(HWND list)
{
    return static_cast<int>(::SendMessageW(list, CB_GETCURSEL, 0, 0));
}

// A size box, the word that names it in a message, and the field it fills.
struct SizeBox {
    CEdit& edit;
    UINT name;
    int64_t& bytes;
};

}  // namespace

void CFindAdvancedDialog::Fill(const SearchCriteria& criteria)
{
    FillSizes(criteria);
    FillDates(criteria);
    SetChecked(IDC_REPLACE_CHECK, criteria.replace);
    m_replaceBox.SetText(criteria.replace_text);
    m_captures.SetChecked(criteria.use_captures);
    m_backup.SetChecked(criteria.backup);
    m_readOnly.SetState(static_cast<int>(criteria.replace_read_only));
}

void CFindAdvancedDialog::FillSizes(const SearchCriteria& criteria)
{
    if (criteria.size_min == 0 && criteria.size_max == 0)
        return;
    SizeUnit unit = ChooseSizeUnit(criteria.size_min, criteria.size_max);
    m_sizeMin.SetText(SizeFieldText(criteria.size_min, unit));
    m_sizeMax.SetText(SizeFieldText(criteria.size_max, unit));
    SetChecked(IDC_SIZE_CHECK, true);
    ::SendDlgItemMessageW(m_hwnd, IDC_SIZE_UNIT, CB_SETCURSEL, static_cast<WPARAM>(unit), 0);
}

void CFindAdvancedDialog::FillDates(const SearchCriteria& criteria)
{
    int kind = static_cast<int>(criteria.time_type);
    if (kind < 1 || kind > 3) {
        SetDatesToToday();
        return;
    }
    // The days the user picked, in the time zone they were picked in.
    m_firstDay.SetDate(LocalDayOf(criteria.time_min));
    m_lastDay.SetDate(LocalDayOf(criteria.time_max));
    SetChecked(IDC_DATE_CHECK, true);
    ::SendDlgItemMessageW(m_hwnd, IDC_TIME_KIND, CB_SETCURSEL, static_cast<WPARAM>(kind - 1), 0);
}

void CFindAdvancedDialog::SetDatesToToday()
{
    SYSTEMTIME today = Today();
    m_firstDay.SetDate(today);
    m_lastDay.SetDate(today);
}

bool CFindAdvancedDialog::CollectCriteria(SearchCriteria& criteria, bool quiet)
{
    if (!CollectSizes(criteria, quiet))
        return false;
    CollectDates(criteria);
    CollectReplace(criteria);
    return true;
}

bool CFindAdvancedDialog::CollectSizes(SearchCriteria& criteria, bool quiet)
{
    if (::IsDlgButtonChecked(m_hwnd, IDC_SIZE_CHECK) != BST_CHECKED)
        return true;
    int index = SelectedIndex(GetDlgItem(IDC_SIZE_UNIT));
    SizeUnit unit = index >= 0 && index <= 3 ? static_cast<SizeUnit>(index) : SizeUnit::Bytes;
    // Text that is no number, or a size beyond 64 bits, must not run as some
    // other interval; the message names the box and what it holds, since
    // "incorrect interval" would send the user looking at the numbers.
    const SizeBox boxes[] = {{m_sizeMin, IDS_SIZE_BOX_MINIMUM, criteria.size_min},
                             {m_sizeMax, IDS_SIZE_BOX_MAXIMUM, criteria.size_max}};
    for (const SizeBox& box : boxes) {
        std::wstring text = box.edit.GetText();
        SizeFieldProblem problem = ReadSizeField(text, unit, box.bytes);
        if (problem == SizeFieldProblem::None || quiet)
            continue;
        UINT message = problem == SizeFieldProblem::TooLarge ? IDS_MSG_SIZE_TOO_LARGE : IDS_MSG_SIZE_NOT_A_NUMBER;
        return RefuseAndSelect(FormatResourceString(message, {LoadResourceString(box.name), text}), box.edit);
    }
    // A maximum below the minimum is the search's own refusal (CompileSearch).
    bool valid = criteria.size_max != 0;
    if (!valid && !quiet)
        return Refuse(LoadResourceString(IDS_MSG_BAD_SIZE_INTERVAL), m_sizeMin.GetHwnd());
    return true;
}

bool CFindAdvancedDialog::RefuseAndSelect(const std::wstring& message, CEdit& box)
{
    Refuse(message, box.GetHwnd());
    ::SendMessageW(box.GetHwnd(), EM_SETSEL, 0, -1);
    return false;
}

void CFindAdvancedDialog::CollectDates(SearchCriteria& criteria)
{
    int kind = SelectedIndex(GetDlgItem(IDC_TIME_KIND));
    if (::IsDlgButtonChecked(m_hwnd, IDC_DATE_CHECK) != BST_CHECKED || kind < 0)
        return;
    SYSTEMTIME day = {};
    if (m_firstDay.GetDate(day))
        criteria.time_min = LocalDayStart(day);
    if (m_lastDay.GetDate(day))
        criteria.time_max = LocalDayEnd(day);
    criteria.time_type = static_cast<TimeKind>(kind + 1);
}

void CFindAdvancedDialog::CollectReplace(SearchCriteria& criteria)
{
    if (::IsDlgButtonChecked(m_hwnd, IDC_REPLACE_CHECK) != BST_CHECKED)
        return;
    // The whole text: a cut replacement would write other text into the files.
    criteria.replace_text = m_replaceBox.GetText();
    criteria.use_captures = m_captures.IsChecked();
    criteria.backup = m_backup.IsChecked();
    criteria.replace_read_only = static_cast<ReadOnlyPolicy>(m_readOnly.GetState());
    criteria.replace = true;
}

bool CFindAdvancedDialog::ShowRefusal(const SearchRefusal& refusal)
{
    switch (refusal.field) {
    case SearchField::Size:
        Refuse(LoadResourceString(refusal.string_id), m_sizeMin.GetHwnd());
        return true;
    case SearchField::Time:
        Refuse(LoadResourceString(refusal.string_id), m_firstDay.GetHwnd());
        return true;
    case SearchField::ReplaceText:
        // A reference to a group that the pattern lacks is named.
        Refuse(refusal.string_id == IDS_MSG_MISSING_GROUP ? FormatResourceString(refusal.string_id, refusal.detail)
                                                           : LoadResourceString(refusal.string_id),
               m_replaceBox.GetHwnd());
        return true;
    default:
        return false;
    }
}

void CFindAdvancedDialog::ClearCriteria()
{
    SetChecked(IDC_SIZE_CHECK, false);
    m_sizeMin.SetText(std::wstring());
    m_sizeMax.SetText(std::wstring());
    ::SendDlgItemMessageW(m_hwnd, IDC_SIZE_UNIT, CB_SETCURSEL, 0, 0);
    SetChecked(IDC_DATE_CHECK, false);
    SetDatesToToday();
    ::SendDlgItemMessageW(m_hwnd, IDC_TIME_KIND, CB_SETCURSEL, 0, 0);
    SetChecked(IDC_REPLACE_CHECK, false);
    m_replaceBox.SetText(std::wstring());
    m_backup.SetChecked(true);
    m_readOnly.SetState(0);
    for (int id : {IDC_SIZE_MIN, IDC_SIZE_MAX, IDC_SIZE_UNIT, IDC_DATE_FIRST, IDC_DATE_LAST, IDC_TIME_KIND,
                   IDC_REPLACE_BOX})
        EnableItem(id, false);
    m_captures.SetChecked(false);
    m_captures.SetEnabled(false);
    m_backup.SetEnabled(false);
    m_readOnly.SetEnabled(false);
}
