#include "app/SingleInstance.h"

CSingleInstance::CSingleInstance()
    : m_mutex(::CreateMutexW(nullptr, FALSE, L"Local\\Orvanta.SingleInstance"))
{
}

bool CSingleInstance::Acquire(DWORD timeoutMs)
{
    if (!m_mutex.IsValid() || m_held)
        return m_held;
    DWORD wait = ::WaitForSingleObject(m_mutex.Get(), timeoutMs);
    // An abandoned mutex is ours too: its holder ended while starting.
    m_held = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
    return m_held;
}

void CSingleInstance::Release()
{
    if (m_held)
        ::ReleaseMutex(m_mutex.Get());
    m_held = false;
}
