// Compiled into every test program: a test that has not ended kLimitMs after
// it started ends the program, naming itself, well before CTest's own limit
// would stop it without a word. Every wait a test makes is bounded by its own
// limit first; this is what catches a wait that is not, or a hang in the code
// under test.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <thread>

namespace {

constexpr DWORD kLimitMs = 60000;

class CHangWatch : public testing::EmptyTestEventListener {
public:
    CHangWatch() : m_ended(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

    void OnTestStart(const testing::TestInfo& test) override
    {
        const std::string name = std::string(test.test_suite_name()) + "." + test.name();
        ::ResetEvent(m_ended);
        m_watch = std::thread([this, name] {
            if (::WaitForSingleObject(m_ended, kLimitMs) == WAIT_OBJECT_0)
                return;
            std::fflush(stdout);
            std::fprintf(stderr, "\n%s has not ended %lu s after it started: the program ends here.\n",
                         name.c_str(), static_cast<unsigned long>(kLimitMs / 1000));
            std::fflush(stderr);
            ::TerminateProcess(::GetCurrentProcess(), 3);
        });
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        ::SetEvent(m_ended);
        if (m_watch.joinable())
            m_watch.join();
    }

private:
    HANDLE m_ended;
    std::thread m_watch;
};

// Registered before main runs the tests; gtest owns the listener.
const bool g_registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new CHangWatch);
    return true;
}();

}  // namespace
