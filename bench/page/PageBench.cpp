// orvanta-pagebench PATH MASKS TEXT [RUNS]: the same content search run by
// the engine alone (as the console runs it, its records dropped), from a
// search page in this process, and with its reports only posted to a window
// and dropped there, with a second thread that sends the page
// window WM_NULL every 20 ms and keeps the longest answer. Prints
//   finder seconds: S   (the fastest of RUNS)
//   page seconds: S     (the fastest of RUNS)
//   page found: N
//   probe longest ms: M probes: K
#include "engine/Finder.h"
#include "page/FindPage.h"
#include "page/IPageHost.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

class CBenchHost : public IPageHost {
public:
    void SetStatusBarText(int, const std::wstring&) override {}
    void UpdateTabImages() override {}
    bool IsCurrentPage(int) const override { return true; }
    bool IsAdvancedVisible() const override { return true; }
    void ShowTrayBalloon(const std::wstring&) override {}
};

// Drops every record, as a console that prints nothing would.
class CDroppingListener : public CFinder::IFileFindListener {
public:
    void OnFilesFound(std::unique_ptr<FileFindResults> results) override { found += results->size(); }
    void OnFinished(bool) override {}
    void OnFolderEntered(std::unique_ptr<std::wstring>) override {}
    int AskReplaceReadOnly(const std::wstring&) override { return CFinder::READ_ONLY_SKIP_THIS; }
    void OnMatchesBuilt(std::unique_ptr<std::wstring>, std::unique_ptr<FileFindMatches>,
                        FindReason) override {}
    size_t found = 0;
};

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Posts every report to a window whose thread drops it: what the page's
// hand-off costs without the page's own handling.
class CPostingListener : public CDroppingListener {
public:
    explicit CPostingListener(HWND window) : m_window(window) {}
    void OnFilesFound(std::unique_ptr<FileFindResults> results) override
    {
        found += results->size();
        if (::PostMessageW(m_window, WM_APP, reinterpret_cast<WPARAM>(results.get()), 0))
            results.release();
    }
    void OnFinished(bool) override { ::PostMessageW(m_window, WM_APP + 2, 0, 0); }
    void OnFolderEntered(std::unique_ptr<std::wstring> folder) override
    {
        if (::PostMessageW(m_window, WM_APP + 1, reinterpret_cast<WPARAM>(folder.get()), 0))
            folder.release();
    }

private:
    HWND m_window;
};

double RunPosting(const CFinder::FileFindParamsIn& criteria, HWND window)
{
    CPostingListener listener(window);
    CFinder finder(&listener);
    finder.SetParams(criteria);
    Clock::time_point start = Clock::now();
    finder.Start(false);
    MSG msg;
    for (bool finished = false; !finished && ::GetMessageW(&msg, nullptr, 0, 0) > 0;) {
        if (msg.message == WM_APP)
            delete reinterpret_cast<FileFindResults*>(msg.wParam);
        else if (msg.message == WM_APP + 1)
            delete reinterpret_cast<std::wstring*>(msg.wParam);
        else
            finished = msg.message == WM_APP + 2;
    }
    finder.Wait();
    return Seconds(start);
}

double RunFinder(const CFinder::FileFindParamsIn& criteria)
{
    CDroppingListener listener;
    CFinder finder(&listener);
    finder.SetParams(criteria);
    Clock::time_point start = Clock::now();
    finder.Start(false);
    finder.Wait();
    return Seconds(start);
}

struct Probe {
    std::atomic<bool> running{true};
    // Only a probe sent and answered within one page run counts: between
    // runs the engine's own run blocks the window's thread.
    std::atomic<bool> measuring{false};
    std::atomic<int> run{0};
    std::atomic<long long> longestMicroseconds{0};
    std::atomic<int> probes{0};
};

void ProbeWindow(HWND window, Probe& probe)
{
    while (probe.running) {
        if (!probe.measuring) {
            ::Sleep(20);
            continue;
        }
        int during = probe.run;
        Clock::time_point sent = Clock::now();
        DWORD_PTR ignored = 0;
        ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
        long long took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent).count();
        if (probe.measuring && probe.run == during && took > probe.longestMicroseconds)
            probe.longestMicroseconds = took;
        ++probe.probes;
        ::Sleep(20);
    }
}

double RunPage(CFindPage& page, const CFinder::FileFindParamsIn& criteria, Probe& probe)
{
    ++probe.run;
    probe.measuring = true;
    Clock::time_point start = Clock::now();
    page.StartSearch(criteria, CFindPage::RunKind::Find);
    MSG msg;
    while (page.IsSearchRunning() || page.GetStatusText(2) != L"Finished") {
        if (::GetMessageW(&msg, nullptr, 0, 0) <= 0)
            break;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    double seconds = Seconds(start);
    probe.measuring = false;
    return seconds;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4) {
        std::fwprintf(stderr, L"usage: orvanta-pagebench PATH MASKS TEXT [RUNS]\n");
        return 2;
    }
    CFinder::FileFindParamsIn criteria;
    criteria.path = argv[1];
    criteria.file_name = argv[2];
    criteria.text = argv[3];
    criteria.include_subfolders = true;
    int runs = argc > 4 ? _wtoi(argv[4]) : 3;

    WNDCLASSW wc = {};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OrvantaPageBench";
    ::RegisterClassW(&wc);
    HWND parent = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 1000, 700, nullptr,
                                    nullptr, wc.hInstance, nullptr);
    CBenchHost host;
    CFindPage page(host, parent, 1);
    if (!page.CreatePageWindow(RECT{0, 0, 1000, 700}, nullptr, nullptr)) {
        std::fwprintf(stderr, L"no page window (error %lu)\n", ::GetLastError());
        return 1;
    }
    double finderBest = 1e9, pageBest = 1e9;
    Probe probe;
    std::thread prober(ProbeWindow, page.GetHwnd(), std::ref(probe));
    for (int i = 0; i < runs; ++i) {
        double finder = RunFinder(criteria);
        double shown = RunPage(page, criteria, probe);
        double posting = RunPosting(criteria, parent);
        std::wprintf(L"run %d: finder %.3f s, page %.3f s, posting only %.3f s\n", i + 1, finder,
                     shown, posting);
        finderBest = finder < finderBest ? finder : finderBest;
        pageBest = shown < pageBest ? shown : pageBest;
    }
    probe.running = false;
    prober.join();
    std::wprintf(L"finder seconds: %.3f\npage seconds: %.3f\npage found: %zu\n", finderBest,
                 pageBest, page.GetAllResults().size());
    std::wprintf(L"probe longest ms: %.1f probes: %d\n", probe.longestMicroseconds / 1000.0,
                 probe.probes.load());
    ::DestroyWindow(parent);
    return 0;
}
