/*
 * Worker threads take queued files in order, test each with their own handlers and hand back the
 * outcome, while the walk's thread submits jobs and waits for them. A job passes from Submit
 * through the queue to Take, TestFileContent and Finish. One lock guards the queue, the counts and
 * the wait flags, and no test runs under it.
 */
#include "engine/walk/ContentPool.h"

#include "engine/walk/FileHandlerFactory.h"
#include "engine/match/TextFinder.h"

ContentOutcome TestFileContent(CTextFinder& handler, const ContentPassParams& pass)
{
    const bool hit = ProcessFile(pass, nullptr, handler);
    ContentOutcome outcome;
    // Asked before the hit is looked at: a pass cut short counts as stopped, even if it had found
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
    if (kind != FindResultKind::Skipped && kind != FindResultKind::Error) return outcome;
    outcome.kind = kind;
    outcome.reason = handler.ResultReason();
    outcome.system_error = handler.SystemError();
    return outcome;
}

CContentPool::CContentPool(const Setup& setup) : m_setup(setup)
{
    m_threads.reserve(static_cast<size_t>(m_setup.threads));
    // The threads are declared last in the class, so the lock, conditions and queue exist before
    // the first one runs.
    for (int i = 0; i < m_setup.threads; ++i) m_threads.emplace_back(&CContentPool::Run, this);
}

CContentPool::~CContentPool()
{
    {
        CSlimGuard guard(m_lock);
        m_closing = true;
    }
    m_work.WakeAll();
    for (std::thread& thread : m_threads) thread.join();
    ContentOutcome stopped;
    stopped.stopped = true;
    // Reached only after the joins, when no thread can take from the queue. Finish takes the lock
    // itself, so the guard above must have ended.
    for (ContentJob* job : m_queue) Finish(*job, stopped);
}

void CContentPool::Submit(ContentJob& job)
{
    bool wake = false;
    {
        CSlimGuard guard(m_lock);
        // With max_pending 128, the Submit that finds 128 unfinished waits until 64 are left. Jobs
        // under test count too, not just queued ones.
        if (m_unfinished >= m_setup.max_pending) {
            m_roomWanted = true;
            m_walk.Wait(m_lock, [this] { return m_unfinished <= LowWater(); });
            m_roomWanted = false;
        }
        ++m_unfinished;
        m_queue.push_back(&job);
        wake = m_idle > 0;
    }
    if (wake) m_work.WakeOne();
}

void CContentPool::WaitDone(const ContentJob& job)
{
    // Pairs with the release store in Finish: once done reads true, the outcome can be read
    // without the lock.
    if (job.done.load(std::memory_order_acquire)) return;
    CSlimGuard guard(m_lock);
    m_awaited = &job;
    m_walk.Wait(m_lock, [&job] { return job.done.load(std::memory_order_acquire); });
    m_awaited = nullptr;
}

void CContentPool::Finish(ContentJob& job, const ContentOutcome& outcome)
{
    bool wake = false;
    {
        CSlimGuard guard(m_lock);
        job.outcome = outcome;
        job.done.store(true, std::memory_order_release);
        --m_unfinished;
        // Once done is set the walk may let go of the job, so only its address is compared here.
        wake = m_awaited == &job || (m_roomWanted && m_unfinished <= LowWater());
    }
    if (wake) m_walk.WakeOne();
}

// The next job, or null when the pool closes.
ContentJob* CContentPool::Take()
{
    CSlimGuard guard(m_lock);
    ++m_idle;
    m_work.Wait(m_lock, [this] { return m_closing || !m_queue.empty(); });
    --m_idle;
    // Closing wins over a filled queue; the destructor finishes what is left.
    if (m_closing) return nullptr;
    ContentJob* job = m_queue.front();
    m_queue.pop_front();
    return job;
}

void CContentPool::Run()
{
    CFileHandlerFactory factory(m_setup.stop_event, m_setup.stop_flag);
    factory.SetConfig(m_setup.config);
    factory.SetReadBlockBytes(m_setup.read_block_bytes);
    // A copy for this thread, since the path in it changes with each job.
    ContentPassParams pass = m_setup.pass;
    while (ContentJob* job = Take()) {
        ContentOutcome outcome;
        if (m_setup.stop_flag->load(std::memory_order_relaxed)) {
            // Queued before the stop: never opened.
            outcome.stopped = true;
        } else if (CTextFinder* handler = factory.GetFinder(job->extension, m_setup.regular)) {
            pass.path = job->long_path;
            outcome = TestFileContent(*handler, pass);
        } else {
            outcome.kind = FindResultKind::Skipped;
            outcome.reason = FindReason::SkippedExtension;
        }
        Finish(*job, outcome);
    }
}
