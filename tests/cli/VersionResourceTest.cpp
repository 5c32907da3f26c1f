// The one version of the project in the version resources of both programs
// and in what orvanta-cli --version prints.
#include "CliRunner.h"

#include "Version.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

namespace {

// Looks in the folder of the running test program, so the current folder plays no part.
std::wstring Beside(const wchar_t* name)
{
    wchar_t self[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, length);
    return path.substr(0, path.rfind(L'\\') + 1) + name;
}

// Owns the raw version resource of one program. The queries return pointers into bytes, so what
// Fixed gives is good only while this block lives unchanged; Text copies its string out.
struct VersionBlock {
    std::vector<BYTE> bytes;

    std::wstring Text(const wchar_t* field) const
    {
        void* value = nullptr;
        UINT length = 0;
        // The middle part is the language and code page key of the string table. Strings stored
        // under another key are not found and come back empty.
        std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + field;
        if (!::VerQueryValueW(bytes.data(), query.c_str(), &value, &length) || length == 0)
            return std::wstring();
        return static_cast<const wchar_t*>(value);
    }

    const VS_FIXEDFILEINFO* Fixed() const
    {
        void* value = nullptr;
        UINT length = 0;
        // The length check keeps a shorter block from being read as the full structure.
        if (!::VerQueryValueW(bytes.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO))
            return nullptr;
        return static_cast<const VS_FIXEDFILEINFO*>(value);
    }
};

VersionBlock ReadVersionBlock(const std::wstring& path)
{
    VersionBlock block;
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0)
        return block;
    block.bytes.resize(size);
    // On failure the buffer is emptied, so that its zero bytes do not pass for a resource; empty
    // bytes are the one sign of failure.
    if (!::GetFileVersionInfoW(path.c_str(), 0, size, block.bytes.data()))
        block.bytes.clear();
    return block;
}

std::wstring Wide(const char* text)
{
    // Widens each char by itself, which is right for plain ASCII text.
    return std::wstring(text, text + strlen(text));
}

}  // namespace

TEST(VersionResource, BothProgramsCarryTheProjectVersionUnderTheirOwnNames)
{
    struct Program {
        const wchar_t* file;
        const wchar_t* internalName;
    };
    const Program programs[] = {{L"orvanta.exe", L"orvanta"}, {L"orvanta-cli.exe", L"orvanta-cli"}};
    // MAKELONG takes the low word first. A version 2.5.1 gives 0x00020005 here and 0x00010000 for
    // the low half, where the patch number is in the upper word.
    const DWORD high = MAKELONG(ORVANTA_VERSION_MINOR, ORVANTA_VERSION_MAJOR);
    const DWORD low = MAKELONG(0, ORVANTA_VERSION_PATCH);
    for (const Program& program : programs) {
        SCOPED_TRACE(testing::Message() << "program: " << Utf8(program.file));
        VersionBlock block = ReadVersionBlock(Beside(program.file));
        // Stops the test, because the queries below need a loaded resource.
        ASSERT_FALSE(block.bytes.empty()) << "no version resource";
        EXPECT_EQ(Wide(ORVANTA_VERSION_TEXT), block.Text(L"FileVersion"));
        EXPECT_EQ(Wide(ORVANTA_VERSION_TEXT), block.Text(L"ProductVersion"));
        EXPECT_EQ(program.file, block.Text(L"OriginalFilename"));
        EXPECT_EQ(program.internalName, block.Text(L"InternalName"));
        EXPECT_EQ(Wide(ORVANTA_PUBLISHER), block.Text(L"CompanyName"));
        const VS_FIXEDFILEINFO* fixed = block.Fixed();
        ASSERT_NE(nullptr, fixed);
        EXPECT_EQ(high, fixed->dwFileVersionMS);
        EXPECT_EQ(low, fixed->dwFileVersionLS);
        EXPECT_EQ(high, fixed->dwProductVersionMS);
    }
}

TEST(VersionResource, TheConsoleProgramPrintsTheSameVersion)
{
    CliRun run = RunCliProgram({L"--version"});
    EXPECT_EQ(0, run.exit_code);
    // Comparing the whole list also shows that nothing else is printed. OutLines keeps carriage
    // returns, so one at the end of the line would fail here.
    EXPECT_EQ(std::vector<std::string>{std::string("orvanta-cli ") + ORVANTA_VERSION_TEXT}, run.OutLines());
}
