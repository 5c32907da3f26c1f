#pragma once
// Reports of worker threads queued for one window behind one posted wake-up.
// Push appends under a short lock and posts only when no wake-up is on its
// way, so a worker pays for a post (a server call under Wine) only when the
// window has caught up, not for every report. The window's handler takes the
// reports in the order they were pushed, at most a given number per turn of
// its message loop; what stays behind gets a new wake-up, so that input and
// painting come in between. A wake-up that finds nothing (its reports taken
// by an earlier turn or removed) gives nothing. What is never taken is freed
// here: at once when the post fails, at Close when the window goes, at the
// latest when this object goes.
//
// Push from any thread; SetWindow, TakeTurn, RemoveIf and Close on the
// window's own thread.

#include <windows.h>

#include <deque>
#include <mutex>
#include <utility>
#include <vector>

template <typename T> class CPostedQueue {
public:
    CPostedQueue() = default;
    ~CPostedQueue() { Close(); }
    CPostedQueue(const CPostedQueue&) = delete;
    CPostedQueue& operator=(const CPostedQueue&) = delete;

    // The window that gets the wake-ups; until it is set every push fails.
    void SetWindow(HWND window)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_window = window;
    }

    // Appends the item; message is the wake-up to post when one is needed.
    // False: there is no window, or the platform refused the post; what was
    // queued is then freed before Push returns.
    bool Push(T item, UINT message)
    {
        HWND window = nullptr;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (!m_window)
                return false;
            m_items.push_back(Entry{message, std::move(item)});
            if (m_wakeUpPosted)
                return true;
            m_wakeUpPosted = true;
            window = m_window;
        }
        // Queued before the post: the handler may run before PostMessageW returns.
        return PostOrDrop(window, message);
    }

    // Up to limit items, oldest first. When more stay queued, another
    // wake-up (the message the next item was pushed with) is posted for them.
    std::vector<T> TakeTurn(size_t limit)
    {
        std::vector<T> taken;
        HWND window = nullptr;
        UINT message = 0;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_wakeUpPosted = false;
            while (!m_items.empty() && taken.size() < limit) {
                taken.push_back(std::move(m_items.front().item));
                m_items.pop_front();
            }
            if (m_items.empty() || !m_window)
                return taken;
            m_wakeUpPosted = true;
            window = m_window;
            message = m_items.front().message;
        }
        PostOrDrop(window, message);
        return taken;
    }

    // Frees the queued items for which drop(item) holds; the others keep
    // their order.
    template <typename Predicate> void RemoveIf(Predicate drop)
    {
        std::deque<Entry> dropped;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            std::deque<Entry> kept;
            for (Entry& entry : m_items)
                (drop(entry.item) ? dropped : kept).push_back(std::move(entry));
            m_items.swap(kept);
        }
    }

    // The window is going: what is queued is freed and later pushes fail.
    void Close()
    {
        std::deque<Entry> dropped;
        std::lock_guard<std::mutex> guard(m_lock);
        m_window = nullptr;
        m_wakeUpPosted = false;
        dropped.swap(m_items);
        // Freed after the lock goes (declared first, destroyed last): an
        // item's destructor may wake a worker that pushes again, and fails.
    }

    size_t PendingCount() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_items.size();
    }

private:
    struct Entry {
        UINT message;
        T item;
    };

    bool PostOrDrop(HWND window, UINT message)
    {
        if (::PostMessageW(window, message, 0, 0))
            return true;
        // No wake-up will come for what is queued: it can never be handled.
        std::deque<Entry> dropped;
        std::lock_guard<std::mutex> guard(m_lock);
        m_wakeUpPosted = false;
        dropped.swap(m_items);
        return false;
    }

    mutable std::mutex m_lock;
    HWND m_window = nullptr;
    bool m_wakeUpPosted = false;
    std::deque<Entry> m_items;
};
