/*
 * Reads and writes the registry entries for starting at log-on and for the folder verb in
 * Explorer, and remembers their state in CSystemIntegration. Read has to run before
 * RenewStaleAutostart, which judges the remembered command and not the registry. The setters
 * update the remembered state after a successful write, so a failed one leaves it as it was. The
 * free functions build and take apart the command lines that are stored.
 */
#include "shell/SystemIntegration.h"

#include "framework/UniqueHandle.h"

#include <shlwapi.h>

#include <vector>

namespace {

// The same path below HKEY_LOCAL_MACHINE: the machine-wide classes.
constexpr const wchar_t* kMachineVerbKey = kVerbKey;

// The value's text, cut at its first zero; empty when it cannot be read.
bool ReadText(HKEY key, const wchar_t* name, std::wstring* text)
{
    // The buffer is zeroed and its last character kept out of the size given, so a value stored
    // without a terminating zero still ends. A text that does not fit makes the query fail, and
    // the caller's string is left alone.
    wchar_t buffer[1024] = {};
    DWORD bytes = sizeof(buffer) - sizeof(wchar_t);
    DWORD type = 0;
    if (::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes) != ERROR_SUCCESS)
        return false;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return false;
    *text = buffer;
    return true;
}

bool WriteText(HKEY key, const wchar_t* name, const std::wstring& text)
{
    // With its terminating zero, as a REG_SZ should be stored.
    DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes) ==
           ERROR_SUCCESS;
}

// Gives an invalid key object when the key is missing or refused; callers test IsValid before
// using it.
CRegKey OpenUserKey(const wchar_t* path, REGSAM access)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, access, &key) != ERROR_SUCCESS)
        return CRegKey();
    return CRegKey(key);
}

std::wstring Quoted(const std::wstring& text)
{
    return L"\"" + text + L"\"";
}

}  // namespace

std::wstring AutostartCommand(const std::wstring& program)
{
    return Quoted(program) + L" -autorun";
}

std::wstring ExplorerVerbCommand(const std::wstring& program)
{
    return Quoted(program) + L" \"%1\"";
}

// Takes apart what Quoted built: in "C:\a b\p.exe" with its quotes the closing one is at 13, so 12
// characters are taken from 1. Without a closing quote the rest of the line is taken.
std::wstring CommandProgram(const std::wstring& command)
{
    if (!command.empty() && command[0] == L'"') {
        size_t end = command.find(L'"', 1);
        return command.substr(1, end == std::wstring::npos ? std::wstring::npos : end - 1);
    }
    return command.substr(0, command.find(L' '));
}

std::wstring ProgramPath()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    while (true) {
        DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        // A length equal to the buffer size means that the path was cut, so the buffer is doubled,
        // from 260 to 520 and so on, and the call repeated.
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        buffer.resize(buffer.size() * 2);   // cut short: a longer path than the buffer
    }
}

void CSystemIntegration::Read()
{
    m_runCommand.clear();
    m_explorerVerb = false;
    if (CRegKey run = OpenUserKey(kRunKey, KEY_READ); run.IsValid())
        ReadText(run.Get(), kRunValueName, &m_runCommand);
    // Only whether the command can be read matters; its text is not kept.
    std::wstring verb;
    if (CRegKey command = OpenUserKey(kVerbCommandKey, KEY_READ); command.IsValid())
        m_explorerVerb = ReadText(command.Get(), nullptr, &verb);
}

bool CSystemIntegration::SetAutostart(bool on)
{
    HKEY raw = nullptr;
    // The Run key exists on every system, but not always in a fresh profile.
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY,
                          nullptr, &raw, nullptr) != ERROR_SUCCESS)
        return false;
    CRegKey run(raw);
    if (!on) {
        LONG status = ::RegDeleteValueW(run.Get(), kRunValueName);
        // A value that is already absent counts as switched off.
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
            return false;
        m_runCommand.clear();
        return true;
    }
    std::wstring program = ProgramPath();
    if (program.empty())
        return false;
    std::wstring command = AutostartCommand(program);
    if (!WriteText(run.Get(), kRunValueName, command))
        return false;
    m_runCommand = command;
    return true;
}

void CSystemIntegration::RenewStaleAutostart()
{
    // Empty means that autostart is off, and renewing must not switch it on.
    if (m_runCommand.empty())
        return;
    std::wstring program = ProgramPath();
    // Compared without regard to case, so a path that differs only in case is not written again.
    if (!program.empty() && ::lstrcmpiW(CommandProgram(m_runCommand).c_str(), program.c_str()) != 0)
        SetAutostart(true);
}

bool CSystemIntegration::AddExplorerVerb()
{
    HKEY raw = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, kVerbCommandKey, 0, nullptr, 0, KEY_WRITE, nullptr, &raw, nullptr) !=
        ERROR_SUCCESS)
        return false;
    CRegKey command(raw);
    std::wstring program = ProgramPath();
    // The null name writes the key's default value, which is where Explorer looks for a verb's
    // command.
    if (program.empty() || !WriteText(command.Get(), nullptr, ExplorerVerbCommand(program)))
        return false;
    m_explorerVerb = true;
    return true;
}

void CSystemIntegration::RemoveExplorerVerb()
{
    ::SHDeleteKeyW(HKEY_CURRENT_USER, kVerbKey);
    // Refused for an ordinary user; then the machine-wide verb stays, as it must.
    ::SHDeleteKeyW(HKEY_LOCAL_MACHINE, kMachineVerbKey);
    m_explorerVerb = false;
}
