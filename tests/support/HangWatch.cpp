// Compiled into every test program: a test that has not ended within the
// limit after it started ends the program, naming itself, well before CTest's
// own limit would stop it without a word. Every wait a test makes is bounded
// by its own limit first; this is what catches a wait that is not, or a hang
// in the code under test.
#include "base/UniqueHandle.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// A machine whose cores are all busy may need more time than the default;
// ORVANTA_TEST_HANG_SECONDS, a whole number of seconds, sets the limit.
constexpr DWORD kDefaultLimitSeconds = 60;

DWORD LimitMs()
{
    const char* text = std::getenv("ORVANTA_TEST_HANG_SECONDS");
    char* end = nullptr;
    const unsigned long seconds = text != nullptr ? std::strtoul(text, &end, 10) : 0;
    const bool valid = text != nullptr && end != text && *end == '\0' && seconds > 0 && seconds <= 24 * 3600;
    return (valid ? static_cast<DWORD>(seconds) : kDefaultLimitSeconds) * 1000;
}

// The standard error the program started with. A death test points the
// process's standard error at a file of its own while the child runs, and
// reads the file only when the child has ended: a message written there
// by a watch that ends the program was never seen.
HANDLE StartingStandardError()
{
    HANDLE copy = nullptr;
    if (!::DuplicateHandle(::GetCurrentProcess(), ::GetStdHandle(STD_ERROR_HANDLE), ::GetCurrentProcess(), &copy,
                           0, FALSE, DUPLICATE_SAME_ACCESS))
        return nullptr;
    return copy;
}

class CHangWatch : public testing::EmptyTestEventListener {
public:
    CHangWatch()
        : m_ended(::CreateEventW(nullptr, TRUE, FALSE, nullptr)), m_limitMs(LimitMs()),
          m_stderr(StartingStandardError())
    {
    }

    void OnTestStart(const testing::TestInfo& test) override
    {
        const std::string name = std::string(test.test_suite_name()) + "." + test.name();
        ::ResetEvent(m_ended.Get());
        m_watch = std::thread([this, name] {
            if (::WaitForSingleObject(m_ended.Get(), m_limitMs) == WAIT_OBJECT_0)
                return;
            std::fflush(stdout);
            Report("\n" + name + " has not ended " + std::to_string(m_limitMs / 1000) +
                   " s after it started: the program ends here (ORVANTA_TEST_HANG_SECONDS sets the limit).\n");
            ::TerminateProcess(::GetCurrentProcess(), 3);
        });
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        ::SetEvent(m_ended.Get());
        if (m_watch.joinable())
            m_watch.join();
    }

private:
    void Report(const std::string& text) const
    {
        DWORD written = 0;
        if (!m_stderr.IsValid() ||
            !::WriteFile(m_stderr.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) {
            std::fputs(text.c_str(), stderr);
            std::fflush(stderr);
        }
    }

    CKernelHandle m_ended;
    DWORD m_limitMs;
    CKernelHandle m_stderr;
    std::thread m_watch;
};

// Registered before main runs the tests; gtest owns the listener.
const bool g_registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new CHangWatch);
    return true;
}();

}  // namespace
