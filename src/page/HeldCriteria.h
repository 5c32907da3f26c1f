#pragma once
// The criteria of a page until its General and Advanced panels exist: what
// the page was created with, answered through the calls the page makes of
// its panels (collect, normalise the file names, the path box, clear). The
// page's own criteria never change through a run except by these calls.

#include "engine/Finder.h"

#include <string>

class CHeldCriteria {
public:
    void Reset(const CFinder::FileFindParamsIn& criteria);

    // General panel: the file-name box trimmed, "*.*" when it is empty.
    void NormalizeFileNames();
    // General and Advanced panel together: the fields they edit. Never
    // refuses: nothing here can be invalid.
    bool CollectCriteria(CFinder::FileFindParamsIn& criteria) const;
    void ClearCriteria();

    const std::wstring& PathText() const { return m_criteria.path; }
    void SetPathText(const std::wstring& path) { m_criteria.path = path; }
    const std::wstring& Text() const { return m_criteria.text; }
    // The Advanced panel's "Replace:" check box: enabled with a text to
    // find, and checked.
    bool IsReplaceChecked() const { return !m_criteria.text.empty() && m_criteria.replace; }

private:
    CFinder::FileFindParamsIn m_criteria;
};
