/*
 * Lists a tree on the calling thread while worker threads read its files. The listing walker's
 * sink pushes paths into a bounded queue, and each worker pops them for a walker of its own, so
 * buffers and byte counts need no lock. The queue must be closed before the workers are joined,
 * and their counts are read only after that.
 */
#include "ThreadedRead.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr size_t kQueued = 64;

class CFileQueue {
public:
    void Push(const std::wstring& path)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        // Holds the walk back while 64 paths wait, so a fast listing cannot pile up the whole tree
        // in memory.
        m_room.wait(lock, [this] { return m_paths.size() < kQueued; });
        m_paths.push_back(path);
        m_ready.notify_one();
    }
    void Close()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_closed = true;
        // Wakes every waiting reader: one left asleep would never see the close, and the join
        // would hang.
        m_ready.notify_all();
    }
    // False once closed and empty.
    bool Pop(std::wstring& path)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        // Paths still queued at the close are handed out first; the next call after the last one
        // returns false.
        m_ready.wait(lock, [this] { return m_closed || !m_paths.empty(); });
        if (m_paths.empty()) return false;
        path = std::move(m_paths.front());
        m_paths.pop_front();
        m_room.notify_one();
        return true;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_ready;
    std::condition_variable m_room;
    std::deque<std::wstring> m_paths;
    bool m_closed = false;
};

} // namespace

// Needs at least one thread: with none, the walk would block for good on the 65th file.
CTreeWalker::Counts ReadOnThreads(const std::wstring& path, int threads)
{
    CFileQueue queue;
    std::atomic<std::uint64_t> failures{0};
    std::vector<std::unique_ptr<CTreeWalker>> readers;
    std::vector<std::thread> running;
    for (int i = 0; i < threads; ++i) {
        readers.push_back(std::make_unique<CTreeWalker>(CTreeWalker::Action::Read));
        // Stays valid when the vector grows, as only the owning pointers move.
        CTreeWalker* reader = readers.back().get();
        running.emplace_back([&queue, &failures, reader] {
            std::wstring file;
            while (queue.Pop(file))
                if (!reader->VisitFile(file)) ++failures;
        });
    }
    CTreeWalker walker(CTreeWalker::Action::List);
    walker.SetFileSink([&queue](const std::wstring& file) { queue.Push(file); });
    walker.WalkFolder(path);
    queue.Close();
    for (std::thread& thread : running) thread.join();
    CTreeWalker::Counts counts = walker.GetCounts();
    // Only bytes are taken from the readers: the listing walker has already counted the files, and
    // VisitFile leaves failures to its caller.
    for (const auto& reader : readers)
        counts.bytes += reader->GetCounts().bytes;
    counts.failures += failures.load();
    return counts;
}
