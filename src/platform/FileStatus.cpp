/*
 * Fills FileStatus through statx, by path, by open descriptor or by an entry name inside an open
 * folder, with all three going through Query. It also converts times both ways between timespec
 * and the 100-nanosecond count FileStatus keeps. A failed query resets the status to its defaults,
 * so callers never see stale fields.
 */
#include "platform/FileStatus.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace vl {
namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t kEpochDifference = 11644473600LL;
constexpr int64_t kUnitsPerSecond = 10000000LL;

// Sub-100-nanosecond parts are dropped: tv_sec 0 and tv_nsec 250 give 11644473600 * 10000000 + 2.
int64_t FromStatx(const statx_timestamp& t) {
    return (t.tv_sec + kEpochDifference) * kUnitsPerSecond + t.tv_nsec / 100;
}

bool Query(int dirFd, const char* path, int flags, FileStatus& status, int* error) {
    struct statx sx;
    if (::statx(dirFd, path, flags, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) {
        if (error) *error = errno;
        status = FileStatus{};
        return false;
    }
    status.size = sx.stx_size;
    status.mode = sx.stx_mode;
    status.lastWriteTime = FromStatx(sx.stx_mtime);
    status.lastAccessTime = FromStatx(sx.stx_atime);
    // statx reports the birth time only when the file system keeps one, and it says so in
    // stx_mask; otherwise creationTime stays 0.
    status.creationTime = (sx.stx_mask & STATX_BTIME) ? FromStatx(sx.stx_btime) : 0;
    return true;
}

}  // namespace

bool FileStatus::IsDirectory() const {
    return S_ISDIR(mode);
}
bool FileStatus::IsRegular() const {
    return S_ISREG(mode);
}
bool FileStatus::IsSymbolicLink() const {
    return S_ISLNK(mode);
}

// An empty path fails with ENOENT before statx is called.
bool GetFileStatus(const std::string& path, FileStatus& status, bool followLinks, int* error) {
    if (path.empty()) {
        if (error) *error = ENOENT;
        status = FileStatus{};
        return false;
    }
    return Query(AT_FDCWD, path.c_str(), followLinks ? 0 : AT_SYMLINK_NOFOLLOW, status, error);
}

// The empty name with AT_EMPTY_PATH makes statx describe the descriptor itself.
bool GetFileStatus(int fd, FileStatus& status, int* error) {
    return Query(fd, "", AT_EMPTY_PATH, status, error);
}

bool GetFileStatusAt(int folderFd, const char* name, FileStatus& status, bool followLinks,
                     int* error) {
    return Query(folderFd, name, followLinks ? 0 : AT_SYMLINK_NOFOLLOW, status, error);
}

int64_t FileTimeFromTimespec(const timespec& time) {
    return (static_cast<int64_t>(time.tv_sec) + kEpochDifference) * kUnitsPerSecond +
           time.tv_nsec / 100;
}

// Rounds toward negative infinity so that tv_nsec stays in [0, 1e9): fileTime -1 gives seconds -1
// and rest 9999999, so tv_nsec is 999999900.
timespec TimespecFromFileTime(int64_t fileTime) {
    int64_t seconds = fileTime / kUnitsPerSecond;
    int64_t rest = fileTime % kUnitsPerSecond;
    if (rest < 0) {
        rest += kUnitsPerSecond;
        --seconds;
    }
    timespec time{};
    time.tv_sec = static_cast<time_t>(seconds - kEpochDifference);
    time.tv_nsec = static_cast<long>(rest * 100);
    return time;
}

// stat follows symbolic links, so a link and its target count as the same file.
bool IsSameFile(const std::string& first, const std::string& second) {
    struct stat a {};
    struct stat b {};
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace vl
