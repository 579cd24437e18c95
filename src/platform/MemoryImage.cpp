#include "platform/MemoryImage.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vl {
namespace {

// At a stream's size limit, one byte more tells a stream of exactly the limit (0) from a longer
// one (EFBIG) or a failed read (its error).
int StreamEndError(int fd) {
    char probe;
    ssize_t got;
    do
        got = ::read(fd, &probe, 1);
    while (got < 0 && errno == EINTR);
    if (got == 0) return 0;
    return got < 0 ? errno : EFBIG;
}

}  // namespace

MemoryImage::~MemoryImage() {
    Close();
}

bool MemoryImage::Open(const std::string& path, uint64_t maxStreamBytes) {
    Close();
    m_failedFunction.clear();
    m_error = 0;
    // Non-blocking, so that opening a FIFO without a writer cannot hang; cleared again below.
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0) return Fail("open", errno);
    struct stat st;
    if (::fstat(m_fd, &st) != 0) return Fail("fstat", errno);
    if (S_ISDIR(st.st_mode)) return Fail("open", EISDIR);
    if (!S_ISREG(st.st_mode)) {
        const int flags = ::fcntl(m_fd, F_GETFL);
        if (flags >= 0) ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK);
        return ReadStream(maxStreamBytes);
    }
    m_size = static_cast<uint64_t>(st.st_size);
    if (m_size == 0) return true;
    void* image = ::mmap(nullptr, m_size, PROT_READ, MAP_SHARED, m_fd, 0);
    if (image == MAP_FAILED) return Fail("mmap", errno);
    m_data = static_cast<const char*>(image);
    m_mapped = true;
    return true;
}

bool MemoryImage::ReadStream(uint64_t maxBytes) {
    size_t capacity = 0;
    char* buffer = nullptr;
    size_t used = 0;
    for (;;) {
        if (used >= maxBytes) {
            const int error = StreamEndError(m_fd);
            if (error == 0) break;
            std::free(buffer);
            return Fail("read", error);
        }
        if (used == capacity) {
            capacity = capacity ? capacity * 2 : 65536;
            capacity = static_cast<size_t>(std::min<uint64_t>(capacity, maxBytes));
            char* bigger = static_cast<char*>(std::realloc(buffer, capacity));
            if (!bigger) {
                std::free(buffer);
                return Fail("read", ENOMEM);
            }
            buffer = bigger;
        }
        const ssize_t got = ::read(m_fd, buffer + used, capacity - used);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            std::free(buffer);
            return Fail("read", error);
        }
        if (got == 0) break;
        used += static_cast<size_t>(got);
    }
    if (used == 0) {
        std::free(buffer);
        return true;
    }
    m_data = buffer;
    m_size = used;
    return true;
}

void MemoryImage::Close() {
    if (m_data) {
        if (m_mapped)
            ::munmap(const_cast<char*>(m_data), m_size);
        else
            std::free(const_cast<char*>(m_data));
    }
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_data = nullptr;
    m_size = 0;
    m_mapped = false;
}

bool MemoryImage::Fail(const char* function, int error) {
    Close();
    m_failedFunction = function;
    m_error = error;
    return false;
}

void MemoryImage::ReleaseBefore(const char* upTo) {
    if (!m_mapped || upTo <= m_data) return;
    const uintptr_t start = reinterpret_cast<uintptr_t>(m_data);
    const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t end = reinterpret_cast<uintptr_t>(std::min(upTo, End())) / page * page;
    if (end > start) ::madvise(const_cast<char*>(m_data), end - start, MADV_DONTNEED);
}

}  // namespace vl
