#pragma once
// A lock and a condition variable of the system's slim kind, for the hand-offs
// between a walk and its content threads. std::mutex and
// std::condition_variable of this tool chain wait on events and semaphores,
// and under Wine every such wait and wake is a round trip to the one server
// that also serves every open and read of the search; the slim kinds wait
// in the process, so a hand-off costs the server nothing.

#include <windows.h>

class CSlimLock {
public:
    CSlimLock() = default;
    CSlimLock(const CSlimLock&) = delete;
    CSlimLock& operator=(const CSlimLock&) = delete;

    void Lock() { ::AcquireSRWLockExclusive(&m_lock); }
    void Unlock() { ::ReleaseSRWLockExclusive(&m_lock); }
    SRWLOCK* Get() { return &m_lock; }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
};

// Holds a CSlimLock for its scope.
class CSlimGuard {
public:
    explicit CSlimGuard(CSlimLock& lock) : m_lock(lock) { m_lock.Lock(); }
    ~CSlimGuard() { m_lock.Unlock(); }
    CSlimGuard(const CSlimGuard&) = delete;
    CSlimGuard& operator=(const CSlimGuard&) = delete;

private:
    CSlimLock& m_lock;
};

class CSlimCondition {
public:
    CSlimCondition() = default;
    CSlimCondition(const CSlimCondition&) = delete;
    CSlimCondition& operator=(const CSlimCondition&) = delete;

    // Waits, with lock held by the caller, until ready() is true.
    template <typename Ready>
    void Wait(CSlimLock& lock, Ready ready)
    {
        while (!ready()) ::SleepConditionVariableSRW(&m_condition, lock.Get(), INFINITE, 0);
    }
    void WakeOne() { ::WakeConditionVariable(&m_condition); }
    void WakeAll() { ::WakeAllConditionVariable(&m_condition); }

private:
    CONDITION_VARIABLE m_condition = CONDITION_VARIABLE_INIT;
};
