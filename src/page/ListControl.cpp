/*
 * Wraps a report list view and steps in at its window procedure. WindowProc first turns down
 * header changes that would make a column too narrow, then on old systems takes over erasing and
 * painting, and passes the rest to the base class. Once a column message has been carried out it
 * adjusts the header's visibility, which OnAttached also does at the start. The methods for
 * columns and items hold no state: they send messages and report what the control answers.
 */
#include "page/ListControl.h"

#include "framework/Application.h"

namespace {

// Below Windows XP the list view has no double buffering.
bool IsOldSystem()
{
    return GetApp().GetOsGeneration() < 2;
}

}  // namespace

void CListControl::OnAttached()
{
    if (!IsOldSystem())
        SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_DOUBLEBUFFER, LVS_EX_DOUBLEBUFFER);
    ShowHeaderWithColumns();
}

LRESULT CListControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The header is a child of the list, so its notifications arrive here. TRUE as the answer to
    // an item-changing notification stops the change.
    if (message == WM_NOTIFY && lParam &&
        RefusesHeaderChange(*reinterpret_cast<NMHDR*>(lParam), lParam))
        return TRUE;
    if (IsOldSystem()) {
        // 1 claims the background is erased; OnPaintOldSystem fills it instead.
        if (message == WM_ERASEBKGND)
            return 1;
        if (message == WM_PAINT)
            return OnPaintOldSystem(wParam, lParam);
    }
    // The control must act first: ShowHeaderWithColumns counts the columns left after the
    // insertion or deletion.
    const LRESULT result = CWindow::WindowProc(message, wParam, lParam);
    if (message == LVM_INSERTCOLUMNW || message == LVM_INSERTCOLUMNA || message == LVM_DELETECOLUMN)
        ShowHeaderWithColumns();
    return result;
}

// A themed header with no items paints nothing, not even its background,
// and answers WM_ERASEBKGND as done (Wine): a list with no columns yet
// showed a black band in their place. Such a list shows no header at all.
void CListControl::ShowHeaderWithColumns()
{
    const LONG_PTR style = ::GetWindowLongPtrW(m_hwnd, GWL_STYLE);
    const LONG_PTR wanted = GetColumnCount() == 0 ? style | LVS_NOCOLUMNHEADER : style & ~LVS_NOCOLUMNHEADER;
    if (wanted != style)
        ::SetWindowLongPtrW(m_hwnd, GWL_STYLE, wanted);
}

bool CListControl::RefusesHeaderChange(const NMHDR& header, LPARAM lParam) const
{
    if (header.hwndFrom != GetHeader() || (header.code != HDN_ITEMCHANGINGW && header.code != HDN_ITEMCHANGINGA))
        return false;
    // HDITEMA and HDITEMW agree up to the width.
    const NMHEADERW& change = *reinterpret_cast<const NMHEADERW*>(lParam);
    // Only changes that carry a width are judged: 19 is refused, 20 passes, and a change of text
    // or order goes through.
    return change.pitem && (change.pitem->mask & HDI_WIDTH) && change.pitem->cxy < kMinColumnWidth;
}

LRESULT CListControl::OnPaintOldSystem(WPARAM wParam, LPARAM lParam)
{
    RECT update = {};
    // The update rectangle has to be read before the base class paints, because that painting
    // validates the window and leaves the rectangle empty.
    if (::GetUpdateRect(m_hwnd, &update, FALSE)) {
        HDC dc = ::GetDC(m_hwnd);
        PaintOutsideRows(dc, update);
        ::ReleaseDC(m_hwnd, dc);
    }
    return CWindow::WindowProc(WM_PAINT, wParam, lParam);
}

// Fills just the part of update that no row covers. The rows themselves are left to the list view,
// so no pixel of theirs turns white first.
void CListControl::PaintOutsideRows(HDC dc, const RECT& update) const
{
    HBRUSH white = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    const int count = GetItemCount();
    if (count == 0) {
        ::FillRect(dc, &update, white);
        return;
    }
    // LVM_GETITEMRECT reads the wanted kind of rectangle from the left member, then overwrites the
    // whole structure.
    RECT first = {LVIR_BOUNDS};
    RECT last = {LVIR_BOUNDS};
    const int top = static_cast<int>(SendMessage(LVM_GETTOPINDEX));
    SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(top), reinterpret_cast<LPARAM>(&first));
    SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(count - 1), reinterpret_cast<LPARAM>(&last));
    const RECT outside[] = {
        {update.left, update.top, update.right, first.top},           // above the rows
        {update.left, last.bottom, update.right, update.bottom},      // below them
        {update.left, first.top, first.left, last.bottom},            // left of them
        {last.right, first.top, update.right, last.bottom},           // right of them
    };
    // Parts may be empty or inverted: with the last row ending at 800 and update at 300, nothing
    // lies below. IntersectRect returns zero for these, and they are skipped.
    for (const RECT& part : outside) {
        RECT clipped = {};
        if (::IntersectRect(&clipped, &part, &update))
            ::FillRect(dc, &clipped, white);
    }
}

// The mask tells the control which members to read, so a width or text left out isn't taken as
// zero or blank. Returns the new column's index, or -1 on failure.
int CListControl::InsertColumn(int index, const std::wstring& text, int width, int format)
{
    LVCOLUMNW column = {};
    column.mask = LVCF_FMT | LVCF_SUBITEM;
    column.fmt = format;
    column.iSubItem = index;
    if (width != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = width;
    }
    if (!text.empty()) {
        column.mask |= LVCF_TEXT;
        column.pszText = const_cast<wchar_t*>(text.c_str());
    }
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(index),
                                        reinterpret_cast<LPARAM>(&column)));
}

void CListControl::DeleteColumn(int index)
{
    SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(index));
}

HWND CListControl::GetHeader() const
{
    return reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
}

int CListControl::GetColumnCount() const
{
    HWND header = GetHeader();
    return header ? static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

int CListControl::GetItemCount() const
{
    return static_cast<int>(SendMessage(LVM_GETITEMCOUNT));
}
