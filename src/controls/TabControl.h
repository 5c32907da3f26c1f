#pragma once
// The page tab strip: a platform tab control that paints without flicker,
// lets the user reorder tabs by dragging them with the left button, and asks
// its parent to close a page when a tab is clicked with the middle button
// (UM_CLOSE_PAGE posted with the tab index, only while two or more tabs
// exist). Each tab's item data travels with it, so a page follows its tab.

#include "framework/Window.h"

#include <string>

class CTabControl : public CWindow {
public:
    // A tab text read back is cut to this many characters.
    static constexpr int kMaxTabText = 99;

    CTabControl() = default;
    ~CTabControl() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnAttached() override;

    void SetDragCursor(HCURSOR cursor) { m_dragCursor = cursor; }
    bool IsDragging() const { return m_dragging; }

    int GetItemCount() const;
    int GetCurSel() const;
    void SetCurSel(int index);
    // The tab under a point in client coordinates, or -1.
    int HitTest(POINT point) const;
    std::wstring GetItemText(int index) const;
    void SetItemText(int index, const std::wstring& text);
    LPARAM GetItemData(int index) const;
    void SetItemImage(int index, int image);
    int GetItemImage(int index) const;
    // Index of the tab whose item data is data, or -1.
    int FindItemData(LPARAM data) const;
    // Inserts a tab at index (at the end when past it) and answers its
    // index; the text is kept whole, reading it back gives kMaxTabText.
    int InsertItem(int index, const std::wstring& text, int image, LPARAM data);
    // Puts tab from at position to of the new order; the selection follows it.
    void MoveTab(int from, int to);

private:
    LRESULT OnPaint();
    void RepaintScrollArrows() const;
    void OnLeftButtonDown(LPARAM lParam);
    void OnCaptureChanged();
    void OnMiddleButtonDown(LPARAM lParam);

    bool m_dragging = false;
    int m_dropIndex = 0;
    int m_dragIndex = 0;
    HCURSOR m_dragCursor = nullptr;
};
