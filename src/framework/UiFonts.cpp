/*
 * Creates both fonts for one DPI and hands a font to a window's direct children.
 */
#include "framework/UiFonts.h"

#include <cwchar>

namespace {

HFONT MakeFont(const wchar_t* face, int points, UINT dpi, BYTE charSet)
{
    LOGFONTW font = {};
    font.lfHeight = CUiFonts::HeightForPoints(points, dpi);
    font.lfCharSet = charSet;
    // The zeroed structure keeps its last character as terminator.
    wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return ::CreateFontIndirectW(&font);
}

}  // namespace

CUiFonts::CUiFonts(UINT dpi)
    : m_dpi(dpi), m_dialog(MakeFont(L"MS Shell Dlg", 8, dpi, DEFAULT_CHARSET)),
      m_fixed(MakeFont(L"Courier New", 10, dpi, ANSI_CHARSET))
{
}

LONG CUiFonts::HeightForPoints(int points, UINT dpi)
{
    // Negative asks for character height, not cell height: 8 points at 96 DPI is 10.67, rounded to
    // 11, so -11.
    return -::MulDiv(points, static_cast<int>(dpi), 72);
}

void SetFontOfChildren(HWND window, HFONT font)
{
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}
