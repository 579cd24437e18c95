#pragma once
// The worker that computes a binary comparison's overall state at the lowest priority, one
// comparison at a time: a new Start cancels the comparison that runs (at its next block) and
// waits for it, so the state is always that of the latest start.
//
//     CBinaryCompareThread worker(context);
//     context.SetState(kBinaryStateComparing);   // views show "Comparing" at once
//     worker.Start([&] { postToInterface(redrawAll); });

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/ThreadEvent.h"

namespace vl {

class CBinaryCompareContext;

class CBinaryCompareThread {
public:
    // Called on the worker when a comparison has finished; the interface posts itself a redraw.
    using Notify = std::function<void()>;

    explicit CBinaryCompareThread(CBinaryCompareContext& context) : m_context(context) {}
    virtual ~CBinaryCompareThread();
    CBinaryCompareThread(const CBinaryCompareThread&) = delete;
    CBinaryCompareThread& operator=(const CBinaryCompareThread&) = delete;

    // Starts a comparison, cancelling and waiting for one that runs; makes the worker on first
    // use.
    void Start(Notify notify);
    // Stops the comparison that runs at its next block and waits until the worker is idle.
    void Cancel();
    // Waits until no comparison runs.
    void WaitIdle() { m_idle.Wait(); }
    // Cancels and ends the worker; done by the destructor too.
    void Shutdown();

private:
    void Run();

    CBinaryCompareContext& m_context;
    std::thread m_worker;
    std::atomic<bool> m_cancel{false};
    std::mutex m_notifyLock;
    Notify m_notify;
    CThreadEvent m_start{CThreadEvent::kAutoReset};
    CThreadEvent m_idle{CThreadEvent::kManualReset, /*signalled=*/true};
    CThreadEvent m_stop{CThreadEvent::kAutoReset};
    CThreadEvent m_exited{CThreadEvent::kAutoReset};
};

}  // namespace vl
