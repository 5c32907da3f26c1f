#pragma once
// The matches view of a page's lower pane: a read-only rich edit that shows
// one line per match ("number<TAB>context"), the numbers in blue, the
// matches on yellow, after a replace run the old text struck out with the
// replacement after it, and the notes above the lines (the link that shows
// every match). A double click posts UM_JUMP_TO_MATCH to the page (see
// CRichEditControl); a click on the link calls the show-all callback.

#include "controls/RichEditControl.h"
#include "page/MatchesText.h"

#include <functional>
#include <string>

class CMatchesView : public CRichEditControl {
public:
    static constexpr COLORREF kLineNumberColor = RGB(0, 0, 255);
    static constexpr COLORREF kHighlightColor = RGB(255, 255, 0);

    // A visible child of parent at rect, with its default format, link
    // events and the themed border. "RICHED20.DLL" must be loaded.
    bool Create(HWND parent, const RECT& rect);
    bool OnReflectedNotify(NMHDR* header, LRESULT& result) override;

    // A plain text in place of any list ("Preparing...", or nothing).
    void ShowNotice(const std::wstring& text);
    // The view's text, what it shows and what comes, in the page's font
    // size at dpi, bold as always.
    void SetTextDpi(UINT dpi);
    // The content replaces what the view shows, without flicker.
    void ShowContent(const MatchesContent& content);
    // The decimal number that the caret's line starts with (0: none, as on
    // a note line), and how many lines right above it start with the same
    // number: the matches before it on the same file line.
    int CaretLineNumber(int& sameAbove) const;

    // Called on a left button press on the link.
    void SetOnShowAll(std::function<void()> onShowAll) { m_onShowAll = std::move(onShowAll); }

private:
    void SetWholeText(const std::wstring& text);
    int LeadingNumber(int line) const;

    std::function<void()> m_onShowAll;
};
