#pragma once
// Objects that worker threads hand to one window by posted messages. Post
// keeps the payload under a ticket and posts the ticket as wParam; the
// window's handler takes the payload back with Take and owns it from then
// on. What is never taken is freed here: at once when the post fails, at
// Close when the window goes with messages still queued, at the latest when
// this object goes. A ticket that is unknown (taken already, or dropped at
// Close) gives nothing, so a stale message can never reach a freed object.
//
// Post and PostPlain from any thread; SetWindow, Take and Close on the
// window's own thread.

#include <windows.h>

#include <map>
#include <memory>
#include <mutex>

class CPostedPayloads {
public:
    CPostedPayloads() = default;
    ~CPostedPayloads();
    CPostedPayloads(const CPostedPayloads&) = delete;
    CPostedPayloads& operator=(const CPostedPayloads&) = delete;

    // The window that gets the messages; until it is set every post fails.
    void SetWindow(HWND window);
    // True when posted. False: there is no window, or the platform refused;
    // the payload is freed before Post returns.
    template <typename T> bool Post(UINT message, std::unique_ptr<T> payload)
    {
        auto held = std::make_unique<CHeldValue<T>>();
        held->value = std::move(payload);
        return Keep(message, std::move(held));
    }
    // A message without a payload, to the same window.
    bool PostPlain(UINT message, WPARAM wParam, LPARAM lParam);
    // The payload of a ticket, once; null for an unknown ticket or one that
    // holds another type.
    template <typename T> std::unique_ptr<T> Take(WPARAM ticket)
    {
        std::unique_ptr<CHeld> held = Release(ticket);
        auto* value = dynamic_cast<CHeldValue<T>*>(held.get());
        return value ? std::move(value->value) : nullptr;
    }
    // The window is going: what is queued for it is freed and later posts
    // fail.
    void Close();
    size_t PendingCount() const;

private:
    struct CHeld {
        virtual ~CHeld() = default;
    };
    template <typename T> struct CHeldValue : CHeld {
        std::unique_ptr<T> value;
    };

    bool Keep(UINT message, std::unique_ptr<CHeld> held);
    std::unique_ptr<CHeld> Release(WPARAM ticket);

    mutable std::mutex m_lock;
    HWND m_window = nullptr;
    WPARAM m_nextTicket = 1;
    std::map<WPARAM, std::unique_ptr<CHeld>> m_held;
};
