#include "binary/BinaryCompareThread.h"

#include <system_error>

#include "binary/BinaryCompareContext.h"

namespace vl {

CBinaryCompareThread::~CBinaryCompareThread() { Shutdown(); }

void CBinaryCompareThread::Start(Notify notify) {
    if (m_worker.joinable()) {
        Cancel();
    } else {
        try {
            m_worker = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            // No thread to be had: the comparison runs here, and the state is still right.
            m_context.CompareAll(m_cancel);
            if (notify) notify();
            return;
        }
    }
    {
        const std::lock_guard lock(m_notifyLock);
        m_notify = std::move(notify);
    }
    m_cancel = false;
    m_stop.Reset();
    m_exited.Reset();
    // Not idle from now on, so that a Cancel right after this waits for the comparison asked
    // for here rather than passing before the worker has woken.
    m_idle.Reset();
    m_start.Set();
}

void CBinaryCompareThread::Cancel() {
    m_cancel = true;
    m_idle.Wait();
    m_cancel = false;
}

void CBinaryCompareThread::Shutdown() {
    if (!m_worker.joinable()) return;
    Cancel();
    m_stop.Set();
    m_start.Set();
    m_exited.Wait();
    m_worker.join();
}

void CBinaryCompareThread::Run() {
    SetLowestThreadPriority();
    for (;;) {
        m_start.Wait();
        if (m_stop.IsSet()) break;
        m_idle.Reset();
        Notify notify;
        {
            const std::lock_guard lock(m_notifyLock);
            notify = m_notify;
        }
        m_context.CompareAll(m_cancel);
        m_idle.Set();
        if (notify) notify();
    }
    m_exited.Set();
}

}  // namespace vl
