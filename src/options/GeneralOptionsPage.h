#pragma once
// The General page (dialog 212): start with Windows, keep tabs with default
// names out of the stored pages, and the Explorer folder verb.

#include "options/OptionsPage.h"

class Settings;
class CSystemIntegration;

class CGeneralOptionsPage : public COptionsPage {
public:
    CGeneralOptionsPage(Settings& settings, CSystemIntegration& integration);

    // The boxes from the settings and the integration state as last known.
    void Initialise();
    // The setting, then the Run value and the verb written or removed as the
    // boxes say, on every OK (so that they name this executable).
    void Apply();

private:
    Settings& m_settings;
    CSystemIntegration& m_integration;
};
