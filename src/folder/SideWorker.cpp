#include "folder/SideWorker.h"

#include <unistd.h>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace vl {
namespace {

// One helper thread that runs one call at a time for whoever holds it.
class CSideWorker {
public:
    CSideWorker() : m_thread([this] { Loop(); }) { m_thread.detach(); }

    // Taken by one caller for the length of a call.
    std::mutex& User() { return m_user; }

    void Start(const std::function<void()>* call) {
        {
            std::lock_guard lock(m_mutex);
            m_call = call;
            m_error = nullptr;
        }
        m_wake.notify_one();
    }

    // Takes back a call that the helper has not begun; whether it was taken back.
    bool Withdraw() {
        std::lock_guard lock(m_mutex);
        if (!m_call || m_running) return false;
        m_call = nullptr;
        return true;
    }

    void Wait() {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] { return m_call == nullptr; });
        if (m_error) std::rethrow_exception(std::exchange(m_error, nullptr));
    }

private:
    void Loop() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_call != nullptr; });
            const std::function<void()>& call = *m_call;
            m_running = true;
            lock.unlock();
            std::exception_ptr error;
            try {
                call();
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            m_error = error;
            m_call = nullptr;
            m_running = false;
            m_done.notify_one();
        }
    }

    std::mutex m_user;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    const std::function<void()>* m_call = nullptr;
    bool m_running = false;
    std::exception_ptr m_error;
    std::thread m_thread;
};

// The process's helper, made on first use and never destroyed: it waits for work until the
// process ends. A child made by fork has no helper thread, though it has a copy of the parent's
// object: it makes its own.
CSideWorker* Worker() {
    static std::mutex mutex;
    static CSideWorker* worker = nullptr;
    static pid_t owner = 0;
    std::lock_guard lock(mutex);
    if (!worker || owner != ::getpid()) {
        worker = new CSideWorker;
        owner = ::getpid();
    }
    return worker;
}

}  // namespace

namespace {

// Runs `here` while the helper runs `there`; `there` is withdrawn instead of waited for when
// `optional` and the helper has not begun it by the time `here` returns. Without the helper
// (busy for another caller) `there` runs here unless it is optional.
void RunWithHelper(const std::function<void()>& here, const std::function<void()>& there,
                   bool optional) {
    CSideWorker* const worker = Worker();
    std::unique_lock user(worker->User(), std::try_to_lock);
    if (!user.owns_lock()) {
        here();
        if (!optional) there();
        return;
    }
    worker->Start(&there);
    std::exception_ptr error;
    try {
        here();
    } catch (...) {
        error = std::current_exception();
    }
    if (!optional || !worker->Withdraw()) worker->Wait();
    if (error) std::rethrow_exception(error);
}

}  // namespace

void RunBothSides(const std::function<void()>& here, const std::function<void()>& there) {
    RunWithHelper(here, there, /*optional=*/false);
}

void ShareWithHelper(const std::function<void()>& here, const std::function<void()>& there) {
    RunWithHelper(here, there, /*optional=*/true);
}

}  // namespace vl
