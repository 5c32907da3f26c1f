#pragma once
// The matches preview of a search page: what the lower pane's Matches and
// File tabs show for the selected row of the Found list. After a find run
// the match list of the file is built by the page's preview finder, one run
// at a time (a new selection stops the previous run); for a file that a
// replace run or its preview reached it is the one the row's record holds,
// with the old and the new texts, since the file has changed or is to.
//
// Everything runs on the user-interface thread. The page owns the views,
// the lower tab strip, the preview finder and the criteria of its last run;
// the preview borrows them and must go before them.

#include "engine/walk/Finder.h"
#include "page/FileView.h"
#include "page/MatchesView.h"
#include "page/PageTabStrip.h"

#include <memory>
#include <string>

class CMatchesPreview {
public:
    enum class LowerTab { Matches = 0, File = 1 };

    struct Parts {
        CMatchesView& matches;
        CFileView& file;
        CPageTabStrip& tabs;
        CFinder& finder;
        // The criteria of the page's last run, not what its boxes hold now,
        // and that run's mode.
        const SearchCriteria& criteria;
        const RunMode& mode;
    };

    explicit CMatchesPreview(const Parts& parts);
    CMatchesPreview(const CMatchesPreview&) = delete;
    CMatchesPreview& operator=(const CMatchesPreview&) = delete;

    // Hooks the link of the matches view and the lower tab change; once the
    // views and the tab strip exist.
    void Connect();

    // A row of the Found list became selected; record is the row's record
    // (null: none).
    void OnRowSelected(const FileFindResult* record);
    // The results went: both views empty, and a build still going is not
    // shown when it comes back.
    void Clear();
    // The record of a file has just taken a replace run's results: the
    // matches view follows it when it shows that file.
    void OnRecordUpdated(const FileFindResult& record);
    // Starts the preview finder on the file, as it is now.
    void PreviewFile(const std::wstring& path, bool showAll);
    // A list the preview finder built; one for another file than the last
    // one asked for is stale and dropped.
    void OnMatchesBuilt(const std::wstring& path, const FileFindMatches& matches, FindReason incomplete);
    void ShowPreview(const FileFindMatches& matches, const std::wstring& path, FindReason incomplete);
    // The link of the capped list: the same file with every match.
    void ShowAllMatches();
    void OnLowerTabChange();
    // A double click in the matches view: the File tab with that match selected.
    void JumpToMatch();

    const std::wstring& PreviewPath() const { return m_previewPath; }
    const FileFindMatches& PreviewMatches() const { return m_previewMatches; }
    bool IsFileViewLoaded() const { return m_fileViewLoaded; }
    // The view shows the old and the new texts of the record's list.
    bool IsShowingReplacement() const { return m_replacing; }

private:
    bool CarriesReplacement(const FileFindResult& record) const;
    void ShowReplacement(const FileFindResult& record, const std::wstring& path);
    void ShowMatches(const FileFindMatches& matches, FindReason incomplete);
    void RefuseLargeFile();
    bool LoadFileView();
    void SelectLowerTab(LowerTab tab);
    int MatchLength(const FileFindMatch& match) const;

    Parts m_parts;
    // The search of the last list asked for: the preview finder's run.
    std::shared_ptr<const CompiledSearch> m_compiled;
    std::wstring m_previewPath;
    FileFindMatches m_previewMatches;
    bool m_showAll = false;
    bool m_replacing = false;
    bool m_fileViewLoaded = false;
    // The file of the preview run last started.
    std::wstring m_awaitedPath;
};
