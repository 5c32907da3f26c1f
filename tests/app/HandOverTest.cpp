// The hand-over block and the command line of a start.
#include "app/HandOver.h"
#include "app/Startup.h"

#include <gtest/gtest.h>

#include <cstring>

// The block is a command byte of 1, the path in UTF-16 with its zero, and one byte more. "C:\a b"
// has 6 characters, which gives 1 + 2 * 7 + 1 = 16 bytes, the same as 2 * 6 + 4.
TEST(HandOverBlock, CommandByteThenUnalignedPathAndOneByteMore)
{
    const std::wstring folder = L"C:\\a b";
    std::vector<BYTE> block = BuildHandOverBlock(folder);
    ASSERT_EQ(2 * folder.size() + 4, block.size());
    EXPECT_EQ(1, block[0]);
    // Runs one past the last character on purpose, to check the terminating zero too.
    for (size_t i = 0; i <= folder.size(); ++i) {
        wchar_t unit = 0;
        // The path starts at offset 1, so its units lie at odd offsets. They are copied out,
        // because reading them through a wchar_t pointer would be a misaligned access.
        std::memcpy(&unit, block.data() + 1 + 2 * i, 2);
        EXPECT_EQ(i < folder.size() ? folder[i] : L'\0', unit);
    }
}

TEST(HandOverBlock, ReadsBackWhatWasBuilt)
{
    // An empty path, a drive root, and 300 characters, which is more than MAX_PATH and so rules
    // out a fixed buffer of that size.
    for (const std::wstring& folder : {std::wstring(L""), std::wstring(L"C:\\"),
                                      std::wstring(300, L'x')}) {
        SCOPED_TRACE(testing::Message() << "length " << folder.size());
        std::vector<BYTE> block = BuildHandOverBlock(folder);
        COPYDATASTRUCT data = {0, static_cast<DWORD>(block.size()), block.data()};
        EXPECT_EQ(folder, ReadHandOverBlock(&data));
    }
}

TEST(HandOverBlock, NeverReadsPastTheBlock)
{
    // A path without its zero, cut inside a code unit: only whole units
    // within cbData count.
    BYTE block[] = {1, 'a', 0, 'b', 0, 'c', 0xEE, 0xEE};
    // Of the 6 bytes, 5 follow the command byte: two whole units, "a" and "b", and the first half
    // of the third, which is dropped. The 0xEE bytes lie beyond the count and would show in the
    // result if they were read.
    COPYDATASTRUCT data = {0, 6, block};
    EXPECT_EQ(std::wstring(L"ab"), ReadHandOverBlock(&data));
    // The command byte alone still counts as a block of this kind: the answer is an empty path,
    // not the missing value that the next test expects.
    COPYDATASTRUCT single = {0, 1, block};
    EXPECT_EQ(std::wstring(), ReadHandOverBlock(&single));
}

// A wrong command byte, a count of 0, a null data pointer and a null structure each give no value
// at all, which a caller can tell from an empty path.
TEST(HandOverBlock, ForeignBlocksGiveNothing)
{
    BYTE other[] = {2, 'a', 0, 0, 0};
    COPYDATASTRUCT cases[] = {{0, 5, other}, {0, 0, other}, {0, 5, nullptr}};
    for (const COPYDATASTRUCT& data : cases)
        EXPECT_FALSE(ReadHandOverBlock(&data).has_value());
    EXPECT_FALSE(ReadHandOverBlock(nullptr).has_value());
}

TEST(CommandLine, FirstArgumentIsTheSwitchAnOptionOrAPath)
{
    using R = StartRequest;
    struct Case { const wchar_t* line; R request; bool autorun; std::optional<std::wstring> path; std::wstring option; };
    // A backslash before a quote makes the quote an ordinary character, so "C:\" in quotes arrives
    // as C:" and ends as C: without it. The switch is matched with its exact case. A slash alone
    // does not make an option: /home/user is a path, but /autorun is not.
    const Case cases[] = {
        {L"orvanta.exe", R::Run, false, std::nullopt, L""},
        {L"orvanta.exe -autorun", R::Run, true, std::nullopt, L""},
        {L"orvanta.exe \"C:\\\"", R::Run, false, std::wstring(L"C:"), L""},         // the stray quote goes
        {L"orvanta.exe C:\\dir ignored", R::Run, false, std::wstring(L"C:\\dir"), L""},
        {L"orvanta.exe \"C:\\My Files\"", R::Run, false, std::wstring(L"C:\\My Files"), L""},
        {L"orvanta.exe ::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", R::Run, false,
         std::wstring(L"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}"), L""},
        {L"orvanta.exe /home/user", R::Run, false, std::wstring(L"/home/user"), L""},   // a path under Wine
        {L"orvanta.exe -", R::Run, false, std::wstring(L"-"), L""},
        {L"orvanta.exe /?", R::Usage, false, std::nullopt, L""},
        {L"orvanta.exe --help", R::Usage, false, std::nullopt, L""},
        {L"orvanta.exe -? C:\\dir", R::Usage, false, std::nullopt, L""},
        {L"orvanta.exe -h", R::Usage, false, std::nullopt, L""},
        // Not the switch, and no folder either: an option it does not know.
        {L"orvanta.exe -AUTORUN", R::UnknownOption, false, std::nullopt, L"-AUTORUN"},
        {L"orvanta.exe --verbose", R::UnknownOption, false, std::nullopt, L"--verbose"},
        {L"orvanta.exe /autorun", R::UnknownOption, false, std::nullopt, L"/autorun"},
        {L"orvanta.exe -x C:\\dir", R::UnknownOption, false, std::nullopt, L"-x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(std::wstring(c.line)));
        StartArguments arguments = ParseCommandLine(c.line);
        EXPECT_EQ(c.request, arguments.request);
        EXPECT_EQ(c.autorun, arguments.autorun);
        EXPECT_EQ(c.path, arguments.path);
        EXPECT_EQ(c.option, arguments.option);
    }
}

namespace {

// Shared by the test and the window's thread. The thread writes hwnd before it sets ready, and the
// test reads it only after waiting for ready, so the event orders the two.
struct SilentWindow {
    HWND hwnd = nullptr;
    HANDLE ready = nullptr;
    HANDLE release = nullptr;
};

// Makes a window and then stops answering: it never looks at its queue
// until it is released.
DWORD WINAPI RunSilentWindow(void* param)
{
    auto* silent = static_cast<SilentWindow*>(param);
    // A window belongs to the thread that makes it, so a message sent from the test has to wait
    // until this thread looks at its queue. The same thread also has to destroy the window.
    silent->hwnd = ::CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                     nullptr, nullptr, nullptr);
    ::SetEvent(silent->ready);
    ::WaitForSingleObject(silent->release, 30000);
    ::DestroyWindow(silent->hwnd);
    return 0;
}

}  // namespace

TEST(HandOver, GivesUpOnAWindowThatDoesNotAnswer)
{
    SilentWindow silent;
    silent.ready = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    silent.release = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = ::CreateThread(nullptr, 0, RunSilentWindow, &silent, 0, nullptr);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(silent.ready, 30000));
    // The limit of 200 is far below the 30000 that the window's thread waits, so the call has to
    // give up while the window still exists and is silent.
    EXPECT_FALSE(HandOverTo(silent.hwnd, std::wstring(L"C:\\x"), 200));
    ::SetEvent(silent.release);
    // The thread uses the events and the structure on this stack, so it has to end before the
    // handles are closed and the test returns.
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(thread, 30000));
    for (HANDLE h : {thread, silent.ready, silent.release})
        ::CloseHandle(h);
}
