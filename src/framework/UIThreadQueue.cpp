/*
 * Calls posted from any thread wait in a mutex-guarded deque until the user-interface thread runs
 * them with RunOne.
 */
#include "framework/UIThreadQueue.h"

#include <future>

namespace vl {

void CUIThreadQueue::Post(std::function<void()> call) {
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(call));
    }
    m_posted.notify_all();
}

void CUIThreadQueue::RunAndWait(std::function<void()> call) {
    // Waiting would block the thread that runs the queue.
    if (OnUIThread()) {
        call();
        return;
    }
    std::promise<void> done;
    Post([&] {
        call();
        done.set_value();
    });
    done.get_future().wait();
}

bool CUIThreadQueue::RunOne() {
    std::function<void()> call;
    {
        std::lock_guard lock(m_mutex);
        if (m_queue.empty()) return false;
        call = std::move(m_queue.front());
        m_queue.pop_front();
    }
    // Run outside the lock, so a call may post further calls without deadlocking.
    call();
    return true;
}

size_t CUIThreadQueue::Pending() {
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}

bool CUIThreadQueue::WaitUntil(std::chrono::steady_clock::time_point time) {
    std::unique_lock lock(m_mutex);
    // The predicate also returns at once when calls were posted before the wait began.
    return m_posted.wait_until(lock, time, [this] { return !m_queue.empty(); });
}

}  // namespace vl
