/*
 * Measures text in pixels by selecting the control's font into a screen device context for the
 * length of one call. WidestTextWidth repeats TextWidth, and UsableTextWidth scales
 * AverageCharWidth.
 */
#include "framework/TextMeasure.h"

#include "framework/SelectObject.h"

namespace {

// A screen device context with the control's font selected.
class CFontDc {
public:
    explicit CFontDc(HWND control) : m_dc(::GetDC(nullptr))
    {
        HFONT font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
        // The replaced object is kept because the destructor must select it back before the device
        // context is released.
        m_old = ::SelectObject(m_dc, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
    }
    ~CFontDc()
    {
        ::SelectObject(m_dc, m_old);
        ::ReleaseDC(nullptr, m_dc);
    }
    CFontDc(const CFontDc&) = delete;
    CFontDc& operator=(const CFontDc&) = delete;
    HDC Get() const { return m_dc; }

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

}  // namespace

int TextWidth(HWND control, const std::wstring& text)
{
    CFontDc dc(control);
    SIZE extent = {};
    ::GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
    return extent.cx;
}

int WidestTextWidth(HWND control, const std::vector<std::wstring>& texts)
{
    // Starting at 0 makes an empty list give 0.
    int widest = 0;
    for (const std::wstring& text : texts) {
        int width = TextWidth(control, text);
        widest = width > widest ? width : widest;
    }
    return widest;
}

int AverageCharWidth(HWND control)
{
    CFontDc dc(control);
    TEXTMETRICW metrics = {};
    ::GetTextMetricsW(dc.Get(), &metrics);
    return metrics.tmAveCharWidth;
}

int UsableTextWidth(HWND edit)
{
    const int kCharacters = 10;
    DWORD margins = static_cast<DWORD>(::SendMessageW(edit, EM_GETMARGINS, 0, 0));
    // The margins come packed, left in the low word and right in the high: an average of 6 with
    // margins of 3 gives 60 + 3 + 3 + 2 = 68.
    return kCharacters * AverageCharWidth(edit) + LOWORD(margins) + HIWORD(margins) + 2;
}

std::wstring WidestShortDate()
{
    // December the 28th: two digits in every field, wide ones.
    SYSTEMTIME day = {};
    day.wYear = 2028;
    day.wMonth = 12;
    day.wDay = 28;
    wchar_t text[80] = {};
    // If formatting fails, a fixed text of ten characters keeps the measured width usable.
    if (!::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &day, nullptr, text, 80))
        return L"28/12/2028";
    return text;
}
