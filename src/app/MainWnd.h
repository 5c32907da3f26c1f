#pragma once
// The program's one top-level window, "OrvantaWindowClass": menus, status
// bar, the tab strip with one tab per search page, and the pages themselves.
// It owns the Settings record and the pages, restores the stored pages when
// it is created and saves settings, histories and pages when it goes.

#include "app/PageCollection.h"
#include "controls/TabControl.h"
#include "engine/records/FindRecords.h"
#include "engine/walk/Finder.h"
#include "framework/UiFonts.h"
#include "framework/UniqueHandle.h"
#include "framework/Window.h"
#include "page/IPageHost.h"
#include "shell/SystemIntegration.h"
#include "shell/TrayIcon.h"
#include "storage/PageData.h"
#include "storage/Settings.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

class CFindPage;

struct MainWndOptions {
    std::optional<std::wstring> startPath;  // a folder to open a page for
    bool autorun = false;                   // start minimized, that is hidden
    SIZE screen = {};                       // zero: the real screen size
};

class CMainWnd : public CWindow, public IPageHost {
public:
    // A second start finds the running instance by this class.
    static constexpr const wchar_t* kWindowClass = L"OrvantaWindowClass";
    static constexpr int kMinTrackWidth = 600;
    static constexpr int kMinTrackHeight = 400;
    // The tab strip is this much narrower and lower than the window.
    static constexpr int kTabStripMarginWidth = 8;
    static constexpr int kTabStripMarginHeight = 54;
    // Width of the status bar's second and third parts; the first takes the rest.
    static constexpr int kStatusPartWidth = 100;
    static constexpr int kUndoButtonWidth = 60;

    CMainWnd();
    ~CMainWnd() override;

    // The process's main window, set by the start-up code; null otherwise.
    static CMainWnd* Current();
    static void SetCurrent(CMainWnd* mainWnd);

    // Registers the class and creates and shows the window, on settings
    // that the start-up has read already (PrepareStorage). On failure shows
    // its message box and answers false, leaving the object without a window.
    bool Create(const MainWndOptions& options);
    // Where the window goes when no placement is stored: three quarters of
    // the screen height, 1.4 times as wide, centred.
    static RECT FirstStartRect(SIZE screen);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;

    // results and criteria may be null; an empty name gives DefaultPageName.
    void CreatePage(std::unique_ptr<FileFindResults> results,
                    const PageData* page, const std::wstring& name);
    void ClosePage(int pageId);
    void DuplicatePage();
    void SelectNextPage();
    void SelectPreviousPage();
    void CloseOtherPages();
    // The tab menu (menu 52's first submenu in the handle's menu), with Close
    // and Close Other Pages greyed while one page exists, and what its
    // commands do (0: none chosen).
    CMenuHandle LoadTabMenu() const;
    void RunTabMenuCommand(UINT command);
    void RenameSelectedPage();
    int NextPageId() const;
    std::wstring DefaultPageName() const;
    // Tab image per page: 1 search running, 0 found files, -1 none.
    void UpdateTabImages() override;

    // IPageHost
    void SetStatusBarText(int part, const std::wstring& text) override;
    bool IsCurrentPage(int pageId) const override { return pageId == CurrentPageId(); }
    bool IsAdvancedVisible() const override { return m_advancedVisible; }
    void ShowTrayBalloon(const std::wstring& text) override;
    void ShowUndoButton(bool show) override;
    unsigned Dpi() const override { return m_dpi; }

    CWindow& GetStatusBar() { return m_statusBar; }
    // The status bar's Undo button (a sibling laid over the bar's first part).
    HWND GetUndoButton() const { return m_undoButton.GetHwnd(); }
    CTabControl& GetTabs() { return m_tabs; }
    Settings& GetSettings() { return m_settings; }
    CSystemIntegration& GetIntegration() { return m_integration; }
    CTrayIcon& GetTrayIcon() { return m_trayIcon; }
    // The smallest window at which every control keeps the width its text
    // needs: the selected page's smallest size with the frame, menu, tabs
    // and status bar around it; never below 600 x 400 at 96 DPI.
    POINT MinimumTrackSize() const;
    // The selected tab's page id, 0 when none.
    int CurrentPageId() const;
    CFindPage* GetPage(int pageId) const;
    CFindPage* SelectedPage() const;
    size_t PageCount() const { return m_pages.Count(); }
    RECT PageRect() const;

private:
    bool RegisterWindowClass();
    RECT InitialPlacement(SIZE screen);
    int OnCreate();
    void CreateStatusBar();
    void CreateTabStrip();
    void CheckAdvancedItem();
    // The three parts of the status bar for a bar this wide.
    void SetStatusParts(int width);
    int StatePartWidth() const;
    void CreateUndoButton();
    void PlaceUndoButton();
    void OnDestroy();
    void OnSize(WPARAM sizeType);
    // The window is now drawn at dpi and the platform suggests this place.
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    // The tab images at the size of the window's DPI.
    void SetTabImages();
    // A window smaller than its smallest size (the Advanced panel was just
    // shown) grows to it.
    void KeepMinimumSize();
    void Layout();
    LRESULT OnCopyData(const COPYDATASTRUCT* data);
    void OnCommand(WPARAM wParam, LPARAM lParam);
    void OnInitMenu(HMENU menu);
    void OnDoubleClick(LPARAM lParam);
    void BringBack();
    void OnTrayNotify(WPARAM iconId, LPARAM mouseMessage);
    void ToggleAdvanced();
    void ShowTabMenu();
    void SelectTab(int index);
    void SwitchToSelectedTab(int previousPageId);
    // Shows the selected tab's page and hides every other one, whatever was
    // shown before.
    void ShowOnlySelectedPage();
    void SaveState();
    bool RestorePages();
    void StorePages();

    // Declared before the tab strip: the strip goes first and the image
    // list it shows after it.
    CImageListHandle m_imageList;
    // Before the tab strip and the bars too: they draw with these fonts.
    std::unique_ptr<CUiFonts> m_fonts;
    UINT m_dpi = 96;
    CTabControl m_tabs;
    CWindow m_statusBar;
    CWindow m_undoButton;
    CPageCollection m_pages;
    int m_previousSelection = 0;
    Settings m_settings;
    bool m_advancedVisible = true;
    std::optional<std::wstring> m_startPath;
    bool m_stateSaved = false;
    CSystemIntegration m_integration;
    CTrayIcon m_trayIcon;
};
