#pragma once
// What the Options tests share: a settings record on a storage folder of the
// test's own, and the clicks and keys a user gives a dialog.

#include "ShellTestFolder.h"
#include "TestTree.h"
#include "storage/Settings.h"

#include <windows.h>

#include <string>

class COptionsTest {
public:
    COptionsTest();
    Settings& GetSettings() { return m_settings; }
    std::wstring SettingsFile() const { return m_settings.storage_folder + L"settings.xml"; }

private:
    CTestTree m_folder;
    Settings m_settings;
};

void Click(HWND dialog, int id);
void SetChecked(HWND dialog, int id, bool checked);
bool IsChecked(HWND dialog, int id);
bool IsEnabled(HWND dialog, int id);
bool IsVisible(HWND window);
std::wstring TextOf(HWND dialog, int id);
// Types the text into the edit as keys do, character by character.
void Type(HWND edit, const std::wstring& text);
// The texts of a list box in its order.
std::vector<std::wstring> ListTexts(HWND list);
// The text of a message box (its static control).
std::wstring MessageBoxText(HWND box);
