#pragma once
// A group box that paints its background around the controls inside it
// instead of over them: the windows of its parent that it overlaps are
// left out of its painting, so they never flicker when it repaints.

#include "framework/Window.h"

#include <vector>

class CGroupBoxControl : public CWindow {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The visible windows inside the group box's parent (children of
    // children too, the group box itself not) that overlap it, in the group
    // box's client coordinates.
    std::vector<RECT> CoveredRects() const;

private:
    LRESULT OnPaint();
};
