#pragma once
// Keeps a dialog's controls in place when the dialog is resized: each
// control follows the edges it is anchored to. Anchored left and right, it
// stretches with the width; right only, it moves with the right edge; left
// only, it stays; neither, it stays centred. The same vertically. A control
// can also have an edge stuck to the client's edge.

#include <windows.h>

#include <vector>

namespace Anchor {
constexpr UINT kTop = 1;
constexpr UINT kLeft = 2;
constexpr UINT kRight = 4;
constexpr UINT kBottom = 8;
constexpr UINT kStickTop = 0x100;
constexpr UINT kStickLeft = 0x200;
constexpr UINT kStickRight = 0x400;
constexpr UINT kStickBottom = 0x800;
}  // namespace Anchor

class CAnchorLayout {
public:
    // Records the dialog's client rectangle; call before adding controls.
    void Init(HWND dialog);
    // A control of the dialog by id; one without a window is not recorded.
    void Add(int id, UINT flags);
    // On WM_SIZE: moves every control by the change of the client rectangle.
    void Resize();
    // The dialog and its controls were scaled from one DPI to another: the
    // recorded rectangles follow, so that the next Resize starts from there.
    void Rescale(UINT from, UINT to);

private:
    struct Item {
        HWND control;
        UINT flags;
        RECT rect;  // in the dialog's client coordinates
    };

    HWND m_dialog = nullptr;
    RECT m_client = {};
    std::vector<Item> m_items;
};
