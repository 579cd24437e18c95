#include "platform/ThreadEvent.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vl {

void CThreadEvent::Set() {
    {
        const std::lock_guard lock(m_mutex);
        m_signalled = true;
    }
    if (m_manual)
        m_changed.notify_all();
    else
        m_changed.notify_one();
}

void CThreadEvent::Reset() {
    const std::lock_guard lock(m_mutex);
    m_signalled = false;
}

void CThreadEvent::Wait() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_signalled; });
    if (!m_manual) m_signalled = false;
}

bool CThreadEvent::IsSet() const {
    const std::lock_guard lock(m_mutex);
    return m_signalled;
}

void SetLowestThreadPriority() {
    // On Linux a thread's nice value is its own: PRIO_PROCESS with a thread id names the thread.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 19);
}

}  // namespace vl
