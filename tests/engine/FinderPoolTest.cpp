// Content tests on several threads: the same reports, in the same order and
// batches, as one thread; the interleavings that matter forced by a gate
// that a content test waits on.
#include "WalkTestSupport.h"

#include "engine/match/ContentPass.h"
#include "engine/read/LongPath.h"
#include "engine/match/TextFinder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

using Params = TestSearch;
constexpr DWORD kWaitMs = 30000;

// Every report as one line, in the order the calls came.
class CLogListener : public CFinder::IFileFindListener {
public:
    explicit CLogListener(const std::wstring& root) : m_root(root) {}

    void OnFilesFound(std::unique_ptr<FileFindResults> results) override
    {
        std::wstring line = L"batch";
        for (const auto& record : *results)
            line += L" " + Relative(record->FullPath()) + L":" + std::to_wstring(int(record->kind)) + L":" +
                    std::to_wstring(int(record->reason));
        Add(line);
    }
    void OnFinished(bool cancelled) override { Add(cancelled ? L"finished cancelled" : L"finished"); }
    void OnFolderEntered(std::unique_ptr<std::wstring> folder) override { Add(L"enter " + Relative(*folder)); }
    int AskReplaceReadOnly(const std::wstring&) override { return CFinder::READ_ONLY_REPLACE_THIS; }
    void OnMatchesBuilt(std::unique_ptr<std::wstring>, std::unique_ptr<FileFindMatches>, FindReason) override {}

    std::vector<std::wstring> Log() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_log;
    }

private:
    std::wstring Relative(const std::wstring& path) const
    {
        if (path + L"\\" == m_root) return std::wstring();
        return path.compare(0, m_root.size(), m_root) == 0 ? path.substr(m_root.size()) : path;
    }
    void Add(const std::wstring& line)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_log.push_back(line);
    }

    std::wstring m_root;
    mutable std::mutex m_lock;
    std::vector<std::wstring> m_log;
};

// What the block probe sees, and the gate it may hold a test at. One at a
// time: the probe is the process's.
struct ProbeState {
    std::mutex lock;
    std::set<DWORD> threads;          // threads that tested a file's blocks
    std::vector<HANDLE> threadHandles;
    std::wstring gatedName;           // a test of a file whose path ends so waits at the gate
    size_t gatedCount = 0;            // tests that reached the gate
    size_t gatedWanted = 1;           // reached signals when this many have
    std::wstring markName;            // a test of this file signals marked
    HANDLE gate = nullptr;            // manual reset: open lets the gated tests go on
    HANDLE reached = nullptr;
    HANDLE marked = nullptr;
};
ProbeState* g_probe = nullptr;

bool EndsWith(const std::wstring& text, const std::wstring& tail)
{
    return !tail.empty() && text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void Probe(const CTextFinder& handler, size_t block)
{
    if (block != 0 || g_probe == nullptr) return;
    ProbeState& state = *g_probe;
    const std::wstring path = handler.GetFilePath();
    bool gated = false;
    {
        std::lock_guard<std::mutex> guard(state.lock);
        if (state.threads.insert(::GetCurrentThreadId()).second)
            state.threadHandles.push_back(::OpenThread(SYNCHRONIZE, FALSE, ::GetCurrentThreadId()));
        if (EndsWith(path, state.markName)) ::SetEvent(state.marked);
        if (EndsWith(path, state.gatedName)) {
            gated = true;
            if (++state.gatedCount == state.gatedWanted) ::SetEvent(state.reached);
        }
    }
    if (gated) ::WaitForSingleObject(state.gate, kWaitMs);
}

class CScopedProbe {
public:
    CScopedProbe()
    {
        m_state.gate = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_state.reached = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_state.marked = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        g_probe = &m_state;
        SetBlockProbe(Probe);
    }
    ~CScopedProbe()
    {
        ::SetEvent(m_state.gate);
        SetBlockProbe(nullptr);
        g_probe = nullptr;
        for (HANDLE h : {m_state.gate, m_state.reached, m_state.marked}) ::CloseHandle(h);
        for (HANDLE h : m_state.threadHandles)
            if (h != nullptr) ::CloseHandle(h);
    }
    ProbeState& State() { return m_state; }
    void Open() { ::SetEvent(m_state.gate); }
    size_t ThreadCount()
    {
        std::lock_guard<std::mutex> guard(m_state.lock);
        return m_state.threads.size();
    }

private:
    ProbeState m_state;
};

// Whole words only: a file that holds the word is tested block by block
// (where the probe sees it), one without it by its bytes alone.
Params WordParams(const std::wstring& root)
{
    Params params = TreeParams(root);
    params.text = L"needle";
    params.whole_words = true;
    return params;
}

FileHandlerConfig SkipExeConfig()
{
    FileHandlerConfig config;
    config.skip_extensions = std::make_shared<const std::vector<std::wstring>>(std::vector<std::wstring>{L"exe"});
    return config;
}

std::vector<std::wstring> RunLogged(const std::wstring& root, const Params& params, int threads,
                                    std::function<void(const std::wstring&)> seam = nullptr)
{
    CLogListener listener(root + L"\\");
    CFinder finder(&listener);
    Params run = params;
    run.settings.handlers = SkipExeConfig();
    run.request.threads = threads;
    if (seam) finder.SetContentSeam(std::move(seam));
    RunToEnd(finder, run);
    return listener.Log();
}

// Many small folders, files of every verdict mixed in each.
void SmallFolders(const CTestTree& tree, int folders)
{
    for (int i = 0; i < folders; ++i) {
        const std::wstring dir = L"d" + std::to_wstring(i % 7) + L"\\e" + std::to_wstring(i) + L"\\";
        tree.File(dir + L"hit.txt", "a needle here");
        tree.File(dir + L"miss.txt", "nothing");
        tree.File(dir + L"part.txt", "needles are no word");
        if (i % 3 == 0) tree.File(dir + L"tool.exe", "needle");              // skipped: extension
        if (i % 4 == 0) tree.File(dir + L"nul.bin", std::string("x\0y", 3)); // skipped: NUL
        if (i % 5 == 0) tree.File(dir + L"gone.txt", "needle");              // vanishes before its test
    }
}

void DeleteVanishing(const std::wstring& path)
{
    if (EndsWith(path, L"\\gone.txt")) ::DeleteFileW(ToLongPathForm(path).c_str());
}

TEST(FinderPool, SeveralThreadsReportWhatOneThreadReportsInTheSameOrderAndBatches)
{
    CTestTree tree;
    SmallFolders(tree, 60);
    std::vector<TestFile> many;
    for (int i = 0; i < 5000; ++i)
        many.push_back({L"many\\f" + std::to_wstring(i) + L".txt", i % 7 == 0 ? "needle" : "hay"});
    tree.Files(many);
    tree.File(L"many\\locked.txt", "needle");
    // Held open without sharing: its content test cannot open it.
    CFileHandle locked(::CreateFileW(ToLongPathForm(tree.Path(L"many\\locked.txt")).c_str(), GENERIC_READ, 0,
                                     nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(locked.IsValid());
    const Params params = WordParams(tree.Root());

    CScopedProbe probe;
    const std::vector<std::wstring> one = RunLogged(tree.Root(), params, 1, DeleteVanishing);
    EXPECT_EQ(1u, probe.ThreadCount());
    SmallFolders(tree, 60);   // the vanished files back
    const std::vector<std::wstring> four = RunLogged(tree.Root(), params, 4, DeleteVanishing);
    EXPECT_GT(probe.ThreadCount(), 2u);   // the walk's thread and more than one of the pool's

    ASSERT_FALSE(one.empty());
    EXPECT_EQ(L"finished", one.back());
    const std::wstring joined = [&] {
        std::wstring all;
        for (const std::wstring& line : one) all += line + L"\n";
        return all;
    }();
    // Every verdict is there to be compared.
    for (const wchar_t* expected : {L"hit.txt:2:0", L"tool.exe:3:100", L"nul.bin:3:101", L"gone.txt:4:200",
                                    L"locked.txt:4:200", L"f4998.txt:2:0"})
        EXPECT_NE(std::wstring::npos, joined.find(expected)) << expected;
    EXPECT_EQ(std::wstring::npos, joined.find(L"miss.txt"));
    EXPECT_EQ(std::wstring::npos, joined.find(L"part.txt"));
    EXPECT_EQ(one, four);
}

TEST(FinderPool, ReportsWaitForAnEarlierFileWhileLaterOnesAreTested)
{
    CTestTree tree;
    tree.File(L"a\\first.txt", "needle");
    tree.File(L"a\\slow.txt", "needle");
    tree.File(L"a\\after.txt", "needle");
    tree.File(L"a\\b\\inner.txt", "needle");
    tree.File(L"z\\last.txt", "needle");
    const Params params = WordParams(tree.Root());
    const std::vector<std::wstring> expected = RunLogged(tree.Root(), params, 1);

    CScopedProbe probe;
    probe.State().gatedName = L"\\slow.txt";
    probe.State().markName = L"\\last.txt";
    CLogListener listener(tree.Root() + L"\\");
    CFinder finder(&listener);
    Params three = params;
    three.request.threads = 3;
    finder.Start(Compiled(three));
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(probe.State().reached, kWaitMs));
    // The last file of the walk is tested while the slow one is held...
    const bool lastTested = ::WaitForSingleObject(probe.State().marked, kWaitMs) == WAIT_OBJECT_0;
    // ...and nothing after the slow file's folder was announced has been reported.
    const std::vector<std::wstring> held = listener.Log();
    probe.Open();
    finder.Wait();
    EXPECT_TRUE(lastTested);
    EXPECT_EQ((std::vector<std::wstring>{L"enter ", L"enter a"}), held);
    EXPECT_EQ(expected, listener.Log());
}

TEST(FinderPool, AStopEndsEveryThreadOfThePoolAndReportsWhatOneThreadWould)
{
    CTestTree tree;
    for (int i = 0; i < 40; ++i) tree.File(L"f" + std::to_wstring(i) + L".txt", i % 2 ? "needle" : "hay");
    for (int i = 0; i < 4; ++i) tree.File(L"sub\\held" + std::to_wstring(i) + L".txt", "needle");
    const Params params = WordParams(tree.Root());
    const std::vector<std::wstring> full = RunLogged(tree.Root(), params, 1);

    CScopedProbe probe;
    probe.State().gatedName = L".txt";   // every test is held once it starts
    probe.State().gatedWanted = 4;
    CLogListener listener(tree.Root() + L"\\");
    CFinder finder(&listener);
    Params four = params;
    four.request.threads = 4;
    finder.Start(Compiled(four));
    // All four threads of the pool are in a test.
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(probe.State().reached, kWaitMs));
    finder.RequestStop();
    probe.Open();
    finder.Stop();
    EXPECT_EQ(CFinder::State::Idle, finder.GetState());
    {
        std::lock_guard<std::mutex> guard(probe.State().lock);
        for (HANDLE thread : probe.State().threadHandles) {
            ASSERT_NE(nullptr, thread);
            EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(thread, 0));   // ended, not merely idle
        }
        EXPECT_EQ(4u, probe.State().threadHandles.size());
    }
    const std::vector<std::wstring> log = listener.Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(L"finished cancelled", log.back());
    // The rest is where a run on one thread stopped at a file would be:
    // every call of the full run up to that file, its batch cut short.
    ASSERT_LE(log.size() - 1, full.size());
    for (size_t i = 0; i + 1 < log.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "report " << i);
        if (i + 2 < log.size()) EXPECT_EQ(full[i], log[i]);
        else EXPECT_EQ(0u, full[i].find(log[i]));
    }
}

TEST(FinderPool, TwoFindersOfTwoPagesTestAtTheSameTime)
{
    CTestTree treeA;
    CTestTree treeB;
    for (int i = 0; i < 30; ++i) {
        treeA.File(L"x" + std::to_wstring(i % 3) + L"\\a" + std::to_wstring(i) + L".txt", "a needle");
        treeB.File(L"y" + std::to_wstring(i % 5) + L"\\b" + std::to_wstring(i) + L".txt", i % 2 ? "needle" : "");
    }
    treeA.File(L"x1\\held.txt", "needle");
    const Params paramsA = WordParams(treeA.Root());
    const Params paramsB = WordParams(treeB.Root());
    const std::vector<std::wstring> expectedA = RunLogged(treeA.Root(), paramsA, 1);
    const std::vector<std::wstring> expectedB = RunLogged(treeB.Root(), paramsB, 1);

    CScopedProbe probe;
    probe.State().gatedName = L"\\held.txt";
    CLogListener listenerA(treeA.Root() + L"\\");
    CLogListener listenerB(treeB.Root() + L"\\");
    CFinder finderA(&listenerA);
    CFinder finderB(&listenerB);
    Params threeA = paramsA;
    Params threeB = paramsB;
    threeA.request.threads = threeB.request.threads = 3;
    finderA.Start(Compiled(threeA));
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(probe.State().reached, kWaitMs));
    // A is in the middle of a content test: B searches all of its tree meanwhile.
    finderB.Start(Compiled(threeB));
    finderB.Wait();
    const bool aStillRunning = finderA.GetState() == CFinder::State::Finding;
    probe.Open();
    finderA.Wait();
    EXPECT_TRUE(aStillRunning);
    EXPECT_EQ(expectedB, listenerB.Log());
    EXPECT_EQ(expectedA, listenerA.Log());
}

}  // namespace
