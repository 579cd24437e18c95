#include "platform/DirectoryEntry.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace vl {
namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

bool IsDotOrDotDot(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

}  // namespace

uint32_t AttributesOf(const std::string& name, const FileStatus& status) {
    uint32_t attributes = 0;
    if (status.IsDirectory()) {
        attributes |= DirectoryEntry::kDirectory;
    } else if (!status.IsRegular() && !status.IsSymbolicLink()) {
        attributes |= DirectoryEntry::kSystem;
    }
    // A link's own permission bits are always all set, so a link is never read-only.
    if ((status.mode & S_IWUSR) == 0) attributes |= DirectoryEntry::kReadOnly;
    if (!name.empty() && name[0] == '.') attributes |= DirectoryEntry::kHidden;
    return attributes;
}

bool ReadDirectoryEntries(const std::string& folder, std::vector<DirectoryEntry>& entries,
                          int* error) {
    std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir) {
        if (error) *error = errno;
        return false;
    }
    std::vector<DirectoryEntry> read;
    int readError = 0;
    for (;;) {
        errno = 0;  // readdir tells the end of the folder from a failure only by errno
        const dirent* raw = readdir(dir.get());
        if (!raw) {
            readError = errno;
            break;
        }
        if (IsDotOrDotDot(raw->d_name)) continue;
        FileStatus status;
        if (!GetFileStatusAt(dirfd(dir.get()), raw->d_name, status, /*followLinks=*/false))
            continue;
        DirectoryEntry& entry = read.emplace_back();
        entry.name = raw->d_name;
        entry.attributes = AttributesOf(entry.name, status);
        entry.size = entry.IsFolder() ? 0 : status.size;
        entry.creationTime = status.creationTime;
        entry.lastAccessTime = status.lastAccessTime;
        entry.lastWriteTime = status.lastWriteTime;
    }
    if (readError != 0) {
        if (error) *error = readError;
        return false;
    }
    entries.insert(entries.end(), std::make_move_iterator(read.begin()),
                   std::make_move_iterator(read.end()));
    return true;
}

}  // namespace vl
