// CFindPage at the DPI of its window: fonts, pictures and the smallest size
// at which nothing is cut.
#include "page/FindPage.h"

#include "framework/Dpi.h"

namespace {

// Below the criteria row: the results tab strip with a few rows and the
// lower pane's tabs, at 96 DPI.
constexpr int kMinimumResultsHeight = 160;

}  // namespace

int CFindPage::Scaled(int length) const
{
    return ScaleForDpi(length, Dpi());
}

void CFindPage::SetDpi(UINT dpi)
{
    if (m_fonts && m_fonts->Dpi() == dpi)
        return;
    // The new fonts are in place before the old ones go.
    auto fonts = std::make_unique<CUiFonts>(dpi);
    m_panels.General().SetDpi(dpi, fonts->Dialog());
    m_panels.Advanced().SetDpi(dpi, fonts->Dialog());
    m_actionPanel.SetDpi(dpi, fonts->Dialog());
    std::swap(m_fonts, fonts);
    ApplyFonts();
    for (FindResultKind kind : {FindResultKind::Found, FindResultKind::Skipped, FindResultKind::Error})
        GetList(kind).SetDpi(dpi);
    Layout();
}

void CFindPage::ApplyFonts()
{
    HFONT dialog = m_fonts->Dialog();
    for (HWND child : {m_resultsTabs.GetHwnd(), m_lowerTabs.GetHwnd(), m_foundList.GetHwnd(),
                       m_skippedList.GetHwnd(), m_errorList.GetHwnd()})
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(dialog), TRUE);
    m_matchesView.SetTextDpi(m_fonts->Dpi());
    m_fileView.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_fonts->Fixed()), TRUE);
}

SIZE CFindPage::MinimumSize() const
{
    // What the action panel leaves must hold the General panel and, when
    // it is shown, the Advanced one (see LayoutCriteriaRow).
    const CFindGeneralDialog& general = m_panels.General();
    int panels = general.Left() + general.MinimumWidth();
    if (m_host.IsAdvancedVisible())
        panels += m_panels.Advanced().MinimumWidth() + 1;
    int width = panels + m_actionPanel.Width();
    int height = general.Top() + general.Height() + 1 + Scaled(kMinimumResultsHeight);
    return SIZE{width, height};
}
