#include "text/TextFunctions.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vl {
namespace {

// Reads up to size bytes, retrying after interruptions; -1 on error.
long ReadSome(int fd, char* buffer, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t got = ::read(fd, buffer + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return static_cast<long>(done);
}

bool StartsWithSignature(const char* bytes, long size) {
    auto b = reinterpret_cast<const unsigned char*>(bytes);
    if (size >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF)))
        return true;
    return size >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF;
}

}  // namespace

int DetectFileKind(const std::string& path) {
    if (path.empty()) return -1;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    enum { kBlock = 4096 };
    char block[kBlock];
    int kind = 1;
    bool first = true;
    for (;;) {
        long got = ReadSome(fd, block, kBlock);
        if (got < 0) {
            // A folder or an unreadable device: not a file we can classify.
            kind = -1;
            break;
        }
        if (first && StartsWithSignature(block, got)) break;
        first = false;
        if (std::memchr(block, 0, static_cast<size_t>(got))) {
            kind = 2;
            break;
        }
        if (got < kBlock) break;
    }
    ::close(fd);
    return kind;
}

}  // namespace vl
