#pragma once
// The process-wide file watcher: documents register the paths they show, and when another
// program changes a registered file's last-write time the registration's notify function is
// called. One background thread at the lowest priority waits on inotify for the folders of the
// registered paths; it runs only while something is watched.
//
//     const uint32_t id = CFileWatcher::Instance().AddWatch(path, [](uint32_t, const std::string& p) {
//         ui.PostToUIThread([p] { ... });   // called on the watcher thread: hand it over
//     });
//     ...
//     CFileWatcher::Instance().RemoveWatch(id);

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/FileDescriptor.h"

namespace vl {

class CFileWatcher {
public:
    // Called on the watcher thread with the registration's value and its path, while the
    // watcher's lock is held: it must only hand the news on (post it), never wait.
    using Notify = std::function<void(uint32_t value, const std::string& path)>;

    CFileWatcher();
    ~CFileWatcher();
    CFileWatcher(const CFileWatcher&) = delete;
    CFileWatcher& operator=(const CFileWatcher&) = delete;

    static CFileWatcher& Instance();

    // Registers a path; 0 (and nothing registered) when it is neither an existing folder nor a
    // file whose last-write time can be read. Identifiers count up from 1 and are never reused.
    uint32_t AddWatch(const std::string& path, Notify notify);
    void SetWatchValue(uint32_t id, uint32_t value);
    // Forgets a registration; removing the last one ends the thread before it returns.
    void RemoveWatch(uint32_t id);

    bool ThreadRunning() const;
    // Distinct folders being watched.
    size_t FolderCount() const;

private:
    struct Record {
        std::string path;
        std::string folder;
        int64_t lastWriteTime = 0;  // unused for a folder
        bool isFolder = false;
        Notify notify;
        uint32_t value = 0;
    };
    struct Folder {
        std::string path;  // compared as text: two texts naming one folder are two entries
        int wd = -1;       // -1 when inotify refused it: the folder then reports nothing
    };

    void AddFolder(const std::string& folder);
    void RemoveFolderIfUnused(const std::string& folder);
    void StartThread();
    void StopThread();
    void Run();
    // Checks the records of the folders the events named; a queue overflow checks them all.
    void Scan(const std::vector<int>& wds, bool all);
    void Check(Record& record);

    // Serialises registration and removal, so that a thread being stopped is never counted on
    // by a new registration.
    std::mutex m_lifeMutex;
    mutable std::mutex m_mutex;
    std::unordered_map<uint32_t, Record> m_records;
    std::vector<Folder> m_folders;
    uint32_t m_lastId = 0;
    UniqueFd m_inotify;
    UniqueFd m_wake;  // eventfd: wakes the thread to end it
    bool m_quit = false;
    std::thread m_thread;
};

// The folder part of a path, up to and including its last "/"; empty for a bare name.
std::string WatchFolderOf(const std::string& path);

}  // namespace vl
