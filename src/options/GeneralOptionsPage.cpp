/*
 * Ties three check boxes to two stores: the tab option lives in Settings, autostart and the folder
 * verb in CSystemIntegration. Initialise reads both stores into the boxes and Apply writes them
 * back; both work on the page's controls, so Create must have succeeded first.
 */
#include "options/GeneralOptionsPage.h"

#include "resources/ControlIds.h"
#include "resources/ResourceIds.h"
#include "shell/SystemIntegration.h"
#include "storage/Settings.h"

CGeneralOptionsPage::CGeneralOptionsPage(Settings& settings, CSystemIntegration& integration)
    : COptionsPage(IDD_OPTIONS_GENERAL), m_settings(settings), m_integration(integration)
{
}

void CGeneralOptionsPage::Initialise()
{
    // A Run command that is not empty counts as autostart being on.
    SetChecked(IDC_GENERAL_AUTOSTART, !m_integration.RunCommand().empty());
    SetChecked(IDC_GENERAL_EXPLORER_VERB, m_integration.HasExplorerVerb());
    SetChecked(IDC_GENERAL_DONT_SAVE_TABS, m_settings.dont_save_unnamed_tabs);
}

void CGeneralOptionsPage::Apply()
{
    m_settings.dont_save_unnamed_tabs = IsChecked(IDC_GENERAL_DONT_SAVE_TABS);
    m_integration.SetAutostart(IsChecked(IDC_GENERAL_AUTOSTART));
    if (IsChecked(IDC_GENERAL_EXPLORER_VERB))
        m_integration.AddExplorerVerb();
    else
        m_integration.RemoveExplorerVerb();
}
