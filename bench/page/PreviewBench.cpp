// orvanta-previewbench [FOLDER]: the matches preview of a search page. Writes
// a corpus of 200 small files (one of them with 100 matches) into FOLDER
// (default: a new folder under the temporary folder), runs a content search
// from a page, and measures
//   - selecting the file with 100 matches: the time from the moment its
//     match list is queued for the page (the preview run's end) until the
//     view shows it, over 20 selections;
//   - an arrow key held over the 200 found files (key repeat every 30 ms):
//     the longest answer of the page window to WM_NULL sent every 20 ms
//     from a second thread, and whether the view ends with the last file.
// Prints
//   show ms: median M longest L
//   held key probe longest ms: P probes: K
//   last file shown: yes|no
#include "common/BenchWindow.h"
#include "resources/MessageIds.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

const int kFiles = 200;
const int kBusyFile = 7;

void WriteCorpus(const std::wstring& folder)
{
    ::CreateDirectoryW(folder.c_str(), nullptr);
    for (int i = 0; i < kFiles; ++i) {
        wchar_t name[32];
        swprintf(name, 32, L"\\f%03d.txt", i);
        std::ofstream out(std::filesystem::path(folder + name), std::ios::binary);
        int matches = i == kBusyFile ? 100 : 3;
        for (int line = 0; line < 400; ++line)
            out << (line % (400 / matches) == 0 && line / (400 / matches) < matches
                        ? "a line with the needle in its middle and more words after it\r\n"
                        : "a line of plain words that hold nothing to find at all here\r\n");
    }
}

// Dispatches messages until done() or 30 s; false on the time-out.
template <typename Done> bool PumpUntil(Done done)
{
    Clock::time_point end = Clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (Clock::now() > end)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        Pump();
    }
    return true;
}

void SelectRow(HWND list, int row)
{
    LVITEMW item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

int RowOf(CFilesListControl& list, const std::wstring& name)
{
    for (int row = 0; row < list.GetRowCount(); ++row)
        if (list.GetRecordAt(row)->name == name)
            return row;
    return -1;
}

// Dispatches everything but the match list until one is queued for the page.
bool WaitForMatchList(HWND page)
{
    Clock::time_point end = Clock::now() + std::chrono::seconds(30);
    MSG msg;
    while (!::PeekMessageW(&msg, page, UM_MATCHES_BUILT, UM_MATCHES_BUILT, PM_NOREMOVE)) {
        if (Clock::now() > end)
            return false;
        bool other = ::PeekMessageW(&msg, nullptr, 0, UM_MATCHES_BUILT - 1, PM_REMOVE) ||
                     ::PeekMessageW(&msg, nullptr, UM_MATCHES_BUILT + 1, 0xFFFFFFFF, PM_REMOVE);
        if (other) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        } else {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
        }
    }
    return true;
}

// Milliseconds from the moment the match list is queued until it is shown.
double TimeOneSelection(CFindPage& page, HWND list, int row, int other)
{
    SelectRow(list, other);
    WaitForMatchList(page.GetHwnd());
    Pump();
    SelectRow(list, row);
    if (!WaitForMatchList(page.GetHwnd()))
        return -1;
    Clock::time_point queued = Clock::now();
    Pump();
    return std::chrono::duration<double, std::milli>(Clock::now() - queued).count();
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    std::wstring folder = argc > 1 ? argv[1] : std::wstring(temp) + L"orvanta-previewbench";
    WriteCorpus(folder);
    SearchCriteria criteria;
    criteria.path = folder;
    criteria.file_name = L"*.txt";
    criteria.text = L"needle";

    CBenchPage bench(L"OrvantaPreviewBench");
    if (!bench.IsCreated())
        return 1;
    CFindPage& page = bench.Page();
    page.StartSearch(criteria, CFindPage::RunKind::Find);
    if (!PumpUntil([&] { return !page.IsSearchRunning() && page.GetStatusText(2) == L"Finished"; })) {
        std::fwprintf(stderr, L"the search did not end\n");
        return 1;
    }
    CFilesListControl& found = page.GetList(FindResultKind::Found);
    HWND list = found.GetHwnd();
    wchar_t busy[32];
    swprintf(busy, 32, L"f%03d.txt", kBusyFile);
    int busyRow = RowOf(found, busy);
    int otherRow = busyRow == 0 ? 1 : 0;
    std::vector<double> times;
    for (int i = 0; i < 20; ++i)
        times.push_back(TimeOneSelection(page, list, busyRow, otherRow));
    std::sort(times.begin(), times.end());
    std::wprintf(L"rows: %d, shown matches: %zu\n", found.GetRowCount(), page.GetPreview().PreviewMatches().size());
    std::wprintf(L"show ms: median %.1f longest %.1f\n", times[times.size() / 2], times.back());

    // The arrow key held from the first row to the last.
    SelectRow(list, 0);
    PumpUntil([&] { return page.GetPreview().PreviewPath() == found.GetRecordAt(0)->FullPath(); });
    CWindowProbe probe(page.GetHwnd(), 20);
    std::thread keys([&] {
        for (int i = 1; i < found.GetRowCount(); ++i) {
            ::PostMessageW(list, WM_KEYDOWN, VK_DOWN, 0x40000001);   // a repeat of a held key
            ::Sleep(30);
        }
    });
    int last = found.GetRowCount() - 1;
    std::wstring lastPath = found.GetRecordAt(last)->FullPath();
    bool reached = PumpUntil([&] { return page.GetPreview().PreviewPath() == lastPath; });
    keys.join();
    Pump();
    probe.Stop();
    std::wprintf(L"held key probe longest ms: %.1f probes: %d\n", probe.LongestMs(), probe.Probes());
    bool lastShown = reached && page.GetPreview().PreviewPath() == lastPath &&
                     ::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) == last;
    std::wprintf(L"last file shown: %ls\n", lastShown ? L"yes" : L"no");
    return 0;
}
