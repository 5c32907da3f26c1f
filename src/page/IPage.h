#pragma once
// What the main window asks of any page it shows in its tab strip. Exactly
// one page, the selected one, is shown at a time.

#include "framework/Window.h"

class IPage : public CWindow {
public:
    // Show the page as the current one, or hide it.
    virtual void Show(bool show) = 0;
    // The main window's Advanced flag changed; the page shows or hides its
    // Advanced criteria accordingly.
    virtual void SetAdvancedVisible(bool) {}
    // The Enter key in a criteria panel: the page's current main action.
    virtual void RunDefaultAction() = 0;
};
