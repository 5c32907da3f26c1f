#pragma once
// A static text that acts as a web link: blue (purple once visited), the
// hand cursor, underlined while the mouse is over it, a tab stop with a
// focus rectangle round its text while it has the focus, and a click, the
// space bar or Enter opens the target. It colours itself by hearing its parent's
// WM_CTLCOLORSTATIC, so it works in any dialog, one built on CWindow or not.
// All links share one underlined font, made with the first and deleted
// with the last.

#include <windows.h>

#include <string>

class CHyperLink {
public:
    static constexpr COLORREF kLinkColour = RGB(0, 0, 255);
    static constexpr COLORREF kVisitedColour = RGB(128, 0, 128);

    CHyperLink() = default;
    CHyperLink(const CHyperLink&) = delete;
    CHyperLink& operator=(const CHyperLink&) = delete;
    virtual ~CHyperLink();
    // Called when the link gains the hover or the focus, and when it loses them.
    virtual void OnHover() {}
    virtual void OnLeave() {}

    // False when the static cannot be served (no window, or attached already).
    bool Attach(HWND staticControl);
    void SetTarget(const std::wstring& target) { m_target = target; }
    const std::wstring& GetTarget() const { return m_target; }
    bool IsVisited() const { return m_visited; }
    bool IsHovered() const { return m_hover; }
    HWND GetHwnd() const { return m_hwnd; }
    COLORREF GetColour() const { return m_visited ? kVisitedColour : kLinkColour; }
    // The number of links attached now, in the whole process.
    static int LiveLinkCount();

protected:
    // Opens the target in the user's browser; false when the shell refused.
    virtual bool OpenTarget();

private:
    static LRESULT CALLBACK LinkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR self);
    static LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);
    LRESULT OnLinkMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // A client point (a mouse message's lParam) lies on the link.
    bool IsInside(LPARAM lParam) const;
    void OnMouseMove(LPARAM lParam);
    void OnCaptureLost();
    // Paints the static (into dc when given), then its focus rectangle.
    LRESULT OnPaint(WPARAM dc);
    void Activate();
    void Detach();

    HWND m_hwnd = nullptr;
    HWND m_parent = nullptr;
    HFONT m_normalFont = nullptr;
    std::wstring m_target;
    bool m_visited = false;
    bool m_hover = false;
};
