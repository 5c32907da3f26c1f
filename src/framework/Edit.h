#pragma once
// A wrapper of an edit control; the dialogs use it for one operation at a time.

#include "framework/Window.h"

class CEdit : public CWindow {
public:
    void SetLimitText(int limit) { SendMessage(EM_SETLIMITTEXT, static_cast<WPARAM>(limit), 0); }
    void SelectAll() { SendMessage(EM_SETSEL, 0, -1); }
};
