#pragma once
// What a page asks of the window that shows it: the status bar, the tab
// images, whether it is the page shown, the Advanced flag and the balloon at
// the end of an unseen run. Implemented by the main window; every call comes
// on the user-interface thread. The host outlives its pages.

#include <string>

class IPageHost {
public:
    virtual ~IPageHost() = default;
    // Writes text into part 0, 1 or 2 of the status bar.
    virtual void SetStatusBarText(int part, const std::wstring& text) = 0;
    // A page's run state or results changed: the tab images follow them.
    virtual void UpdateTabImages() = 0;
    // True when the page with this id is the selected, shown one.
    virtual bool IsCurrentPage(int pageId) const = 0;
    // Whether the Advanced criteria panels are shown; one flag for all pages.
    virtual bool IsAdvancedVisible() const = 0;
    // A run ended on a page the user does not see.
    virtual void ShowTrayBalloon(const std::wstring& text) = 0;
    // The current page offers the undo of its last replace run (the status
    // bar's Undo button, which sends the page ID_EDIT_UNDO_REPLACE), or not.
    virtual void ShowUndoButton(bool show) { (void)show; }
    // The DPI the host's window is drawn at, which its pages follow; 0: a
    // page takes its own window's.
    virtual unsigned Dpi() const { return 0; }
};
