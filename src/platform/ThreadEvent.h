#pragma once
// The events that a worker thread and its owner hand work and completion over with, and the
// lowest scheduling priority for a worker that must never slow the user down.
//
//     CThreadEvent start(CThreadEvent::kAutoReset);
//     start.Set();          // owner
//     start.Wait();         // worker: goes on once, then waits again

#include <condition_variable>
#include <mutex>

namespace vl {

class CThreadEvent {
public:
    enum Reset { kAutoReset, kManualReset };

    explicit CThreadEvent(Reset reset, bool signalled = false)
        : m_manual(reset == kManualReset), m_signalled(signalled) {}
    CThreadEvent(const CThreadEvent&) = delete;
    CThreadEvent& operator=(const CThreadEvent&) = delete;

    // Signals the event: every waiter of a manual-reset event goes on, and one waiter of an
    // auto-reset event, which is then unsignalled again.
    void Set();
    void Reset();
    // Waits until the event is signalled; an auto-reset event is taken back in the same step.
    void Wait();
    // Whether it is signalled, without waiting or taking it.
    bool IsSet() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    const bool m_manual;
    bool m_signalled;
};

// Lowers the calling thread (not the process) to the lowest priority there is, nice 19.
void SetLowestThreadPriority();

}  // namespace vl
