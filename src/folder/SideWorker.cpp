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
            m_done.notify_one();
        }
    }

    std::mutex m_user;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    const std::function<void()>* m_call = nullptr;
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

void RunBothSides(const std::function<void()>& here, const std::function<void()>& there) {
    CSideWorker* const worker = Worker();
    std::unique_lock user(worker->User(), std::try_to_lock);
    if (!user.owns_lock()) {
        here();
        there();
        return;
    }
    worker->Start(&there);
    std::exception_ptr error;
    try {
        here();
    } catch (...) {
        error = std::current_exception();
    }
    worker->Wait();
    if (error) std::rethrow_exception(error);
}

}  // namespace vl
