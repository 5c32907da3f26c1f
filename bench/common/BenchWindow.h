// What the window benchmarks share: the clock, the window a list or a page
// is made in, a search page with a host that shows nothing, and a probe of
// how long a window keeps a user waiting.
#pragma once

#include "page/FindPage.h"
#include "page/IPageHost.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

using Clock = std::chrono::steady_clock;

inline double SecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

inline double SecondsSince(Clock::time_point since) { return SecondsBetween(since, Clock::now()); }

// Dispatches what is queued for this thread, and returns.
inline void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Dispatches this thread's messages for about that long.
inline void PumpFor(double seconds)
{
    const Clock::time_point until =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < until) {
        Pump();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

struct BenchWindowParams {
    const wchar_t* className;
    const wchar_t* title = L"";
    WNDPROC proc = ::DefWindowProcW;
    DWORD style = WS_POPUP;
    void* param = nullptr;   // the creation parameter, for a CWindow the object itself
};

// Registers the class and makes a 1000 x 700 top-level window of it; null
// when it could not be made.
inline HWND CreateBenchWindow(const BenchWindowParams& params)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = params.proc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = params.className;
    ::RegisterClassW(&wc);
    return ::CreateWindowExW(0, params.className, params.title, params.style, 0, 0, 1000, 700, nullptr, nullptr,
                             wc.hInstance, params.param);
}

class CBenchHost : public IPageHost {
public:
    void SetStatusBarText(int, const std::wstring&) override {}
    void UpdateTabImages() override {}
    bool IsCurrentPage(int) const override { return true; }
    bool IsAdvancedVisible() const override { return true; }
    void ShowTrayBalloon(const std::wstring&) override {}
};

// A search page filling a hidden parent, as the main window holds one.
class CBenchPage {
public:
    explicit CBenchPage(const wchar_t* className)
        : m_parent(CreateBenchWindow(BenchWindowParams{className})), m_page(m_host, m_parent, 1)
    {
        m_created = m_page.CreatePageWindow(RECT{0, 0, 1000, 700}, nullptr, nullptr);
        if (!m_created)
            std::fwprintf(stderr, L"no page window (error %lu)\n", ::GetLastError());
    }
    ~CBenchPage() { ::DestroyWindow(m_parent); }
    CBenchPage(const CBenchPage&) = delete;
    CBenchPage& operator=(const CBenchPage&) = delete;

    bool IsCreated() const { return m_created; }
    CFindPage& Page() { return m_page; }
    HWND Parent() const { return m_parent; }

private:
    CBenchHost m_host;
    HWND m_parent;
    CFindPage m_page;
    bool m_created = false;
};

// Sends a window WM_NULL from a thread of its own every interval and keeps
// the longest wait for the answer. Only probes sent and answered within one
// measured stretch count (measuring from the start, unless asked
// otherwise): between stretches the window's thread may be busy on purpose.
class CWindowProbe {
public:
    CWindowProbe(HWND window, int intervalMs, bool measuring = true)
        : m_window(window), m_intervalMs(intervalMs), m_measuring(measuring), m_thread([this] { Run(); })
    {
    }
    ~CWindowProbe() { Stop(); }
    CWindowProbe(const CWindowProbe&) = delete;
    CWindowProbe& operator=(const CWindowProbe&) = delete;

    void StartMeasuring()
    {
        ++m_stretch;
        m_measuring = true;
    }
    void StopMeasuring() { m_measuring = false; }

    // Ends the probe. Called on the window's thread, which answers the last
    // probe here: a thread that only waited would leave it hanging until
    // its time-out, and that wait would be counted.
    void Stop()
    {
        if (!m_thread.joinable())
            return;
        m_running = false;
        const Clock::time_point end = Clock::now() + std::chrono::seconds(15);
        while (!m_ended && Clock::now() < end)
            PumpFor(0.02);
        m_thread.join();
    }

    double LongestMs() const { return m_longestMicroseconds / 1000.0; }
    int Probes() const { return m_probes; }

private:
    void Run()
    {
        while (m_running) {
            if (!m_measuring) {
                ::Sleep(m_intervalMs);
                continue;
            }
            const int during = m_stretch;
            const Clock::time_point sent = Clock::now();
            DWORD_PTR ignored = 0;
            ::SendMessageTimeoutW(m_window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
            const long long took =
                std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent).count();
            if (m_measuring && m_stretch == during && took > m_longestMicroseconds)
                m_longestMicroseconds = took;
            ++m_probes;
            ::Sleep(m_intervalMs);
        }
        m_ended = true;
    }

    HWND m_window;
    int m_intervalMs;
    std::atomic<bool> m_running{true};
    std::atomic<bool> m_ended{false};
    std::atomic<bool> m_measuring;
    std::atomic<int> m_stretch{0};
    std::atomic<long long> m_longestMicroseconds{0};
    std::atomic<int> m_probes{0};
    std::thread m_thread;   // last: it starts once every other member is ready
};
