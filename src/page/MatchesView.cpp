#include "page/MatchesView.h"

#include "controls/ThemedBorder.h"
#include "framework/Application.h"
#include "page/MatchesRtf.h"

#include <cwchar>

namespace {

const DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY;

// The page's dialog font, 8 points.
constexpr int kTextPoints = 8;

void SetDefaultFormat(HWND view)
{
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_FACE | CFM_BOLD;
    format.dwEffects = CFE_BOLD;
    wcsncpy(format.szFaceName, L"MS Shell Dlg", LF_FACESIZE - 1);
    ::SendMessageW(view, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
}

int ScreenDpi()
{
    HDC screen = ::GetDC(nullptr);
    int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

}  // namespace

bool CMatchesView::Create(HWND parent, const RECT& rect)
{
    HWND view = ::CreateWindowExW(0, L"RichEdit20W", L"", kStyle, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                                  GetApp().GetInstance(), nullptr);
    if (!view)
        return false;
    Attach(view, true);
    SetDefaultFormat(view);
    LRESULT mask = SendMessage(EM_GETEVENTMASK);
    SendMessage(EM_SETEVENTMASK, 0, mask | ENM_LINK);
    ApplyThemedBorder(view);
    return true;
}

bool CMatchesView::OnReflectedNotify(NMHDR* header, LRESULT& result)
{
    if (header->code != EN_LINK)
        return false;
    const auto* link = reinterpret_cast<const ENLINK*>(header);
    result = 0;
    if (link->msg == WM_LBUTTONDOWN && m_onShowAll)
        m_onShowAll();
    return true;
}

void CMatchesView::SetWholeText(const std::wstring& text)
{
    SETTEXTEX how = {ST_DEFAULT, 1200};
    SendMessage(EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how), reinterpret_cast<LPARAM>(text.c_str()));
    // The new text keeps no colour, highlight, strike-out or link of the old.
    CHARFORMAT2W plain = {};
    plain.cbSize = sizeof(plain);
    plain.dwMask = CFM_COLOR | CFM_BACKCOLOR | CFM_STRIKEOUT | CFM_LINK;
    plain.dwEffects = CFE_AUTOCOLOR | CFE_AUTOBACKCOLOR;
    SendMessage(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&plain));
}

void CMatchesView::SetTextDpi(UINT dpi)
{
    // The view measures in twips of the screen's DPI: a window at another
    // DPI than the screen's gets the size that draws as many pixels as the
    // dialog font does there.
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_SIZE;
    format.yHeight = ::MulDiv(kTextPoints * 20, static_cast<int>(dpi), ScreenDpi());
    SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    SendMessage(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
}

void CMatchesView::ShowNotice(const std::wstring& text)
{
    SetWholeText(text);
}

void CMatchesView::ShowContent(const MatchesContent& content)
{
    // Only one window at a time can be locked; a lock held elsewhere just
    // means the view repaints as it fills.
    BOOL locked = ::LockWindowUpdate(m_hwnd);
    // The text and its colours in one stream: a call per range would lay
    // out and redraw the text once for each of them.
    if (!StreamInRtf(BuildMatchesRtf(content, MatchesColors{kLineNumberColor, kHighlightColor})))
        SetWholeText(content.text);
    // The stream holds no links: the note line has one at most.
    for (const MatchesSpan& span : content.spans)
        if (span.format == MatchesFormat::Link)
            SetRangeEffects(span.start, span.end, CFE_LINK);
    CHARRANGE top = {0, 0};
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&top));
    if (locked)
        ::LockWindowUpdate(nullptr);
}

int CMatchesView::LeadingNumber(int line) const
{
    // EM_GETLINE reads the buffer size from its first word.
    wchar_t buffer[11] = {};
    buffer[0] = 10;
    LRESULT copied = SendMessage(EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer));
    if (copied <= 0)
        return 0;
    buffer[copied < 10 ? copied : 10] = L'\0';
    return _wtoi(buffer);
}

int CMatchesView::CaretLineNumber(int& sameAbove) const
{
    sameAbove = 0;
    DWORD start = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    int line = static_cast<int>(SendMessage(EM_EXLINEFROMCHAR, 0, static_cast<LPARAM>(start)));
    int number = LeadingNumber(line);
    if (number == 0)
        return 0;
    // Lines of one file line follow each other: the run above ends at the
    // first other number.
    for (int above = line - 1; above >= 0 && LeadingNumber(above) == number; --above)
        ++sameAbove;
    return number;
}
