#include "page/CriteriaPanels.h"

#include "framework/Application.h"

bool CCriteriaPanels::Create(HWND page, const SearchCriteria* initial)
{
    // The Advanced panel first: the General panel's rules, run as it fills
    // itself, reach its "Replace:" check box.
    if (!m_advanced.Create(page, initial) || !m_general.Create(page, initial))
        return false;
    // A new page too: "Replace:" waits for a text to find.
    m_general.ApplyOptionRules();
    return true;
}

bool CCriteriaPanels::CollectCriteria(SearchCriteria& criteria, bool quiet)
{
    return m_general.CollectCriteria(criteria, quiet) && m_advanced.CollectCriteria(criteria, quiet);
}

void CCriteriaPanels::ClearCriteria()
{
    m_general.ClearCriteria();
    m_advanced.ClearCriteria();
}

void CCriteriaPanels::SetSearching(bool searching)
{
    m_general.SetSearching(searching);
    m_advanced.SetSearching(searching);
}

void CCriteriaPanels::RefreshAdvancedIndicator()
{
    m_general.ShowAdvancedSwitch(!m_host.IsAdvancedVisible(), m_advanced.IsAnyCheckOn());
    m_general.FocusPathBox();
    GetApp().SetActivePanel(m_general.GetHwnd());
}
