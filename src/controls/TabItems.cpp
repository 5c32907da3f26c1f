// The item accessors of CTabControl.
#include "controls/TabControl.h"

#include <commctrl.h>

int CTabControl::GetItemCount() const
{
    return static_cast<int>(SendMessage(TCM_GETITEMCOUNT));
}

// TCM_GETCURSEL answers -1 when no tab is selected, and that passes through unchanged.
int CTabControl::GetCurSel() const
{
    return static_cast<int>(SendMessage(TCM_GETCURSEL));
}

void CTabControl::SetCurSel(int index)
{
    SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int CTabControl::HitTest(POINT point) const
{
    TCHITTESTINFO info = {};
    info.pt = point;
    int hit = static_cast<int>(SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    // The flags the control wrote into info decide, not hit alone; a point on no tab gives -1.
    return info.flags == TCHT_NOWHERE ? -1 : hit;
}

std::wstring CTabControl::GetItemText(int index) const
{
    wchar_t text[kMaxTabText + 1] = {};
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    // The size counts the terminating null: 99 characters plus one make 100.
    item.cchTextMax = kMaxTabText + 1;
    if (!SendMessage(TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)))
        return std::wstring();
    // The control may point pszText at text of its own instead of filling the buffer, so the
    // result is read through item.pszText, not text.
    return item.pszText ? std::wstring(item.pszText) : std::wstring();
}

// Cuts to the length GetItemText can read back, so 120 characters are stored as 99; InsertItem
// doesn't cut.
void CTabControl::SetItemText(int index, const std::wstring& text)
{
    std::wstring cut = text.substr(0, kMaxTabText);
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = cut.data();
    SendMessage(TCM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

LPARAM CTabControl::GetItemData(int index) const
{
    TCITEMW item = {};
    item.mask = TCIF_PARAM;
    // A failed query gives 0, which a caller can't tell from a stored 0.
    if (!SendMessage(TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)))
        return 0;
    return item.lParam;
}

void CTabControl::SetItemImage(int index, int image)
{
    TCITEMW item = {};
    item.mask = TCIF_IMAGE;
    item.iImage = image;
    SendMessage(TCM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

int CTabControl::GetItemImage(int index) const
{
    TCITEMW item = {};
    item.mask = TCIF_IMAGE;
    // Stays -1 when the query fails, because its result isn't checked.
    item.iImage = -1;
    SendMessage(TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return item.iImage;
}

// Asks the control tab by tab from the left, so with duplicate data the lowest index wins.
int CTabControl::FindItemData(LPARAM data) const
{
    int count = GetItemCount();
    for (int i = 0; i < count; ++i) {
        if (GetItemData(i) == data)
            return i;
    }
    return -1;
}

int CTabControl::InsertItem(int index, const std::wstring& text, int image, LPARAM data)
{
    // pszText isn't const, so the item gets a writable copy that lives until the message returns.
    std::wstring whole = text;
    TCITEMW item = {};
    item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM;
    item.pszText = whole.data();
    item.iImage = image;
    item.lParam = data;
    return static_cast<int>(
        SendMessage(TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}
