#pragma once
// A thin wrapper of a platform report list view, with three rules of its
// own: no header column narrower than 20 pixels, a header shown only while
// it has columns, and, on systems older than Windows XP, a white background
// painted by the list itself against flicker (double buffering does that job
// from XP on).

#include "framework/Window.h"

#include <commctrl.h>

#include <string>

class CListControl : public CWindow {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnAttached() override;

    // Only the fields given: width -1 and an empty text are left out.
    int InsertColumn(int index, const std::wstring& text, int width, int format);
    void DeleteColumn(int index);
    int GetColumnCount() const;
    HWND GetHeader() const;
    int GetItemCount() const;

    static constexpr int kMinColumnWidth = 20;

private:
    void ShowHeaderWithColumns();
    bool RefusesHeaderChange(const NMHDR& header, LPARAM lParam) const;
    void PaintOutsideRows(HDC dc, const RECT& update) const;
    LRESULT OnPaintOldSystem(WPARAM wParam, LPARAM lParam);
};
