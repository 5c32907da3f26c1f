#pragma once
// The General and the Advanced criteria panels of a page, as the page uses
// them together: created in one call, collected, cleared and switched off
// around a run as one. The General panel's option rules reach into the
// Advanced panel ("Replace:" needs a text to find), so both live and die
// together here.

#include "page/FindAdvancedDialog.h"
#include "page/FindGeneralDialog.h"

class CCriteriaPanels {
public:
    explicit CCriteriaPanels(ICriteriaPanelHost& host) : m_host(host), m_advanced(host), m_general(host, m_advanced) {}

    // Both panels as hidden children of page, filled from initial (none:
    // a new page). False when either could not be made.
    bool Create(HWND page, const SearchCriteria* initial);
    CFindGeneralDialog& General() { return m_general; }
    CFindAdvancedDialog& Advanced() { return m_advanced; }
    const CFindGeneralDialog& General() const { return m_general; }
    const CFindAdvancedDialog& Advanced() const { return m_advanced; }

    void NormalizeFileNames() { m_general.NormalizeFileNames(); }
    // The General panel's fields, then the Advanced panel's; the first
    // refusal (not quiet) stops the collection.
    bool CollectCriteria(SearchCriteria& criteria, bool quiet);
    // A refusal of CompileSearch, shown by the panel of its field.
    void ShowRefusal(const SearchRefusal& refusal)
    {
        if (!m_general.ShowRefusal(refusal))
            m_advanced.ShowRefusal(refusal);
    }
    void ClearCriteria();
    void SetSearching(bool searching);
    void ApplyOptionRules() { m_general.ApplyOptionRules(); }
    // The General panel's small Advanced button follows the Advanced
    // panel's visibility and checks; the path box takes the focus.
    void RefreshAdvancedIndicator();

    std::wstring PathText() const { return m_general.GetPathText(); }
    void SetPathText(const std::wstring& path) { m_general.SetPathText(path); }
    std::wstring Text() const { return m_general.GetFindText(); }
    // A replace run is what the panels ask for: a text to find, and
    // "Replace:" enabled and checked.
    bool IsReplaceChecked() const { return !Text().empty() && m_advanced.IsReplaceOn(); }

private:
    ICriteriaPanelHost& m_host;
    CFindAdvancedDialog m_advanced;
    CFindGeneralDialog m_general;
};
