#pragma once
// One of a page's two tab strips ("SysTabControl32", window name "Tab"): the
// results tabs Found, Skipped, Errors and the lower tabs Matches, File. It
// hears its own selection change and tells the page through a callback.

#include "framework/Window.h"

#include <functional>
#include <string>

class CPageTabStrip : public CWindow {
public:
    // Creates the strip as a child of parent with the default GUI font.
    bool Create(HWND parent, int id, const RECT& rect);
    // Appends a tab with the text, no image and parameter 0.
    void AppendTab(const std::wstring& text);
    void SetTabText(int index, const std::wstring& text);
    std::wstring GetTabText(int index) const;
    int GetCurSel() const;
    // Called after the user selected another tab.
    void SetOnSelChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

    bool OnReflectedNotify(NMHDR* header, LRESULT& result) override;

private:
    std::function<void()> m_onChange;
};
