/*
 * Runs content tests on a fixed set of threads fed from one queue. Submit queues a job, Run takes
 * the oldest and tests it, and Finish publishes the outcome and wakes waiters. m_lock guards the
 * queue, the count and the closing flag, but isn't held during a test.
 */
#include "engine/ContentPool.h"

#include "engine/FileHandlerFactory.h"
#include "engine/TextFinder.h"

ContentOutcome TestFileContent(CTextFinder& handler, const ContentPassParams& pass)
{
    const bool hit = ProcessFile(pass, nullptr, handler);
    ContentOutcome outcome;
    // Checked before the hit, so a stopped test is reported as stopped even if it had found
    // something.
    if (handler.IsStopped()) {
        outcome.stopped = true;
        return outcome;
    }
    if (hit) {
        outcome.kind = FindResultKind::Found;
        return outcome;
    }
    const FindResultKind kind = handler.ResultKind();
    // Any other kind counts as no hit, and the outcome keeps its default None.
    if (kind != FindResultKind::Skipped && kind != FindResultKind::Error) return outcome;
    outcome.kind = kind;
    outcome.reason = handler.ResultReason();
    outcome.system_error = handler.SystemError();
    return outcome;
}

CContentPool::CContentPool(const Setup& setup) : m_setup(setup)
{
    m_threads.reserve(static_cast<size_t>(m_setup.threads));
    for (int i = 0; i < m_setup.threads; ++i) m_threads.emplace_back(&CContentPool::Run, this);
}

CContentPool::~CContentPool()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_closing = true;
    }
    m_work.notify_all();
    for (std::thread& thread : m_threads) thread.join();
    ContentOutcome stopped;
    stopped.stopped = true;
    // The threads are joined by now, so what is left in the queue was never begun; finishing it
    // releases anyone waiting on it.
    for (ContentJob* job : m_queue) Finish(*job, stopped);
}

void CContentPool::Submit(ContentJob& job)
{
    std::unique_lock<std::mutex> lock(m_lock);
    // The count covers queued jobs and those being tested: with max_pending 64, the 65th waits for
    // a Finish.
    m_done.wait(lock, [this] { return m_unfinished < m_setup.max_pending; });
    ++m_unfinished;
    m_queue.push_back(&job);
    lock.unlock();
    m_work.notify_one();
}

void CContentPool::WaitDone(const ContentJob& job)
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_done.wait(lock, [&job] { return job.done.load(std::memory_order_acquire); });
}

void CContentPool::Finish(ContentJob& job, const ContentOutcome& outcome)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        job.outcome = outcome;
        // Stored after the outcome with release order, so a reader that sees done with acquire
        // order also sees the whole outcome.
        job.done.store(true, std::memory_order_release);
        --m_unfinished;
    }
    // Submit and WaitDone wait on the same condition, so waking just one could wake the wrong one.
    m_done.notify_all();
}

void CContentPool::Run()
{
    CFileHandlerFactory factory(m_setup.stop_event, m_setup.stop_flag);
    factory.SetConfig(m_setup.config);
    for (;;) {
        ContentJob* job = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            m_work.wait(lock, [this] { return m_closing || !m_queue.empty(); });
            // Closing wins over queued jobs; the destructor finishes those.
            if (m_closing) return;
            job = m_queue.front();
            m_queue.pop_front();
        }
        ContentOutcome outcome;
        if (m_setup.stop_flag->load(std::memory_order_relaxed)) {
            // Queued before the stop: never opened.
            outcome.stopped = true;
        } else if (CTextFinder* handler = factory.GetFinder(job->extension, m_setup.regular)) {
            ContentPassParams pass = m_setup.pass;
            pass.path = job->long_path;
            outcome = TestFileContent(*handler, pass);
        } else {
            outcome.kind = FindResultKind::Skipped;
            outcome.reason = FindReason::SkippedExtension;
        }
        Finish(*job, outcome);
    }
}
