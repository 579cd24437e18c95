#pragma once
// The queue of calls posted to the user-interface thread from any thread, run in the order they
// came by the thread that made the queue. User-interface services without a toolkit of their
// own (the console, the tests' fake) run their events on it.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace vl {

class CUIThreadQueue {
public:
    // The calling thread becomes the user-interface thread.
    CUIThreadQueue() : m_uiThread(std::this_thread::get_id()) {}

    bool OnUIThread() const { return std::this_thread::get_id() == m_uiThread; }

    void Post(std::function<void()> call);
    // Posts the call and waits until it has run; runs it at once on the user-interface thread.
    void RunAndWait(std::function<void()> call);
    // Runs the oldest posted call; false when none was waiting.
    bool RunOne();
    size_t Pending();
    // Waits until a call has been posted or the time has come; false when none came.
    bool WaitUntil(std::chrono::steady_clock::time_point time);

private:
    std::thread::id m_uiThread;
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<std::function<void()>> m_queue;
};

}  // namespace vl
