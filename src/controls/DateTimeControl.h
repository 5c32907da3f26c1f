#pragma once
// A date-time picker that paints its own background, in the window colour
// while enabled and in the button face colour while disabled, so that a
// disabled picker matches the panel around it.

#include "framework/Window.h"

#include <windows.h>

class CDateTimeControl : public CWindow {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // False when the picker holds no valid date.
    bool GetDate(SYSTEMTIME& date) const;
    void SetDate(const SYSTEMTIME& date);

private:
    LRESULT OnPaint();
};
