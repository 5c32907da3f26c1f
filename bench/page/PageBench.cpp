// orvanta-pagebench PATH MASKS TEXT [RUNS]: the same content search run by
// the engine alone (as the console runs it, its records dropped), from a
// search page in this process, and with its reports only posted to a window
// and dropped there, with a second thread that sends the page
// window WM_NULL every 20 ms and keeps the longest answer. Prints
//   threads: N          (the settings' thread count, which every run uses)
//   finder seconds: S   (the fastest of RUNS)
//   page seconds: S     (the fastest of RUNS)
//   page found: N
//   probe longest ms: M probes: K
#include "common/BenchWindow.h"
#include "engine/walk/Finder.h"
#include "storage/Settings.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// The settings of a window that has none stored, made current for the page,
// read as the console reads them when no settings folder is given: the page
// and the engine's own runs take the same thread count and file handling.
class CBenchSettings {
public:
    CBenchSettings()
    {
        m_settings.ResetExtensionHandlers();
        m_settings.ResetSkipExtensions();
        Settings::SetCurrent(&m_settings);
    }
    ~CBenchSettings() { Settings::SetCurrent(nullptr); }
    CBenchSettings(const CBenchSettings&) = delete;
    CBenchSettings& operator=(const CBenchSettings&) = delete;

    RunRequest Request() const
    {
        RunRequest request;
        request.threads = m_settings.threads;
        return request;
    }
    SearchSettings Search() const { return m_settings.GetSearchSettings(); }
    int Threads() const { return m_settings.threads; }

private:
    Settings m_settings;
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

double RunPosting(const SearchCriteria& criteria, const CBenchSettings& settings, HWND window)
{
    CPostingListener listener(window);
    CFinder finder(&listener);
    std::shared_ptr<const CompiledSearch> search =
        CompileSearch(criteria, settings.Request(), settings.Search()).search;
    Clock::time_point start = Clock::now();
    finder.Start(search);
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
    return SecondsSince(start);
}

double RunFinder(const SearchCriteria& criteria, const CBenchSettings& settings)
{
    CDroppingListener listener;
    CFinder finder(&listener);
    std::shared_ptr<const CompiledSearch> search =
        CompileSearch(criteria, settings.Request(), settings.Search()).search;
    Clock::time_point start = Clock::now();
    finder.Start(search);
    finder.Wait();
    return SecondsSince(start);
}

// messages: how many posted messages the run's thread took out of its queue,
// the hand-off's wake-ups among them.
double RunPage(CFindPage& page, const SearchCriteria& criteria, CWindowProbe& probe,
               int& messages)
{
    probe.StartMeasuring();
    Clock::time_point start = Clock::now();
    page.StartSearch(criteria, CFindPage::RunKind::Find);
    MSG msg;
    while (page.IsSearchRunning() || page.GetStatusText(2) != L"Finished") {
        if (::GetMessageW(&msg, nullptr, 0, 0) <= 0)
            break;
        ++messages;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    double seconds = SecondsSince(start);
    probe.StopMeasuring();
    return seconds;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4) {
        std::fwprintf(stderr, L"usage: orvanta-pagebench PATH MASKS TEXT [RUNS]\n");
        return 2;
    }
    SearchCriteria criteria;
    criteria.path = argv[1];
    criteria.file_name = argv[2];
    criteria.text = argv[3];
    criteria.include_subfolders = true;
    int runs = argc > 4 ? _wtoi(argv[4]) : 3;

    CBenchSettings settings;
    std::wprintf(L"threads: %d\n", settings.Threads());
    CBenchPage bench(L"OrvantaPageBench");
    if (!bench.IsCreated())
        return 1;
    CFindPage& page = bench.Page();
    double finderBest = 1e9, pageBest = 1e9;
    // Measured during the page's runs only: the engine's own run between
    // them blocks the window's thread on purpose.
    CWindowProbe probe(page.GetHwnd(), 20, false);
    for (int i = 0; i < runs; ++i) {
        double finder = RunFinder(criteria, settings);
        int messages = 0;
        double shown = RunPage(page, criteria, probe, messages);
        double posting = RunPosting(criteria, settings, bench.Parent());
        std::wprintf(L"run %d: finder %.3f s, page %.3f s (%d messages), posting only %.3f s\n", i + 1,
                     finder, shown, messages, posting);
        finderBest = finder < finderBest ? finder : finderBest;
        pageBest = shown < pageBest ? shown : pageBest;
    }
    probe.Stop();
    std::wprintf(L"finder seconds: %.3f\npage seconds: %.3f\npage found: %zu\n", finderBest,
                 pageBest, page.GetAllResults().size());
    std::wprintf(L"probe longest ms: %.1f probes: %d\n", probe.LongestMs(), probe.Probes());
    return 0;
}
