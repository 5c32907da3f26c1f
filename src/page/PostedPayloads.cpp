/*
 * Keeps payloads in a map under numbered tickets while their messages travel to the window. Keep
 * stores and posts, Release removes an entry for the taker or after a failed post, and Close drops
 * the rest. One mutex guards the window, the counter and the map, and it is never held during a
 * post.
 */
#include "page/PostedPayloads.h"

CPostedPayloads::~CPostedPayloads()
{
    Close();
}

void CPostedPayloads::SetWindow(HWND window)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_window = window;
}

bool CPostedPayloads::Keep(UINT message, std::unique_ptr<CHeld> held)
{
    HWND window = nullptr;
    WPARAM ticket = 0;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Returning here destroys held, so the payload is freed without using up a ticket.
        if (!m_window)
            return false;
        window = m_window;
        ticket = m_nextTicket++;
        m_held.emplace(ticket, std::move(held));
    }
    // Kept before the post: the handler may run before PostMessageW returns.
    if (::PostMessageW(window, message, ticket, 0))
        return true;
    // The returned pointer is discarded, which frees the payload after Release has let go of the
    // lock. If Close came first, nothing is found.
    Release(ticket);
    return false;
}

bool CPostedPayloads::PostPlain(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND window = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        window = m_window;
    }
    return window && ::PostMessageW(window, message, wParam, lParam);
}

std::unique_ptr<CPostedPayloads::CHeld> CPostedPayloads::Release(WPARAM ticket)
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_held.find(ticket);
    if (it == m_held.end())
        return nullptr;
    std::unique_ptr<CHeld> held = std::move(it->second);
    m_held.erase(it);
    return held;
}

void CPostedPayloads::Close()
{
    std::map<WPARAM, std::unique_ptr<CHeld>> dropped;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Cleared under the same lock as the swap, so no Keep can add an entry that would be left
        // behind.
        m_window = nullptr;
        dropped.swap(m_held);
    }
    // Freed outside the lock: a payload's destructor may wake a worker that
    // posts again (and fails).
}

size_t CPostedPayloads::PendingCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_held.size();
}
