// What a control tells its parent reaches the control's own object, and the
// object's answer is the parent's answer: notifications, commands, colours
// and owner drawing, for a plain window and for a dialog as parent.
#include "framework/Application.h"
#include "framework/Window.h"
#include "framework/WindowProcs.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

const wchar_t kParentClass[] = L"OrvantaReflectTest";
constexpr int kControlId = 42;
constexpr LRESULT kBrushAnswer = 0x5150;  // any value: it is only passed back

// Answers what it is told to answer, and records what reached it.
class CAnsweringControl : public CWindow {
public:
    bool OnReflectedNotify(NMHDR* header, LRESULT& result) override
    {
        heard.push_back(WM_NOTIFY);
        if (!handles || header->code != static_cast<UINT>(NM_CUSTOMDRAW))
            return false;
        auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(header);
        result = draw->dwDrawStage == CDDS_PREPAINT ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
        return true;
    }
    bool OnReflectedCommand(UINT code, LRESULT& result) override
    {
        heard.push_back(WM_COMMAND);
        commandCodes.push_back(code);
        result = 0;
        return handles;
    }
    bool OnReflectedCtlColor(UINT message, HDC, LRESULT& result) override
    {
        heard.push_back(message);
        result = kBrushAnswer;
        return handles;
    }
    bool OnReflectedDrawItem(DRAWITEMSTRUCT*, LRESULT& result) override
    {
        heard.push_back(WM_DRAWITEM);
        result = TRUE;
        return handles;
    }
    bool OnReflectedMeasureItem(MEASUREITEMSTRUCT* item, LRESULT& result) override
    {
        heard.push_back(WM_MEASUREITEM);
        item->itemHeight = 33;
        result = TRUE;
        return handles;
    }

    bool handles = true;
    std::vector<UINT> heard;
    std::vector<UINT> commandCodes;
};

// A parent that records the messages its own procedure gets.
class CParent : public CWindow {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        seen.push_back(message);
        return CWindow::WindowProc(message, wParam, lParam);
    }
    INT_PTR DialogProc(UINT message, WPARAM, LPARAM) override
    {
        seen.push_back(message);
        return message == WM_INITDIALOG ? TRUE : FALSE;
    }
    bool OnNotify(NMHDR*, LRESULT& result) override
    {
        ++notifies;
        result = CDRF_SKIPDEFAULT;  // loses to the control's answer
        return true;
    }
    bool Saw(UINT message) const
    {
        for (UINT m : seen) {
            if (m == message)
                return true;
        }
        return false;
    }

    std::vector<UINT> seen;
    int notifies = 0;
};

HWND CreateParentWindow(CParent& parent)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = CommonWindowProc;
    wc.hInstance = GetApp().GetInstance();
    wc.lpszClassName = kParentClass;
    ::RegisterClassW(&wc);
    return ::CreateWindowExW(0, kParentClass, L"parent", WS_OVERLAPPED, 0, 0, 300, 200, nullptr,
                             nullptr, GetApp().GetInstance(), &parent);
}

// A modeless dialog from an in-memory template without items.
HWND CreateParentDialog(CParent& parent)
{
    struct alignas(4) Template {
        DLGTEMPLATE dialog;
        WORD menu, windowClass, title;
    };
    Template tmpl = {};
    tmpl.dialog.style = WS_POPUP;
    tmpl.dialog.cx = 200;
    tmpl.dialog.cy = 100;
    return ::CreateDialogIndirectParamW(GetApp().GetInstance(), &tmpl.dialog, nullptr,
                                        CommonDialogProc, reinterpret_cast<LPARAM>(&parent));
}

HWND CreateButton(HWND parent, CAnsweringControl& control)
{
    HWND button = ::CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0,
                                    0, 80, 24, parent,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kControlId)),
                                    nullptr, nullptr);
    control.Attach(button, false);
    return button;
}

struct ParentKind {
    const char* name;
    HWND (*create)(CParent&);
};

const ParentKind kParents[] = {
    {"window", CreateParentWindow},
    {"dialog", CreateParentDialog},
};

// A fresh parent of one kind with a button whose object is the control.
struct Rig {
    CParent& parent;
    HWND parentHwnd;
    CAnsweringControl& control;
    HWND button;
};

// Runs the body once per kind of parent; the parent is destroyed after it.
void ForEachParent(const std::function<void(const Rig&)>& body)
{
    for (const ParentKind& kind : kParents) {
        SCOPED_TRACE(kind.name);
        CParent parent;
        HWND parentHwnd = kind.create(parent);
        ASSERT_NE(nullptr, parentHwnd);
        CAnsweringControl control;
        body(Rig{parent, parentHwnd, control, CreateButton(parentHwnd, control)});
        ::DestroyWindow(parentHwnd);
    }
}

}  // namespace

TEST(WindowReflect, CustomDrawAnswerOfTheControlIsTheParentsAnswer)
{
    ForEachParent([](const Rig& rig) {
        NMCUSTOMDRAW draw = {};
        draw.hdr = {rig.button, kControlId, static_cast<UINT>(NM_CUSTOMDRAW)};
        draw.dwDrawStage = CDDS_PREPAINT;
        EXPECT_EQ(CDRF_NOTIFYITEMDRAW,
                  ::SendMessageW(rig.parentHwnd, WM_NOTIFY, kControlId, reinterpret_cast<LPARAM>(&draw)));
        EXPECT_EQ(1, rig.parent.notifies);  // the parent heard it too
        EXPECT_FALSE(rig.parent.Saw(WM_NOTIFY));

        // Not handled by the control: the parent's own answer stands.
        rig.control.handles = false;
        EXPECT_EQ(CDRF_SKIPDEFAULT,
                  ::SendMessageW(rig.parentHwnd, WM_NOTIFY, kControlId, reinterpret_cast<LPARAM>(&draw)));
    });
}

TEST(WindowReflect, ClickedButtonHearsItsOwnCommand)
{
    ForEachParent([](const Rig& rig) {
        // The platform's own click: the button sends BN_CLICKED to its parent.
        ::SendMessageW(rig.button, BM_CLICK, 0, 0);
        EXPECT_EQ(std::vector<UINT>{BN_CLICKED}, rig.control.commandCodes);
        EXPECT_FALSE(rig.parent.Saw(WM_COMMAND));  // handled: it goes no further

        rig.control.handles = false;
        ::SendMessageW(rig.parentHwnd, WM_COMMAND, MAKEWPARAM(kControlId, BN_CLICKED),
                       reinterpret_cast<LPARAM>(rig.button));
        EXPECT_EQ(2u, rig.control.commandCodes.size());
        EXPECT_TRUE(rig.parent.Saw(WM_COMMAND));

        // A menu command names no control and reaches the parent alone.
        rig.parent.seen.clear();
        rig.control.handles = true;
        ::SendMessageW(rig.parentHwnd, WM_COMMAND, MAKEWPARAM(1000, 0), 0);
        EXPECT_EQ(2u, rig.control.commandCodes.size());
        EXPECT_TRUE(rig.parent.Saw(WM_COMMAND));
    });
}

TEST(WindowReflect, ColourAndOwnerDrawingReachTheControl)
{
    ForEachParent([](const Rig& rig) {
        HDC dc = ::GetDC(rig.button);
        EXPECT_EQ(kBrushAnswer, ::SendMessageW(rig.parentHwnd, WM_CTLCOLORBTN,
                                               reinterpret_cast<WPARAM>(dc),
                                               reinterpret_cast<LPARAM>(rig.button)));
        ::ReleaseDC(rig.button, dc);

        DRAWITEMSTRUCT drawItem = {};
        drawItem.CtlType = ODT_BUTTON;
        drawItem.CtlID = kControlId;
        drawItem.hwndItem = rig.button;
        EXPECT_EQ(TRUE, ::SendMessageW(rig.parentHwnd, WM_DRAWITEM, kControlId,
                                       reinterpret_cast<LPARAM>(&drawItem)));

        MEASUREITEMSTRUCT measure = {};
        measure.CtlType = ODT_BUTTON;
        measure.CtlID = kControlId;  // found by its id
        ::SendMessageW(rig.parentHwnd, WM_MEASUREITEM, kControlId, reinterpret_cast<LPARAM>(&measure));
        EXPECT_EQ(33u, measure.itemHeight);

        // A menu's owner drawing is the parent's own business.
        drawItem.CtlType = ODT_MENU;
        ::SendMessageW(rig.parentHwnd, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&drawItem));
        EXPECT_TRUE(rig.parent.Saw(WM_DRAWITEM));

        EXPECT_EQ((std::vector<UINT>{WM_CTLCOLORBTN, WM_DRAWITEM, WM_MEASUREITEM}), rig.control.heard);
        EXPECT_FALSE(rig.parent.Saw(WM_CTLCOLORBTN));
        EXPECT_FALSE(rig.parent.Saw(WM_MEASUREITEM));
    });
}
