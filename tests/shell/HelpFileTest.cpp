// The help file: where it is looked for, how each topic opens, what a
// missing file says, and that the help file built beside the programs holds
// the page of every topic.
#include "ShellPlatformFake.h"
#include "TestTree.h"
#include "framework/MessageBox.h"
#include "shell/HelpFile.h"

#include <gtest/gtest.h>


namespace {

std::wstring ThisProgramsFolder()
{
    wchar_t self[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, length);
    // The +1 keeps the closing backslash, so a file name can be appended directly.
    return path.substr(0, path.rfind(L'\\') + 1);
}

// A file that cannot be opened gives an empty string instead of an error; the signature check in
// the last test then fails on it.
std::string ReadBytes(const std::wstring& path)
{
    std::string bytes;
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char buffer[65536];
    DWORD got = 0;
    // ReadFile also succeeds at the end of the file, with zero bytes, so both conditions are
    // needed: one stops on an error, the other at the end.
    while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    ::CloseHandle(file);
    return bytes;
}

std::string Narrow(const std::wstring& ascii)
{
    // Cuts each character down to one byte, which is right only for ASCII names.
    return std::string(ascii.begin(), ascii.end());
}

// The loops over topics cover only what is listed here, so a new topic has to be added by hand.
constexpr HelpTopic kAllTopics[] = {HelpTopic::Contents, HelpTopic::GeneralOptions, HelpTopic::DisplayOptions,
                                    HelpTopic::SkipFilesOptions};

}  // namespace

TEST(HelpFile, IsTheChmBesideTheExecutable)
{
    EXPECT_EQ(ThisProgramsFolder() + L"Orvanta Help.chm", HelpFilePath());
    CHelpFileScope scope(L"C:\\elsewhere\\x.chm");
    EXPECT_EQ(L"C:\\elsewhere\\x.chm", HelpFilePath());
}

TEST(HelpFile, ContentsOpensTheFileAndATopicOpensItsPageInTheViewer)
{
    CTestTree tree;
    tree.File(L"with space\\Orvanta Help.chm", "ITSF");
    const std::wstring path = tree.Path(L"with space\\Orvanta Help.chm");
    CHelpFileScope scope(path);
    struct Case { HelpTopic topic; const wchar_t* file; std::wstring parameters; };
    // The folder name has a space, so the viewer's argument must be quoted as a whole, with the
    // page inside the quotes after the file's path. Contents starts the file itself and passes no
    // parameters.
    const Case cases[] = {
        {HelpTopic::Contents, path.c_str(), L""},
        {HelpTopic::GeneralOptions, L"hh.exe", L"\"" + path + L"::/options-general.html\""},
        {HelpTopic::DisplayOptions, L"hh.exe", L"\"" + path + L"::/options-display.html\""},
        {HelpTopic::SkipFilesOptions, L"hh.exe", L"\"" + path + L"::/options-skip-files.html\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "topic " << static_cast<int>(c.topic));
        CShellPlatformFake shell;
        EXPECT_TRUE(OpenHelp(nullptr, c.topic));
        ASSERT_EQ(1u, shell.executed.size());
        EXPECT_EQ(c.file, shell.executed[0].file);
        EXPECT_EQ(c.parameters, shell.executed[0].parameters);
    }
}

TEST(HelpFile, AViewerThatDoesNotStartIsAFailure)
{
    CTestTree tree;
    tree.File(L"Orvanta Help.chm", "ITSF");
    CHelpFileScope scope(tree.Path(L"Orvanta Help.chm"));
    CShellPlatformFake shell;
    // The help file exists, so the failure comes from the start alone: ShellExecute reports errors
    // as values up to 32, and this one is 2.
    shell.executeResults = {SE_ERR_FNF};
    EXPECT_FALSE(OpenHelp(nullptr, HelpTopic::DisplayOptions));
}

TEST(HelpFile, AMissingFileIsNamedInAMessageAndNothingStarts)
{
    CTestTree tree;
    const std::wstring path = tree.Path(L"Orvanta Help.chm");
    CHelpFileScope scope(path);
    for (HelpTopic topic : kAllTopics) {
        SCOPED_TRACE(testing::Message() << "topic " << static_cast<int>(topic));
        CShellPlatformFake shell;
        std::vector<std::wstring> messages;
        SetMessageBoxSeam([&](HWND, const std::wstring& text, UINT) {
            messages.push_back(text);
            return IDOK;
        });
        EXPECT_FALSE(OpenHelp(nullptr, topic));
        // Taken back before the checks, since a failing ASSERT leaves the test at once and the
        // callback would then refer to messages after its end.
        SetMessageBoxSeam(nullptr);
        EXPECT_TRUE(shell.executed.empty());
        ASSERT_EQ(1u, messages.size());
        EXPECT_NE(std::wstring::npos, messages[0].find(L"\"" + path + L"\"")) << testing::PrintToString(messages[0]);
        EXPECT_NE(std::wstring::npos, messages[0].find(L"not found"));
    }
}

// The build compiles the help file into the programs' folder; the names of a
// compiled help file's pages stand in its directory as they are.
TEST(HelpFile, TheBuiltHelpFileHoldsThePageOfEveryTopic)
{
    const std::string chm = ReadBytes(ThisProgramsFolder() + L"Orvanta Help.chm");
    ASSERT_EQ("ITSF", chm.substr(0, 4)) << "no compiled help file beside the test program";
    for (HelpTopic topic : kAllTopics) {
        std::wstring page = HelpTopicPage(topic);
        if (page.empty())
            page = L"index.html";   // the file's first page
        // The slash in front keeps a page from matching the tail of a longer file name.
        EXPECT_NE(std::string::npos, chm.find("/" + Narrow(page))) << Narrow(page);
    }
}
