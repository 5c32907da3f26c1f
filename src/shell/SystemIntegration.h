#pragma once
// The program's place in the user's desktop, kept in the registry of the
// current user: the Run value that starts it at log-on in the notification
// area, and the "Search with Orvanta..." verb on folders in Explorer. Both
// live under HKEY_CURRENT_USER, which an ordinary user may write. The state
// is read once at start-up and then changes only through these operations;
// a failed write keeps what was last known. User-interface thread only.

#include <string>

// Where the entries are, below HKEY_CURRENT_USER.
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kRunValueName[] = L"Orvanta";
constexpr wchar_t kVerbKey[] = L"Software\\Classes\\Folder\\shell\\Search with Orvanta...";
constexpr wchar_t kVerbCommandKey[] = L"Software\\Classes\\Folder\\shell\\Search with Orvanta...\\command";

// "\"<program>\" -autorun"
std::wstring AutostartCommand(const std::wstring& program);
// "\"<program>\" \"%1\""
std::wstring ExplorerVerbCommand(const std::wstring& program);
// The program a command line names: the quoted text, or the text up to the first space.
std::wstring CommandProgram(const std::wstring& command);
// The full path of the running executable; empty when it cannot be read.
std::wstring ProgramPath();

class CSystemIntegration {
public:
    // Reads the Run value and the verb's command key.
    void Read();

    // The Run value's data as last read or written; empty: autostart is off.
    const std::wstring& RunCommand() const { return m_runCommand; }
    bool HasExplorerVerb() const { return m_explorerVerb; }

    // Writes or deletes the Run value; false when the key could not be opened
    // or the value not written (a missing value switched off is no failure).
    bool SetAutostart(bool on);
    // At start-up: an autostart that names another executable (the program
    // was moved) is written again for this one.
    void RenewStaleAutostart();
    // Writes the verb with its command; false when it could not be written.
    bool AddExplorerVerb();
    // Deletes the user's verb key with all below it, and a machine-wide one
    // when the program may (an older version wrote it there).
    void RemoveExplorerVerb();

private:
    std::wstring m_runCommand;
    bool m_explorerVerb = false;
};
