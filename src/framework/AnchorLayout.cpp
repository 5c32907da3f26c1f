/*
 * Repositions a dialog's controls by the difference between the recorded client rectangle and the
 * current one. Init comes first, since Add looks up controls in the dialog it stores. Resize
 * updates the recorded rectangles as it goes, so each call applies only the change since the last.
 */
#include "framework/AnchorLayout.h"

#include "framework/Dpi.h"

namespace {

// One axis: the low and high edges of a control, the old and new extent of
// the client, and which of the control's edges follow the client's.
void MoveAxis(LONG& low, LONG& high, int oldExtent, int newExtent, bool lowAnchored, bool highAnchored)
{
    int change = newExtent - oldExtent;
    if (lowAnchored && highAnchored) {
        high += change;
    } else if (highAnchored) {
        low += change;
        high += change;
    } else if (!lowAnchored) {
        // Each extent is halved before subtracting so that single-pixel steps are not lost: 101 to
        // 102 shifts by 51 - 50 = 1, while halving the change of 1 would give 0 every time.
        int shift = newExtent / 2 - oldExtent / 2;
        low += shift;
        high += shift;
    }
}

}  // namespace

void CAnchorLayout::Init(HWND dialog)
{
    m_dialog = dialog;
    ::GetClientRect(dialog, &m_client);
    m_items.clear();
}

void CAnchorLayout::Add(int id, UINT flags)
{
    HWND control = ::GetDlgItem(m_dialog, id);
    if (!control)
        return;
    RECT rc = {};
    ::GetWindowRect(control, &rc);
    ::MapWindowPoints(nullptr, m_dialog, reinterpret_cast<POINT*>(&rc), 2);
    m_items.push_back(Item{control, flags, rc});
}

void CAnchorLayout::Resize()
{
    RECT client = {};
    ::GetClientRect(m_dialog, &client);
    for (Item& item : m_items) {
        RECT& rc = item.rect;
        MoveAxis(rc.left, rc.right, m_client.right, client.right, item.flags & Anchor::kLeft,
                 item.flags & Anchor::kRight);
        MoveAxis(rc.top, rc.bottom, m_client.bottom, client.bottom, item.flags & Anchor::kTop,
                 item.flags & Anchor::kBottom);
        // Sticking follows the anchored move and sets one edge only; the opposite edge stays where
        // MoveAxis put it, so the control's size can change.
        if (item.flags & Anchor::kStickTop)
            rc.top = client.top;
        if (item.flags & Anchor::kStickLeft)
            rc.left = client.left;
        if (item.flags & Anchor::kStickRight)
            rc.right = client.right;
        if (item.flags & Anchor::kStickBottom)
            rc.bottom = client.bottom;
        ::MoveWindow(item.control, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
    }
    m_client = client;
}

void CAnchorLayout::Rescale(UINT from, UINT to)
{
    // No window is moved here: only the records change, to match controls that were scaled
    // elsewhere.
    for (Item& item : m_items)
        item.rect = RescaleRect(item.rect, from, to);
    m_client = RescaleRect(m_client, from, to);
}
