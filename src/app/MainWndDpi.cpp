// CMainWnd at the DPI of its monitor: fonts, tab pictures, the pages and
// the smallest size.
#include "app/MainWnd.h"

#include "framework/Application.h"
#include "framework/Dpi.h"
#include "page/FindPage.h"
#include "resources/ResourceIds.h"

#include <commctrl.h>

#include <algorithm>

void CMainWnd::SetTabImages()
{
    const int size = ScaleForDpi(16, m_dpi);
    CImageListHandle images(ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 2, 0));
    for (int iconId : {IDI_TAB_FOUND, IDI_TAB_RUNNING}) {
        // The picture of this size: the icon resources hold one per common DPI.
        HICON icon = static_cast<HICON>(::LoadImageW(GetApp().GetInstance(), MAKEINTRESOURCEW(iconId),
                                                     IMAGE_ICON, size, size, LR_SHARED));
        ImageList_AddIcon(images.Get(), icon);
    }
    m_tabs.SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images.Get()));
    m_imageList = std::move(images);
}

void CMainWnd::OnDpiChanged(UINT dpi, const RECT& suggested)
{
    if (dpi != m_dpi) {
        m_dpi = dpi;
        // The new fonts are in place before the old ones go.
        auto fonts = std::make_unique<CUiFonts>(dpi);
        for (HWND bar : {m_tabs.GetHwnd(), m_statusBar.GetHwnd(), m_undoButton.GetHwnd()})
            ::SendMessageW(bar, WM_SETFONT, reinterpret_cast<WPARAM>(fonts->Dialog()), TRUE);
        std::swap(m_fonts, fonts);
        SetTabImages();
        for (const auto& entry : m_pages)
            entry.second->SetDpi(dpi);
    }
    // The suggested place keeps the window's size in proportion on its new
    // monitor; it lays the window out again.
    ::SetWindowPos(m_hwnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    KeepMinimumSize();
    Layout();
}

POINT CMainWnd::MinimumTrackSize() const
{
    POINT least = {ScaleForDpi(kMinTrackWidth, m_dpi), ScaleForDpi(kMinTrackHeight, m_dpi)};
    CFindPage* page = SelectedPage();
    if (!page || !page->GetHwnd())
        return least;
    // Around the page: the frame, the menu, the tab strip and the status
    // bar, as they are now.
    RECT rect = PageRect();
    SIZE pageLeast = page->MinimumSize();
    LONG around = Width() - (rect.right - rect.left);
    LONG aboveBelow = Height() - (rect.bottom - rect.top);
    least.x = std::max(least.x, pageLeast.cx + around);
    least.y = std::max(least.y, pageLeast.cy + aboveBelow);
    return least;
}

void CMainWnd::KeepMinimumSize()
{
    if (!m_hwnd || ::IsIconic(m_hwnd) || ::IsZoomed(m_hwnd))
        return;
    POINT least = MinimumTrackSize();
    if (Width() >= least.x && Height() >= least.y)
        return;
    ::SetWindowPos(m_hwnd, nullptr, 0, 0, std::max<LONG>(Width(), least.x), std::max<LONG>(Height(), least.y),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
