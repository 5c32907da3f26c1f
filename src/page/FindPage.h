#pragma once
// One search page: a child window of the main window's tab strip that holds
// one search's criteria and results. The main window creates, shows, saves
// and deletes pages; the page reaches back through its host for the status
// bar and the tab images.

#include "engine/FindRecords.h"
#include "engine/Finder.h"
#include "page/IPage.h"
#include "page/IPageHost.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CFindPage : public IPage {
public:
    CFindPage(IPageHost& host, HWND parent, int pageId);
    ~CFindPage() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Creates the page window at rect (in the parent's client coordinates).
    // Criteria, when given, become the current criteria; criteria with a
    // tab_id of at least 1 (a stored page) without results leave the stored
    // results to be read at the first Show. False, after a message box, when
    // no window could be made.
    bool CreatePageWindow(const RECT& rect, const CFinder::FileFindParamsIn* criteria,
                          std::unique_ptr<FileFindResults> results);

    void Show(bool show) override;
    void RunDefaultAction() override;

    int GetPageId() const { return m_pageId; }
    // The page's criteria as its panels hold them, for saving and duplicating;
    // nothing is checked and no message is shown.
    void CollectCriteria(CFinder::FileFindParamsIn& criteria) const;
    // Every current record, in arrival order, whatever its kind.
    std::vector<const FileFindResult*> GetAllResults() const;
    bool IsSearchRunning() const { return false; }
    bool HasFoundResults() const;
    bool AreResultsPending() const { return m_resultsPending; }

    // Keeps the text of a status bar part (0, 1, 2) and shows it while this
    // page is the selected one.
    void SetStatusText(int part, const std::wstring& text);
    const std::wstring& GetStatusText(int part) const { return m_statusTexts.at(part); }

private:
    static bool RegisterPageClass();
    void AddResults(std::unique_ptr<FileFindResults> results);
    void LoadStoredResults();
    bool IsCurrentPage() const;
    void PushStatusTexts();

    IPageHost& m_host;
    HWND m_parent;
    int m_pageId;
    std::array<std::wstring, 3> m_statusTexts;
    bool m_resultsPending = false;
    CFinder::FileFindParamsIn m_criteria;
    // Owned here until the results lists take the records over.
    FileFindResults m_allResults;
};
