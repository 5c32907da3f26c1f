// Which forms of a result's path the shell is given, and which paths it is never given.
#include "ShellTestFolder.h"
#include "TestTree.h"
#include "framework/UniqueHandle.h"
#include "shell/ShellPath.h"
#include "shell/ShellPlatform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Volume and index of the file a path names; equal values: the same file.
std::pair<DWORD, ULONGLONG> Identity(const std::wstring& path)
{
    // No access rights are needed to read a file's identity, hence the 0.
    // FILE_FLAG_BACKUP_SEMANTICS lets the call open folders too, and the long form reaches paths
    // beyond MAX_PATH.
    CFileHandle file(::CreateFileW(ShellLongPathForm(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info = {};
    // A path that can't be opened gives {0, 0}, so callers compare only files they have made.
    if (!file.IsValid() || !::GetFileInformationByHandle(file.Get(), &info))
        return {0, 0};
    // Widened before the shift, as a 32-bit value can't be shifted by 32. High 1 and low 2 give
    // 0x100000002.
    return {info.dwVolumeSerialNumber, (ULONGLONG(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

std::wstring NameOf(const std::wstring& path)
{
    return path.substr(path.find_last_of(L'\\') + 1);
}

// Warnings are recorded instead of shown.
struct WarnRecorder {
    std::vector<std::wstring> texts;
    ShellPlatform Platform()
    {
        ShellPlatform platform = PlatformShellCalls();
        // The lambda keeps a pointer to this recorder, which therefore has to stay in place for as
        // long as the platform is in use.
        platform.warn = [this](HWND, const std::wstring& text) { texts.push_back(text); };
        return platform;
    }
};

}  // namespace

// Only the part before the first dot is compared with the device names, in either case, and it
// must match as a whole: prn.tar.gz counts, auxiliary.c doesn't. Port numbers run from 1 to 9, so
// com0 and com10 are ordinary. A dot or space at the end counts for any name.
TEST(ShellPath, NamesThePlatformRewrites)
{
    struct Case { const wchar_t* name; bool rewritten; };
    const Case cases[] = {
        {L"aux.c", true},  {L"AUX", true},       {L"con.h", true},        {L"nul.txt", true},
        {L"com1.log", true}, {L"LPT9", true},    {L"aux .c", true},       // spaces before the dot are dropped
        {L"conin$", true}, {L"prn.tar.gz", true}, {L"com0", false},       {L"com10.c", false},
        {L"auxiliary.c", false}, {L"xaux.c", false}, {L"a.txt.", true},   // the dot would be stripped
        {L"name ", true},  {L"normal.txt", false}, {L".gitignore", false}, {L"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "name: \"" << std::string(c.name, c.name + wcslen(c.name)) << "\"");
        EXPECT_EQ(c.rewritten, IsRewrittenName(c.name));
    }
}

// Both directions leave a path alone that already has the wanted form, so callers may apply them
// twice. For a server path the two leading backslashes give way to the UNC prefix.
TEST(ShellPath, LongPathFormRoundTrip)
{
    struct Case { const wchar_t* plain; const wchar_t* longForm; };
    const Case cases[] = {
        {L"C:\\a\\b.txt", L"\\\\?\\C:\\a\\b.txt"},
        {L"\\\\server\\share\\b.txt", L"\\\\?\\UNC\\server\\share\\b.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "path " << std::string(c.plain, c.plain + wcslen(c.plain)));
        EXPECT_EQ(c.longForm, ShellLongPathForm(c.plain));
        EXPECT_EQ(c.longForm, ShellLongPathForm(c.longForm));
        EXPECT_EQ(c.plain, StripLongPathPrefix(c.longForm));
        EXPECT_EQ(c.plain, StripLongPathPrefix(c.plain));
    }
}

TEST(ShellPath, OrdinaryPathsGoAsTheyAre)
{
    for (ShellPathUse use : {ShellPathUse::Act, ShellPathUse::Transfer}) {
        SCOPED_TRACE(testing::Message() << "use " << static_cast<int>(use));
        ShellPath form = ToShellPath(L"C:\\a folder\\b c.txt", use);
        EXPECT_EQ(ShellPathProblem::None, form.problem);
        EXPECT_EQ(L"C:\\a folder\\b c.txt", form.path);
        // The prefix is taken off where the path is short enough without it.
        EXPECT_EQ(L"C:\\a\\b.txt", ToShellPath(L"\\\\?\\C:\\a\\b.txt", use).path);
    }
}

TEST(ShellPath, DeviceNamesAndTrimmedNamesHaveNoForm)
{
    CTestTree folder;
    for (const wchar_t* name : {L"aux.c", L"con.h", L"nul.txt"}) {
        SCOPED_TRACE(testing::Message() << "name " << std::string(name, name + wcslen(name)));
        // The files really exist, so the refusal is due to their names and not to a missing file.
        MakeFile(folder.Path(name));
        ASSERT_TRUE(Exists(folder.Path(name)));
        for (ShellPathUse use : {ShellPathUse::Act, ShellPathUse::Transfer}) {
            ShellPath form = ToShellPath(folder.Path(name), use);
            EXPECT_EQ(ShellPathProblem::DeviceOrTrimmedName, form.problem);
            EXPECT_TRUE(form.path.empty());
        }
    }
    // A name the shell would lose its trailing dot of, for a file that does not exist.
    EXPECT_EQ(ShellPathProblem::DeviceOrTrimmedName, ToShellPath(folder.Path(L"gone.txt."), ShellPathUse::Act).problem);
}

TEST(ShellPath, LongPathsGoByAShortFormOfTheSameFile)
{
    CTestTree folder;
    std::wstring deep = MakeDeepFolder(folder.Root(), 300);
    std::wstring file = deep + L"\\the file with its long name.txt";
    MakeFile(file);
    // Guards the test itself: a shorter path would go as it is and prove nothing.
    ASSERT_GE(file.size(), size_t(MAX_PATH));

    ShellPath act = ToShellPath(file, ShellPathUse::Act);
    ASSERT_EQ(ShellPathProblem::None, act.problem);
    EXPECT_LT(act.path.size(), size_t(MAX_PATH));
    // A short path alone would not do; it must lead to the same file on the same volume.
    EXPECT_EQ(Identity(file), Identity(act.path));

    // A receiver names its copy after the last name, so that one stays whole.
    ShellPath transfer = ToShellPath(file, ShellPathUse::Transfer);
    ASSERT_EQ(ShellPathProblem::None, transfer.problem);
    EXPECT_LT(transfer.path.size(), size_t(MAX_PATH));
    EXPECT_EQ(L"the file with its long name.txt", NameOf(transfer.path));
    EXPECT_EQ(Identity(file), Identity(transfer.path));
}

TEST(ShellPath, ALongPathWithoutAShortEnoughFormHasNone)
{
    CTestTree folder;
    // For a transfer the last name stays whole. Of the 259 characters a path can have, 240 and a
    // backslash leave 18 for the folder, drive included.
    std::wstring name(240, L'n');   // too long even after a short folder
    std::wstring file = folder.Path(name);
    MakeFile(file);
    EXPECT_EQ(ShellPathProblem::TooLong, ToShellPath(file, ShellPathUse::Transfer).problem);
    // No file at all: nothing gives it a short form.
    std::wstring missing = MakeDeepFolder(folder.Root(), 300) + L"\\missing.txt";
    EXPECT_EQ(ShellPathProblem::TooLong, ToShellPath(missing, ShellPathUse::Act).problem);
}

// One bad path spoils the whole list, and the first one found is the one named: con.h is refused
// as well but adds no second warning.
TEST(ShellPath, AllOrNoneWithOneWarningNamingThePath)
{
    WarnRecorder warnings;
    CShellPlatformScope scope(warnings.Platform());
    CTestTree folder;
    MakeFile(folder.Path(L"aux.c"));
    auto forms = ToShellPathsOrWarn(nullptr, {L"C:\\a.txt", folder.Path(L"aux.c"), folder.Path(L"con.h")},
                                    ShellPathUse::Act);
    EXPECT_FALSE(forms.has_value());
    ASSERT_EQ(1u, warnings.texts.size());
    EXPECT_NE(std::wstring::npos, warnings.texts[0].find(folder.Path(L"aux.c")));

    auto good = ToShellPathsOrWarn(nullptr, {L"C:\\a.txt", L"C:\\b c\\d.txt"}, ShellPathUse::Transfer);
    ASSERT_TRUE(good.has_value());
    // The forms come back in the order of the paths. The count below is still 1, so a good list
    // adds no warning.
    EXPECT_EQ((std::vector<std::wstring>{L"C:\\a.txt", L"C:\\b c\\d.txt"}), *good);
    EXPECT_EQ(1u, warnings.texts.size());
}
