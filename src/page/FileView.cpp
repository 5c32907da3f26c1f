/*
 * Shows text in a read-only multi-line edit box and selects ranges of it. The box holds the
 * converted text of m_text, and positions are translated through that same object, so the two have
 * to change together. Create comes first, since the other methods send their messages to the
 * window it makes.
 */
#include "page/FileView.h"

#include "framework/Application.h"

#include <cwchar>

namespace {

const DWORD kStyle = WS_CHILD | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY;
const COLORREF kWhite = RGB(255, 255, 255);

HFONT CreateViewFont(HWND parent)
{
    HDC dc = ::GetDC(parent);
    int dpi = dc ? ::GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc)
        ::ReleaseDC(parent, dc);
    LOGFONTW font = {};
    // Ten points in pixels: 13 at 96 DPI. The negative sign asks for that character height rather
    // than the cell height.
    font.lfHeight = -::MulDiv(10, dpi, 72);
    // The structure is zeroed and the copy stops one short, so the name stays terminated.
    wcsncpy(font.lfFaceName, L"Courier New", LF_FACESIZE - 1);
    return ::CreateFontIndirectW(&font);
}

}  // namespace

bool CFileView::Create(HWND parent, const RECT& rect)
{
    HWND view = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", L"", kStyle, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                                  GetApp().GetInstance(), nullptr);
    if (!view)
        return false;
    Attach(view, true);
    m_font.Reset(CreateViewFont(parent));
    m_background.Reset(::CreateSolidBrush(kWhite));
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.Get()), FALSE);
    // A file of several megabytes is more than the box's default limit.
    SendMessage(EM_SETLIMITTEXT, 0, 0);
    return true;
}

bool CFileView::OnReflectedCtlColor(UINT message, HDC dc, LRESULT& result)
{
    // A read-only edit box asks for the colours of a static control.
    if (message != WM_CTLCOLORSTATIC || !m_background.IsValid())
        return false;
    ::SetBkColor(dc, kWhite);
    // The box paints with this brush after the call returns, so the member keeps owning it.
    result = reinterpret_cast<LRESULT>(m_background.Get());
    return true;
}

bool CFileView::ShowText(const std::wstring& text)
{
    return ::SetWindowTextW(m_hwnd, text.c_str()) != FALSE;
}

bool CFileView::LoadFile(const std::wstring& path, const SearchCriteria& criteria)
{
    CFileViewText text;
    // Loaded into a local first, so that a failure leaves m_text matching what the box still
    // shows.
    if (!text.Load(path, criteria) || !ShowText(text.Text()))
        return false;
    m_text = std::move(text);
    return true;
}

void CFileView::ShowMessage(const std::wstring& text)
{
    m_text.Assign(text);
    ShowText(m_text.Text());
}

void CFileView::SelectFileRange(int64_t position, int length)
{
    // Both ends are translated, so carriage returns inserted inside the range are covered. With a
    // bare line feed at 5, position 3 and length 4 select 3 to 8.
    int start = m_text.ViewPosition(position);
    int end = m_text.ViewPosition(position + length);
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
    SendMessage(EM_SCROLLCARET);
}
