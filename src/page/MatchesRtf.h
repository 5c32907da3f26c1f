#pragma once
// The matches view's content as one rich-text stream, so that the view takes
// its text and every colour in one message: each range formatted by a call of
// its own makes the rich edit lay out and redraw its text once per range.
//
// Only the look of the text is written (colours, highlight, strike-out), not
// its font: the view's default font (its face, size for the window's DPI and
// weight) stays. Links are not part of the stream; the view marks them after.

#include "page/MatchesText.h"

#include <windows.h>

#include <string>

struct MatchesColors {
    COLORREF line_number = 0;
    COLORREF highlight = 0;
};

// Seven-bit rich text: every character beyond ASCII as \uN, each "\r" a
// paragraph, each tab \tab; the view ends with the text's last line break.
std::string BuildMatchesRtf(const MatchesContent& content, const MatchesColors& colors);
