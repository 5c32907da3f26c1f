/*
 * Paints the top of a dialog in layers: the band, the icon, then the two texts on a transparent
 * background. The order matters, as each layer covers the one before. A band or icon that cannot
 * be loaded is skipped and the rest is still drawn.
 */
#include "framework/DialogBanner.h"

#include "framework/Application.h"
#include "framework/SelectObject.h"
#include "framework/UniqueHandle.h"
#include "resources/ResourceIds.h"

namespace {

void DrawBannerBand(HWND hwnd, HDC hdc)
{
    // A shared image belongs to the system: repeated paints reuse it, and it must not be deleted
    // here.
    HANDLE bitmap = ::LoadImageW(GetApp().GetInstance(), MAKEINTRESOURCEW(IDB_BANNER),
                                 IMAGE_BITMAP, 0, 0, LR_SHARED);
    if (!bitmap)
        return;
    RECT client = {};
    ::GetClientRect(hwnd, &client);
    // A width of 1 draws only the bitmap's first column, so a client 400 pixels wide takes 400
    // draws.
    for (int x = 0; x < client.right; ++x) {
        ::DrawStateW(hdc, nullptr, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, x, 0, 1,
                     kBannerHeight, DST_BITMAP);
    }
}

void DrawBannerIcon(HDC hdc, int iconId)
{
    HANDLE icon = ::LoadImageW(GetApp().GetInstance(), MAKEINTRESOURCEW(iconId), IMAGE_ICON,
                               0, 0, LR_SHARED | LR_DEFAULTSIZE);
    if (icon)
        ::DrawStateW(hdc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 10, 10, 0, 0,
                     DST_ICON);
}

void DrawText(HDC hdc, int x, int y, const std::wstring& text)
{
    ::TextOutW(hdc, x, y, text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

void DrawDialogBanner(HWND hwnd, HDC hdc, const std::wstring& title,
                      const std::wstring& subtitle, int iconId)
{
    DrawBannerBand(hwnd, hdc);
    DrawBannerIcon(hdc, iconId);

    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(hwnd, WM_GETFONT, 0, 0));
    // A null answer means the dialog uses the system font. Either way the font is borrowed and
    // must not be deleted here.
    if (!font)
        font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTW logFont = {};
    ::GetObjectW(font, sizeof(logFont), &logFont);
    // The height may be negative, which means character height; scaling keeps the sign, and the
    // cast drops the fraction: -12 becomes -15.
    logFont.lfHeight = static_cast<LONG>(logFont.lfHeight * 1.3);
    logFont.lfWeight = FW_BOLD;
    CFontHandle bold(::CreateFontIndirectW(&logFont));
    if (!bold.IsValid())
        return;

    int oldMode = ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, RGB(255, 255, 255));
    {
        CSelectObject selectBold(hdc, bold.Get());
        DrawText(hdc, 50, 8, title);
    }
    {
        CSelectObject selectPlain(hdc, font);
        TEXTMETRICW metrics = {};
        ::GetTextMetricsW(hdc, &metrics);
        // The subtitle's offset follows the plain font: with a height of 16 it starts at 8 + 24 =
        // 32.
        DrawText(hdc, 52, 8 + static_cast<int>(1.5 * metrics.tmHeight), subtitle);
    }
    ::SetBkMode(hdc, oldMode);
}
