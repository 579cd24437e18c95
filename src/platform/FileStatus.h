#pragma once
// The status of a file: size, times and mode. Times are in 100-nanosecond units since
// 1601-01-01 UTC, the form in which comparison files store them.

#include <cstdint>
#include <ctime>
#include <string>

namespace vl {

struct FileStatus {
    uint64_t size = 0;
    int64_t lastWriteTime = 0;
    int64_t lastAccessTime = 0;
    int64_t creationTime = 0;  // 0 when the file system does not keep it
    uint32_t mode = 0;         // st_mode: type and permission bits

    bool IsDirectory() const;
    bool IsRegular() const;
    bool IsSymbolicLink() const;
};

// The status of the path; followLinks false looks at a symbolic link itself. On failure returns
// false with the errno value in *error.
[[nodiscard]] bool GetFileStatus(const std::string& path, FileStatus& status,
                                 bool followLinks = true, int* error = nullptr);
// Whether both paths exist and name the same file (links followed): a page about to be written
// over one of the files it was made from.
bool IsSameFile(const std::string& first, const std::string& second);
// The status of an open descriptor.
[[nodiscard]] bool GetFileStatus(int fd, FileStatus& status, int* error = nullptr);
// The status of an entry of the open folder `folderFd`, without resolving the folder's path again
// for each of its entries.
[[nodiscard]] bool GetFileStatusAt(int folderFd, const char* name, FileStatus& status,
                                   bool followLinks = true, int* error = nullptr);

int64_t FileTimeFromTimespec(const timespec& time);
timespec TimespecFromFileTime(int64_t fileTime);

}  // namespace vl
