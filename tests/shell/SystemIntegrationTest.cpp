// The Run value and the Explorer folder verb, in the registry of the tests'
// own Wine prefix.
#include "framework/UniqueHandle.h"
#include "shell/SystemIntegration.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <optional>

namespace {

// The result of one query: the text up to its first zero, and the type and byte count as the
// registry reported them, which show how the value was stored.
struct RegistryText {
    std::wstring text;
    DWORD type = 0;
    DWORD bytes = 0;
};

// Gives nullopt both when the key cannot be opened and when the query fails, which includes a
// value too long for the buffer. A null name reads the key's default value.
std::optional<RegistryText> ReadValue(HKEY root, const wchar_t* path, const wchar_t* name)
{
    HKEY raw = nullptr;
    if (::RegOpenKeyExW(root, path, 0, KEY_READ, &raw) != ERROR_SUCCESS)
        return std::nullopt;
    CRegKey key(raw);
    wchar_t buffer[1024] = {};
    RegistryText value;
    // One character of the zeroed buffer is held back, so the text ends in a zero even if the
    // stored data has none. The query then replaces this capacity with the size of the data.
    value.bytes = sizeof(buffer) - sizeof(wchar_t);
    if (::RegQueryValueExW(key.Get(), name, nullptr, &value.type, reinterpret_cast<BYTE*>(buffer), &value.bytes) !=
        ERROR_SUCCESS)
        return std::nullopt;
    value.text = buffer;
    return value;
}

// Makes the key when it is absent; a null name sets its default value. A failed ASSERT_EQ leaves
// this function only, so the calling test is marked as failed but goes on.
void WriteValue(HKEY root, const wchar_t* path, const wchar_t* name, const std::wstring& text)
{
    HKEY raw = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_WRITE, nullptr, &raw, nullptr));
    CRegKey key(raw);
    // The size is in bytes and counts the terminating zero: a text of two characters is stored as
    // 6 bytes.
    ASSERT_EQ(ERROR_SUCCESS, ::RegSetValueExW(key.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                              static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))));
}

// A key that exists but cannot be opened for reading also counts as absent.
bool KeyExists(HKEY root, const wchar_t* path)
{
    HKEY raw = nullptr;
    if (::RegOpenKeyExW(root, path, 0, KEY_READ, &raw) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(raw);
    return true;
}

// Each test starts and ends without the program's entries.
class SystemIntegrationTest : public testing::Test {
protected:
    // Cleaning here as well as in the destructor removes what a run that broke off may have left
    // in the registry.
    SystemIntegrationTest() { Clean(); }
    ~SystemIntegrationTest() override { Clean(); }
    // Takes a single value out of the Run key, which other programs share, but deletes the verb
    // key with all its subkeys, for the user and for the machine. Results are ignored because the
    // entries are often absent.
    static void Clean()
    {
        HKEY raw = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &raw) == ERROR_SUCCESS) {
            ::RegDeleteValueW(raw, kRunValueName);
            ::RegCloseKey(raw);
        }
        ::SHDeleteKeyW(HKEY_CURRENT_USER, kVerbKey);
        ::SHDeleteKeyW(HKEY_LOCAL_MACHINE, kVerbKey);
    }
};

}  // namespace

TEST(SystemIntegrationCommands, QuotedProgramThenItsArguments)
{
    EXPECT_EQ(L"\"C:\\Tools\\o.exe\" -autorun", AutostartCommand(L"C:\\Tools\\o.exe"));
    EXPECT_EQ(L"\"C:\\Tools\\o.exe\" \"%1\"", ExplorerVerbCommand(L"C:\\Tools\\o.exe"));
    // Inside quotes the space of Program Files belongs to the path; in the unquoted command below,
    // the part from the space on is dropped.
    EXPECT_EQ(L"C:\\Program Files\\o.exe", CommandProgram(L"\"C:\\Program Files\\o.exe\" -autorun"));
    EXPECT_EQ(L"C:\\Tools\\o.exe", CommandProgram(L"C:\\Tools\\o.exe -autorun"));
    EXPECT_EQ(L"C:\\Tools\\o.exe", CommandProgram(L"\"C:\\Tools\\o.exe"));   // no closing quote
    EXPECT_EQ(L"", CommandProgram(L""));
    // ProgramPath names the running executable, which here is the test program itself.
    EXPECT_NE(std::wstring::npos, ProgramPath().find(L"shell_tests.exe"));
}

// The command is checked in three places: in the registry, in the object that wrote it, and in a
// second object that knows it only through Read.
TEST_F(SystemIntegrationTest, AutostartOnWritesTheQuotedProgramAndTheSwitch)
{
    CSystemIntegration integration;
    integration.Read();
    EXPECT_TRUE(integration.RunCommand().empty());
    ASSERT_TRUE(integration.SetAutostart(true));
    // Spelled out instead of calling AutostartCommand, so that a change of the format there fails
    // this test.
    const std::wstring expected = L"\"" + ProgramPath() + L"\" -autorun";
    std::optional<RegistryText> value = ReadValue(HKEY_CURRENT_USER, kRunKey, L"Orvanta");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(expected, value->text);
    EXPECT_EQ(DWORD(REG_SZ), value->type);
    EXPECT_EQ((expected.size() + 1) * sizeof(wchar_t), value->bytes);   // with its terminating zero
    EXPECT_EQ(expected, integration.RunCommand());
    CSystemIntegration later;
    later.Read();
    EXPECT_EQ(expected, later.RunCommand());
}

TEST_F(SystemIntegrationTest, AutostartOffDeletesTheValueAlsoWhenThereIsNone)
{
    CSystemIntegration integration;
    EXPECT_TRUE(integration.SetAutostart(false));   // no value: still done
    EXPECT_TRUE(integration.RunCommand().empty());
    ASSERT_TRUE(integration.SetAutostart(true));
    EXPECT_TRUE(integration.SetAutostart(false));
    EXPECT_TRUE(integration.RunCommand().empty());
    EXPECT_FALSE(ReadValue(HKEY_CURRENT_USER, kRunKey, L"Orvanta").has_value());
    // Reading again has to agree with the state SetAutostart left in the object.
    integration.Read();
    EXPECT_TRUE(integration.RunCommand().empty());
}

// A stored command is expected to be replaced when it names another program file; a difference in
// case alone does not count. RenewStaleAutostart works on what Read has loaded, so each round
// plants a value, reads it and then renews it.
TEST_F(SystemIntegrationTest, AStaleAutostartIsWrittenForThisProgram)
{
    struct Case { const char* name; std::wstring stored; std::wstring after; };
    std::wstring current = AutostartCommand(ProgramPath());
    // Only the path can differ after this, since the -autorun switch is lower case already.
    std::wstring otherCase = current;
    ::CharLowerBuffW(otherCase.data(), static_cast<DWORD>(otherCase.size()));
    const Case cases[] = {
        {"moved program", L"\"C:\\Old place\\orvanta.exe\" -autorun", current},
        {"unquoted old program", L"C:\\Old\\orvanta.exe -autorun", current},
        {"this program, other case", otherCase, otherCase},   // the same file: left alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteValue(HKEY_CURRENT_USER, kRunKey, L"Orvanta", c.stored);
        CSystemIntegration integration;
        integration.Read();
        integration.RenewStaleAutostart();
        EXPECT_EQ(c.after, ReadValue(HKEY_CURRENT_USER, kRunKey, L"Orvanta")->text);
        EXPECT_EQ(c.after, integration.RunCommand());
    }
    // The last case leaves its value behind, and the check with autostart off needs a Run key
    // without one.
    Clean();
    CSystemIntegration off;
    off.Read();
    off.RenewStaleAutostart();   // autostart off: nothing is written
    EXPECT_FALSE(ReadValue(HKEY_CURRENT_USER, kRunKey, L"Orvanta").has_value());
}

TEST_F(SystemIntegrationTest, TheFolderVerbGoesUnderTheUsersClasses)
{
    CSystemIntegration integration;
    integration.Read();
    EXPECT_FALSE(integration.HasExplorerVerb());
    ASSERT_TRUE(integration.AddExplorerVerb());
    EXPECT_TRUE(integration.HasExplorerVerb());
    // Explorer puts the folder's path in place of %1; the quotes keep a path with spaces together
    // as one argument.
    const std::wstring expected = L"\"" + ProgramPath() + L"\" \"%1\"";
    // The key is written out in full, which pins the name that the menu shows. The null name asks
    // for the default value, where Explorer looks for the command.
    std::optional<RegistryText> command =
        ReadValue(HKEY_CURRENT_USER, L"Software\\Classes\\Folder\\shell\\Search with Orvanta...\\command", nullptr);
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(expected, command->text);
    EXPECT_EQ(DWORD(REG_SZ), command->type);
    // The verb key itself has no value: Explorer shows its name.
    EXPECT_FALSE(ReadValue(HKEY_CURRENT_USER, kVerbKey, nullptr).has_value());
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kVerbKey));
    CSystemIntegration later;
    later.Read();
    EXPECT_TRUE(later.HasExplorerVerb());

    integration.RemoveExplorerVerb();
    EXPECT_FALSE(integration.HasExplorerVerb());
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kVerbKey));
    // The same object found the verb before, so this Read has to clear its earlier answer.
    later.Read();
    EXPECT_FALSE(later.HasExplorerVerb());
}

// The machine's key is planted by hand because AddExplorerVerb writes for the current user only.
TEST_F(SystemIntegrationTest, RemovingAlsoTakesAMachineWideVerbWhenAllowed)
{
    // This prefix lets the tests write the machine's classes, as an administrator could.
    WriteValue(HKEY_LOCAL_MACHINE, L"Software\\Classes\\Folder\\shell\\Search with Orvanta...\\command", nullptr,
               L"\"C:\\Old\\orvanta.exe\" \"%1\"");
    CSystemIntegration integration;
    integration.Read();
    EXPECT_FALSE(integration.HasExplorerVerb());   // only the user's verb counts
    // HasExplorerVerb is false here although the machine's key exists, so the removal must not
    // depend on that answer.
    integration.RemoveExplorerVerb();
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kVerbKey));
    integration.RemoveExplorerVerb();   // nothing left: still fine
    EXPECT_FALSE(integration.HasExplorerVerb());
}
