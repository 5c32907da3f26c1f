#pragma once
// The two criteria panels in a window that stands in for their page, and a
// host that records what the panels asked of the page.

#include "ModalDriver.h"
#include "page/CriteriaPanels.h"

#include <memory>
#include <string>

class CRecordingPanelHost : public ICriteriaPanelHost {
public:
    int actionUpdates = 0;
    int defaultActions = 0;
    int advancedSwitches = 0;
    bool advancedVisible = false;

    void UpdateActionButtons() override { ++actionUpdates; }
    void RunDefaultAction() override { ++defaultActions; }
    void SwitchAdvanced() override { ++advancedSwitches; }
    bool IsAdvancedVisible() const override { return advancedVisible; }
};

class PanelsTest : public testing::Test {
protected:
    PanelsTest();
    ~PanelsTest() override;

    // Makes both panels, filled from initial when given, and shows them.
    void Open(const SearchCriteria* initial = nullptr);
    CFindGeneralDialog& General() { return m_panels->General(); }
    CFindAdvancedDialog& Advanced() { return m_panels->Advanced(); }
    CCriteriaPanels& Panels() { return *m_panels; }
    HWND Page() const { return m_page; }

    // Sets a box's text as typing does (the box tells its panel).
    void Type(CWindow& panel, int id, const std::wstring& text);
    std::wstring TextOf(CWindow& panel, int id);
    // A mouse click on a flat button, and the panel's handling of it.
    void Click(CFlatButton& button);
    void ClickCheck(int id);
    bool IsOn(int optionId) { return General().Option(optionId).IsChecked(); }
    bool IsEnabledOption(int optionId) { return General().Option(optionId).IsEnabled(); }
    bool IsItemEnabled(CWindow& panel, int id);
    // Delivers what the panels posted to themselves.
    void DeliverPosted();

    // Collects with quiet off and compiles a Find run as the page does,
    // the refusal shown by the panels; a warning either shows is answered
    // and its text kept in warning (empty when none came). The compiled
    // search goes to compiled when given.
    bool CollectShown(SearchCriteria& criteria, std::wstring& warning,
                      std::shared_ptr<const CompiledSearch>* compiled = nullptr);

    CRecordingPanelHost m_host;

private:
    HWND m_page = nullptr;
    std::unique_ptr<CCriteriaPanels> m_panels;
};
