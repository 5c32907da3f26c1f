// orvanta-listbench [FOLDERS] [FILES-PER-FOLDER]: feeds a Found list the way
// a search reports (one batch per folder: the folder, then its files) from a
// worker thread, as fast as the worker can post, then sorts by Size with a
// click on the header. A probe thread sends the window WM_NULL every 50 ms
// and keeps the longest wait for an answer. Prints
//   records: N rows: N folders on top: yes|no
//   feed seconds: S            (first batch posted to last batch shown)
//   shown after last batch seconds: S
//   adding seconds: S          (time spent in AddResults, all batches)
//   sort by size seconds: S    (sort and repaint)
//   sort by name seconds: S
//   export seconds: S outcome: written|cancelled|failed   (every row to CSV,
//                              as File > Export results... writes it)
//   probe longest ms: M probes: K
#include "common/BenchWindow.h"
#include "framework/Window.h"
#include "framework/WindowProcs.h"
#include "page/ExportJob.h"
#include "page/ExportProgressDialog.h"
#include "page/FoundFilesListControl.h"

#include <commctrl.h>
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <memory>
#include <random>
#include <string>
#include <thread>

namespace {

constexpr UINT kBatch = WM_APP + 1;  // wParam: a heap FileFindResults, the receiver frees it
constexpr UINT kLast = WM_APP + 2;   // posted after the last batch

class CBenchWindow : public CWindow {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kBatch) {
            std::unique_ptr<FileFindResults> batch(reinterpret_cast<FileFindResults*>(wParam));
            Clock::time_point start = Clock::now();
            list.AddResults(std::move(*batch));
            adding += SecondsBetween(start, Clock::now());
            return 0;
        }
        if (message == kLast) {
            ::UpdateWindow(list.GetHwnd());
            shownAt = Clock::now();
            lastSeen = true;
            return 0;
        }
        return CWindow::WindowProc(message, wParam, lParam);
    }

    CFoundFilesListControl list;
    Clock::time_point shownAt;
    bool lastSeen = false;
    double adding = 0;
};

struct Feed {
    int folders = 2000;
    int filesPerFolder = 49;
    Clock::time_point firstPosted;
    Clock::time_point lastPosted;
};

std::unique_ptr<FileFindResults> MakeBatch(int folder, int files, std::mt19937& random)
{
    static const wchar_t* types[] = {L"txt", L"cpp", L"h", L"doc", L"Doc", L"exe", L"dll", L"png",
                                     L"xml", L"log", L"ico", L"md", L"json", L"zip", L"c"};
    auto batch = std::make_unique<FileFindResults>();
    wchar_t name[64];
    std::swprintf(name, 64, L"dir%04d", folder);
    auto dir = std::make_unique<FileFindResult>();
    dir->folder = L"C:\\bench";
    dir->name = name;
    dir->is_folder = true;
    dir->size = -1;
    batch->push_back(std::move(dir));
    const std::wstring path = std::wstring(L"C:\\bench\\") + name;
    for (int file = 0; file < files; ++file) {
        auto record = std::make_unique<FileFindResult>();
        const wchar_t* type = types[random() % (sizeof(types) / sizeof(types[0]))];
        std::swprintf(name, 64, L"file%05u.%ls", static_cast<unsigned>(random() % 100000), type);
        record->folder = path;
        record->name = name;
        record->type = type;
        // From a few bytes to a few gigabytes.
        record->size = static_cast<int64_t>(random()) >> (random() % 31);
        record->modified.dwHighDateTime = 0x01DC0000u + static_cast<DWORD>(random() % 0x10000);
        batch->push_back(std::move(record));
    }
    return batch;
}

void Produce(HWND window, Feed& feed)
{
    std::mt19937 random(20261218);
    feed.firstPosted = Clock::now();
    for (int folder = 0; folder < feed.folders; ++folder) {
        std::unique_ptr<FileFindResults> batch = MakeBatch(folder, feed.filesPerFolder, random);
        if (::PostMessageW(window, kBatch, reinterpret_cast<WPARAM>(batch.get()), 0))
            batch.release();
    }
    feed.lastPosted = Clock::now();
    ::PostMessageW(window, kLast, 0, 0);
}

void PumpUntil(const bool& flag)
{
    MSG msg;
    while (!flag && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// A click on the header item, as the mouse gives it.
double ClickHeader(CFilesListControl& list, int column)
{
    HWND header = list.GetHeader();
    RECT rect = {};
    ::SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&rect));
    const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    Clock::time_point start = Clock::now();
    ::SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(header, WM_LBUTTONUP, 0, at);
    ::UpdateWindow(list.GetHwnd());
    return SecondsBetween(start, Clock::now());
}

// Every row to a CSV file beside the program, as the window's export does it:
// on a worker, behind the modal progress dialog, while this thread answers.
double ExportRows(HWND owner, const CFilesListControl& list, ExportOutcome& outcome)
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"orvanta-listbench.csv";
    std::vector<const FileFindResult*> records;
    for (int row = 0; row < list.GetRowCount(); ++row)
        records.push_back(list.GetRecordAt(row));
    const ExportReport report{L"bench", {L"Folders: C:\\bench"}, L""};
    CExportProgressDialog dialog(path, 2 * records.size(),
                                 [&](const std::atomic<bool>& cancel, const CExportProgressDialog::Progress& step) {
                                     return ExportRecords(records, false, path, ExportFormat::Csv, report, cancel,
                                                          step);
                                 });
    Clock::time_point start = Clock::now();
    outcome = dialog.DoModal(owner);
    const double seconds = SecondsBetween(start, Clock::now());
    ::DeleteFileW(path.c_str());
    return seconds;
}

bool FoldersOnTop(const CFilesListControl& list, int folders)
{
    for (int row = 0; row < list.GetRowCount(); ++row) {
        if (list.GetRecordAt(row)->is_folder != (row < folders))
            return false;
    }
    return true;
}

HWND CreateListWindow(CBenchWindow& window)
{
    HWND hwnd = CreateBenchWindow(
        {L"OrvantaListBench", L"list bench", CommonWindowProc, WS_OVERLAPPEDWINDOW | WS_VISIBLE, &window});
    if (!hwnd || !window.list.Create(hwnd, RECT{0, 0, 980, 650}))
        return nullptr;
    ::ShowWindow(window.list.GetHwnd(), SW_SHOW);
    ::UpdateWindow(hwnd);
    return hwnd;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    ::OleInitialize(nullptr);
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    Feed feed;
    if (argc > 1)
        feed.folders = _wtoi(argv[1]);
    if (argc > 2)
        feed.filesPerFolder = _wtoi(argv[2]);
    CBenchWindow window;
    HWND hwnd = CreateListWindow(window);
    if (!hwnd) {
        std::fwprintf(stderr, L"no window (error %lu)\n", ::GetLastError());
        return 1;
    }
    CWindowProbe probe(hwnd, 50);
    PumpFor(0.3);
    std::thread producer(Produce, hwnd, std::ref(feed));
    PumpUntil(window.lastSeen);
    producer.join();
    const double sortSize = ClickHeader(window.list, 2);
    PumpFor(0.3);
    const double sortName = ClickHeader(window.list, 0);
    PumpFor(0.3);
    ExportOutcome outcome = ExportOutcome::Failed;
    const double exportSeconds = ExportRows(hwnd, window.list, outcome);
    PumpFor(0.3);
    probe.Stop();

    std::wprintf(L"records: %zu rows: %d folders on top: %ls\n", window.list.GetRecordCount(),
                 window.list.GetRowCount(), FoldersOnTop(window.list, feed.folders) ? L"yes" : L"no");
    std::wprintf(L"feed seconds: %.3f\n", SecondsBetween(feed.firstPosted, window.shownAt));
    std::wprintf(L"shown after last batch seconds: %.3f\n", SecondsBetween(feed.lastPosted, window.shownAt));
    std::wprintf(L"adding seconds: %.3f\n", window.adding);
    std::wprintf(L"sort by size seconds: %.3f\n", sortSize);
    std::wprintf(L"sort by name seconds: %.3f\n", sortName);
    std::wprintf(L"export seconds: %.3f outcome: %ls\n", exportSeconds,
                 outcome == ExportOutcome::Written     ? L"written"
                 : outcome == ExportOutcome::Cancelled ? L"cancelled"
                                                       : L"failed");
    std::wprintf(L"probe longest ms: %.1f probes: %d\n", probe.LongestMs(), probe.Probes());
    window.list.Clear();
    ::DestroyWindow(hwnd);
    ::OleUninitialize();
    return 0;
}
