/*
 * Wraps a Win32 tab control, turning each call into a tab control message and the control's
 * selection notification into a callback. Create must succeed before the other calls, since they
 * all send to the attached window. The strip stores no tab data of its own: texts, count and
 * selection are read from the control each time.
 */
#include "page/PageTabStrip.h"

#include "framework/Application.h"

#include <commctrl.h>

bool CPageTabStrip::Create(HWND parent, int id, const RECT& rect)
{
    HWND strip = ::CreateWindowExW(0, WC_TABCONTROLW, L"Tab", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                   rect.left, rect.top, rect.right - rect.left,
                                   rect.bottom - rect.top, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   GetApp().GetInstance(), nullptr);
    if (!strip)
        return false;
    Attach(strip, true);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return true;
}

void CPageTabStrip::AppendTab(const std::wstring& text)
{
    std::wstring copy = text;
    TCITEMW item = {};
    item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM;
    // pszText is not const, so the text is passed through a writable copy that lives until the
    // send returns.
    item.pszText = copy.data();
    item.iImage = -1;
    // The current count is the index just past the last tab, so the insert always appends.
    WPARAM count = static_cast<WPARAM>(SendMessage(TCM_GETITEMCOUNT));
    SendMessage(TCM_INSERTITEMW, count, reinterpret_cast<LPARAM>(&item));
}

void CPageTabStrip::SetTabText(int index, const std::wstring& text)
{
    std::wstring copy = text;
    TCITEMW item = {};
    // Only the text is flagged, so the tab's image and parameter stay as they were.
    item.mask = TCIF_TEXT;
    item.pszText = copy.data();
    SendMessage(TCM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

std::wstring CPageTabStrip::GetTabText(int index) const
{
    wchar_t text[100] = {};
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    // The size includes the terminating null, so at most 99 characters come back.
    item.cchTextMax = 100;
    if (!SendMessage(TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)))
        return std::wstring();
    return text;
}

int CPageTabStrip::GetCurSel() const
{
    // The control answers -1 when no tab is selected.
    return static_cast<int>(SendMessage(TCM_GETCURSEL));
}

bool CPageTabStrip::OnReflectedNotify(NMHDR* header, LRESULT& result)
{
    // TCN_SELCHANGE arrives once the selection has moved, so the callback can read the new tab
    // with GetCurSel. Selecting a tab by TCM_SETCURSEL does not send it.
    if (header->code != static_cast<UINT>(TCN_SELCHANGE))
        return false;
    result = 0;
    if (m_onChange)
        m_onChange();
    return true;
}
