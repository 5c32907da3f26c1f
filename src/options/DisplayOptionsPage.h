#pragma once
// The Display page (dialog 215): how many matches the preview shows, the
// largest file it previews, and the history reset, which is done at once
// and stays done whatever button closes the dialog.

#include "options/OptionsPage.h"

class Settings;

class CDisplayOptionsPage : public COptionsPage {
public:
    explicit CDisplayOptionsPage(Settings& settings);
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void Initialise();
    // A field that is empty, or holds a number the setting cannot hold,
    // keeps the old value; 0 is taken.
    void Apply();

private:
    void AskResetHistory();
    void ApplyNumber(int id, int& value) const;

    Settings& m_settings;
};
