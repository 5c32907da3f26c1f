#pragma once
// What the criteria panels ask of the page that holds them. Every call comes
// on the user-interface thread, from inside a panel's message handling.

class ICriteriaPanelHost {
public:
    virtual ~ICriteriaPanelHost() = default;
    // The criteria changed in a way that may change the action button.
    virtual void UpdateActionButtons() = 0;
    // Enter in a panel: the page's current main action.
    virtual void RunDefaultAction() = 0;
    // The small Advanced button: show or hide the Advanced panel of every
    // page (the main window's View > Advanced).
    virtual void SwitchAdvanced() = 0;
    virtual bool IsAdvancedVisible() const = 0;
};
