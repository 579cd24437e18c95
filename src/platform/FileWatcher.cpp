/*
 * Keeps one process-wide watcher, with inotify watching the folder that holds each watched path
 * and a low-priority thread that waits on inotify and an eventfd. When a folder reports events,
 * each record in it is checked: a file record notifies when its last-write time changed, and a
 * record for a folder notifies on every event. m_lifeMutex orders thread start and stop, and it is
 * taken before m_mutex, which guards records and folders. The thread starts with the first watch.
 * It stops, dropping every record and folder, when the last watch goes or the watcher is
 * destroyed.
 */
#include "platform/FileWatcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/FileStatus.h"

namespace vl {

namespace {

// Changes of names, attributes and last-write times in a folder.
constexpr uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                   IN_ATTRIB | IN_MODIFY | IN_CLOSE_WRITE;

void LowerThreadPriority() {
    // On Linux a thread's nice value is its own: this lowers the watcher alone.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 19);
}

}  // namespace

// "/a/b.txt" gives "/a/", "/x" gives "/", and "b.txt" gives "", which AddFolder watches as ".".
std::string WatchFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

CFileWatcher::CFileWatcher() = default;

CFileWatcher::~CFileWatcher() {
    std::lock_guard life(m_lifeMutex);
    StopThread();
}

CFileWatcher& CFileWatcher::Instance() {
    static CFileWatcher watcher;
    return watcher;
}

// Returns 0 for an empty or unreadable path, or when the thread cannot start. Otherwise ids count
// up from 1.
uint32_t CFileWatcher::AddWatch(const std::string& path, Notify notify) {
    FileStatus status;
    if (path.empty() || !GetFileStatus(path, status)) return 0;
    std::lock_guard life(m_lifeMutex);
    if (!m_thread.joinable()) StartThread();
    if (!m_thread.joinable()) return 0;
    std::lock_guard lock(m_mutex);
    Record record;
    record.path = path;
    record.folder = WatchFolderOf(path);
    record.isFolder = status.IsDirectory();
    // Folder records keep no time, because Check notifies them on every event.
    record.lastWriteTime = record.isFolder ? 0 : status.lastWriteTime;
    record.notify = std::move(notify);
    const uint32_t id = ++m_lastId;
    AddFolder(record.folder);
    m_records.emplace(id, std::move(record));
    return id;
}

// The value is handed to the record's notify as its first argument.
void CFileWatcher::SetWatchValue(uint32_t id, uint32_t value) {
    std::lock_guard lock(m_mutex);
    if (auto found = m_records.find(id); found != m_records.end()) found->second.value = value;
}

void CFileWatcher::RemoveWatch(uint32_t id) {
    std::lock_guard life(m_lifeMutex);
    bool empty;
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_records.find(id);
        if (found == m_records.end()) return;
        const std::string folder = found->second.folder;
        m_records.erase(found);
        RemoveFolderIfUnused(folder);
        empty = m_records.empty();
    }
    // Stopping closes the inotify and eventfd descriptors, and a later AddWatch opens new ones.
    if (empty) StopThread();
}

bool CFileWatcher::ThreadRunning() const {
    std::lock_guard lock(m_mutex);
    return m_thread.joinable();
}

size_t CFileWatcher::FolderCount() const {
    std::lock_guard lock(m_mutex);
    return m_folders.size();
}

// Expects m_mutex held. A failed inotify_add_watch is stored as wd -1, and Scan skips it.
void CFileWatcher::AddFolder(const std::string& folder) {
    for (const Folder& known : m_folders)
        if (known.path == folder) return;
    const std::string target = folder.empty() ? std::string(".") : folder;
    // inotify gives one descriptor per folder however it is named, so a second text for the
    // same folder shares it.
    m_folders.push_back({folder, ::inotify_add_watch(m_inotify.get(), target.c_str(),
                                                      kFolderEvents)});
}

// The inotify watch is removed only when no other folder text shares its wd, because both texts
// would lose their events otherwise.
void CFileWatcher::RemoveFolderIfUnused(const std::string& folder) {
    for (const auto& [id, record] : m_records)
        if (record.folder == folder) return;
    const auto found = std::find_if(m_folders.begin(), m_folders.end(),
                                    [&](const Folder& f) { return f.path == folder; });
    if (found == m_folders.end()) return;
    const int wd = found->wd;
    m_folders.erase(found);
    if (wd < 0) return;
    for (const Folder& other : m_folders)
        if (other.wd == wd) return;
    ::inotify_rm_watch(m_inotify.get(), wd);
}

// On any failure both descriptors are closed and m_thread stays unjoinable, which AddWatch reports
// as 0.
void CFileWatcher::StartThread() {
    m_inotify.reset(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    m_wake.reset(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    if (!m_inotify || !m_wake) {
        m_inotify.reset();
        m_wake.reset();
        return;
    }
    m_quit = false;
    try {
        std::lock_guard lock(m_mutex);
        m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        m_inotify.reset();
        m_wake.reset();
    }
}

void CFileWatcher::StopThread() {
    if (!m_thread.joinable()) return;
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    // The eventfd write wakes the thread's poll so that it sees m_quit.
    const uint64_t one = 1;
    (void)!::write(m_wake.get(), &one, sizeof one);
    // Waits without the lock: the thread takes it to see the quit flag.
    m_thread.join();
    std::lock_guard lock(m_mutex);
    m_thread = std::thread();
    // The records are dropped along with the thread, so their ids mean nothing afterwards.
    m_records.clear();
    m_folders.clear();
    m_inotify.reset();
    m_wake.reset();
}

// A poll error other than EINTR ends the thread for good.
void CFileWatcher::Run() {
    LowerThreadPriority();
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        pollfd fds[2] = {{m_wake.get(), POLLIN, 0}, {m_inotify.get(), POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
        std::vector<int> wds;
        bool overflow = false;
        if (fds[1].revents & POLLIN) {
            const ssize_t got = RetryOnInterrupt([&] { return ::read(m_inotify.get(), buffer,
                                                                     sizeof buffer); });
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // IN_Q_OVERFLOW means events were lost, so every folder gets scanned.
                if (event->mask & IN_Q_OVERFLOW) overflow = true;
                wds.push_back(event->wd);
                // Each event is its header followed by len bytes of name.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        // Notify callbacks run inside Scan while m_mutex is held.
        std::lock_guard lock(m_mutex);
        if (m_quit) return;
        Scan(wds, overflow);
    }
}

void CFileWatcher::Scan(const std::vector<int>& wds, bool all) {
    for (const Folder& folder : m_folders) {
        // Even when every folder is scanned, folders whose watch failed are skipped.
        if (!all && std::find(wds.begin(), wds.end(), folder.wd) == wds.end()) continue;
        if (folder.wd < 0) continue;
        for (auto& [id, record] : m_records)
            if (record.folder == folder.path) Check(record);
    }
}

// A file that cannot be looked at, such as one that was deleted, gives no notification and keeps
// its old time.
void CFileWatcher::Check(Record& record) {
    if (!record.isFolder) {
        FileStatus status;
        if (!GetFileStatus(record.path, status) || status.lastWriteTime == record.lastWriteTime)
            return;
        record.lastWriteTime = status.lastWriteTime;
    }
    if (record.notify) record.notify(record.value, record.path);
}

}  // namespace vl
