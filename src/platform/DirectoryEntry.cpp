/*
 * Lists a folder's entries, skipping "." and "..". Each entry's status is read relative to the
 * open directory without following links, turned into a DirectoryEntry with attribute bits, and
 * passed to a visitor, which can stop the walk. ReadDirectoryEntries collects the entries into a
 * vector.
 */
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

// Anything that is neither a directory, a regular file nor a link, such as a device, socket or
// pipe, is marked system. A leading dot marks the entry hidden.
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

bool ForEachDirectoryEntry(const std::string& folder,
                           const std::function<bool(DirectoryEntry&)>& visit, int* error) {
    std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir) {
        if (error) *error = errno;
        return false;
    }
    // One entry is reused for every visit. Each field below is reassigned before the visitor runs,
    // so a visitor may move from it, as ReadDirectoryEntries does.
    DirectoryEntry entry;
    for (;;) {
        errno = 0;  // readdir tells the end of the folder from a failure only by errno
        const dirent* raw = readdir(dir.get());
        if (!raw) break;
        if (IsDotOrDotDot(raw->d_name)) continue;
        FileStatus status;
        // Entries whose status cannot be read, for example one removed after readdir returned it,
        // are skipped and report no error.
        if (!GetFileStatusAt(dirfd(dir.get()), raw->d_name, status, /*followLinks=*/false))
            continue;
        entry.name = raw->d_name;
        entry.attributes = AttributesOf(entry.name, status);
        entry.size = entry.IsFolder() ? 0 : status.size;
        entry.creationTime = status.creationTime;
        entry.lastAccessTime = status.lastAccessTime;
        entry.lastWriteTime = status.lastWriteTime;
        entry.symbolicLink = status.IsSymbolicLink();
        // A visitor that stops early still counts as success. The DirCloser closes the directory
        // on this path too.
        if (!visit(entry)) return true;
    }
    // errno was reset before the last readdir, so a failed status read of a skipped entry cannot
    // be mistaken for a listing error here.
    if (errno != 0) {
        if (error) *error = errno;
        return false;
    }
    return true;
}

bool ReadDirectoryEntries(const std::string& folder, std::vector<DirectoryEntry>& entries,
                          int* error) {
    // Entries are read into a separate vector first, so on failure the caller's vector is left
    // unchanged.
    std::vector<DirectoryEntry> read;
    const bool listed = ForEachDirectoryEntry(
        folder,
        [&read](DirectoryEntry& entry) {
            read.push_back(std::move(entry));
            return true;
        },
        error);
    if (!listed) return false;
    // An empty target takes the whole vector by move. Otherwise the new entries are appended after
    // the existing ones.
    if (entries.empty()) {
        entries = std::move(read);
        return true;
    }
    entries.insert(entries.end(), std::make_move_iterator(read.begin()),
                   std::make_move_iterator(read.end()));
    return true;
}

}  // namespace vl
