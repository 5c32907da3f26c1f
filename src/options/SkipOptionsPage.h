#pragma once
// The Skip-files page (dialog 214): whether extensions in the skip list keep
// their files' contents unread, the list itself, and whether a NUL character
// does. Add and Delete change the page's working copy, which OK applies;
// Reset puts the default list into the settings at once, and that stays
// whatever button closes the dialog.

#include "options/OptionsPage.h"
#include "storage/Settings.h"

#include <string>
#include <vector>

class CSkipOptionsPage : public COptionsPage {
public:
    explicit CSkipOptionsPage(Settings& settings);
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Asks for an extension and adds it.
    void OnAdd();
    // Made into an entry that can match (ExtensionEntry.h) and added unless
    // the list holds it already; a warning says why it was not.
    void AddExtension(const std::wstring& text);
    void DeleteSelected();
    // Asks first; Yes resets the settings' list and shows it.
    void OnReset();
    // The three fields into the settings, then the settings file written.
    void Apply();

    const SkipExtensionList& WorkingList() const { return m_working; }

private:
    void OnInitDialog();
    void LoadList();
    void UpdateButtons();
    int Selection() const;
    std::wstring ItemText(int index) const;

    Settings& m_settings;
    SkipExtensionList m_working;   // in the order of addition; the list box sorts
    CWindow m_list;
};
