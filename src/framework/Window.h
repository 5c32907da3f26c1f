#pragma once
// CWindow is the base of every window, dialog and control object. An object
// is bound to its handle in one of three ways:
//  - created by the program with the object as creation parameter: bound by
//    CommonWindowProc at WM_CREATE (CommonDialogProc at WM_INITDIALOG);
//  - Attach(handle, owns): a window made by the platform is subclassed so
//    that its messages reach this object, unless another object already
//    serves the handle, in which case this one is a wrapper only;
//  - Subclass(): routes an already set handle through CommonWindowProc.
// Unbinding (Detach or destruction) puts the saved procedure back and removes
// the handle from the window map, in one place.

#include <windows.h>

#include <string>

class CWindow {
public:
    CWindow() = default;
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;

    virtual bool IsEnabled();
    virtual ~CWindow();
    // Messages not handled go to the saved procedure when subclassed, else
    // to DefWindowProcW.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // 0: not handled.
    virtual INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Offered each queued message before dispatch; true consumes it.
    virtual bool PreTranslateMessage(MSG* msg);
    // Every handler below answers whether it handled the message; when it
    // did, result is what the window (or dialog) procedure answers, and the
    // message goes no further.
    //
    // WM_NOTIFY received by this window. Called before the control's own
    // OnReflectedNotify; when both handle a notification, the control's
    // result is the answer. Neither handling it: WindowProc or DialogProc.
    virtual bool OnNotify(NMHDR* header, LRESULT& result);
    // A notification this control sent to its parent, reflected back to it.
    virtual bool OnReflectedNotify(NMHDR* header, LRESULT& result);
    virtual void OnAttached();
    virtual void OnDetached();
    // What else this control tells its parent, reflected back to it before
    // the parent sees it; not handled here, the parent's WindowProc or
    // DialogProc gets the message as usual.
    // WM_COMMAND from this control; code is the notification (BN_CLICKED,
    // EN_CHANGE, CBN_SELCHANGE...).
    virtual bool OnReflectedCommand(UINT code, LRESULT& result);
    // WM_CTLCOLORBTN, WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC and the others for
    // this control; result is the brush to paint its background with.
    virtual bool OnReflectedCtlColor(UINT message, HDC dc, LRESULT& result);
    // Owner drawing of this control (not of menus).
    virtual bool OnReflectedDrawItem(DRAWITEMSTRUCT* item, LRESULT& result);
    virtual bool OnReflectedMeasureItem(MEASUREITEMSTRUCT* item, LRESULT& result);

    void Attach(HWND hwnd, bool ownsWindow);
    void Subclass();
    void Detach();

    HWND GetHwnd() const { return m_hwnd; }
    bool IsWrapperOnly() const { return m_wrapperOnly; }
    bool IsSubclassed() const { return m_subclassed; }
    bool OwnsWindow() const { return m_ownsWindow; }

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    HWND GetDlgItem(int id) const;
    HWND GetParent() const;
    void Enable(bool enable);
    // Throws std::runtime_error("SetText failed") when the platform refuses.
    void SetText(const std::wstring& text);
    std::wstring GetText() const;

    // Edges in the parent's client coordinates for a child window, in screen
    // coordinates otherwise.
    int Left() const;
    int Top() const;
    // Left edge of the restored rectangle.
    int NormalLeft() const;
    int Width() const;
    // Height of the restored rectangle, or of the current one while the
    // window is minimized or will be restored maximized.
    int Height() const;
    // -1 keeps the normal left edge (x) or the top edge (y).
    void MoveTo(int x, int y);
    // -1 keeps the width or the height. For a top-level window the height
    // given is a client height.
    void Resize(int width, int height);

    // For the common procedures only: binding at WM_CREATE or
    // WM_INITDIALOG, and forgetting a bound window after its WM_NCDESTROY.
    void BindCreated(HWND hwnd);
    void OnWindowGone();

protected:
    HWND m_hwnd = nullptr;

private:
    void Unbind();

    WNDPROC m_savedProc = nullptr;
    bool m_subclassed = false;
    bool m_ownsWindow = false;
    bool m_wrapperOnly = false;
};
