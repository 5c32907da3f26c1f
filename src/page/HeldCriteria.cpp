/*
 * Keeps one copy of a page's search criteria. Reset and ClearCriteria replace it whole,
 * NormalizeFileNames rewrites its file names in place, and CollectCriteria copies it out.
 * Normalising has to come before collecting if the caller is to get the tidied names.
 */
#include "page/HeldCriteria.h"

namespace {

std::wstring Trimmed(const std::wstring& text)
{
    const wchar_t* blanks = L" \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    // Text of blanks only ends here, since substr from npos would throw. Otherwise " *.cpp " gives
    // first 1 and last 5, so 5 characters are kept.
    if (first == std::wstring::npos)
        return std::wstring();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

void CHeldCriteria::Reset(const CFinder::FileFindParamsIn& criteria)
{
    // Slicing keeps exactly the search criteria of a PageData.
    m_criteria = criteria;
}

void CHeldCriteria::NormalizeFileNames()
{
    std::wstring names = Trimmed(m_criteria.file_name);
    m_criteria.file_name = names.empty() ? L"*.*" : names;
}

// Copies field by field, so whatever else the caller's structure holds stays untouched. A new
// criterion must be added here too, or it won't reach the caller.
bool CHeldCriteria::CollectCriteria(CFinder::FileFindParamsIn& criteria) const
{
    const CFinder::FileFindParamsIn& held = m_criteria;
    criteria.path = held.path;
    criteria.file_name = held.file_name;
    criteria.text = held.text;
    criteria.text_bytes = held.text_bytes;
    criteria.case_sensitive = held.case_sensitive;
    criteria.include_subfolders = held.include_subfolders;
    criteria.reg_exp = held.reg_exp;
    criteria.word_wrap = held.word_wrap;
    criteria.binary = held.binary;
    criteria.hidden = held.hidden;
    criteria.read_only = held.read_only;
    criteria.folder = held.folder;
    criteria.size_min = held.size_min;
    criteria.size_max = held.size_max;
    criteria.time_min = held.time_min;
    criteria.time_max = held.time_max;
    criteria.time_type = held.time_type;
    criteria.replace = held.replace;
    criteria.replace_text = held.replace_text;
    criteria.replace_text_bytes = held.replace_text_bytes;
    criteria.backup = held.backup;
    criteria.replace_read_only = held.replace_read_only;
    return true;
}

void CHeldCriteria::ClearCriteria()
{
    // A new page's criteria; include_subfolders is on in a cleared panel.
    m_criteria = CFinder::FileFindParamsIn();
    m_criteria.include_subfolders = true;
}
