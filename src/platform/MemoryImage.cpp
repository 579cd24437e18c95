#include "platform/MemoryImage.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vl {
namespace {

// Large images get huge pages where the system allows, which saves most of the page faults of
// filling them.
void* AdviseLarge(void* memory, size_t bytes) {
#ifdef MADV_HUGEPAGE
    if (bytes >= (size_t{4} << 20)) ::madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    return memory;
}

bool WaitForInput(int fd) {
    pollfd wanted{fd, POLLIN, 0};
    return RetryOnInterrupt([&] { return ::poll(&wanted, 1, -1); }) >= 0;
}

}  // namespace

MemoryImage::~MemoryImage() {
    Close();
}

bool MemoryImage::Open(const std::string& path, uint64_t maxStreamBytes) {
    Close();
    m_failedFunction.clear();
    m_error = 0;
    // Not blocking, so that opening a device that waits (a modem line) cannot hang.
    m_fd = OpenFile(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (!m_fd) return Fail("open", errno);
    struct stat st;
    if (::fstat(m_fd.get(), &st) != 0) return Fail("fstat", errno);
    if (S_ISDIR(st.st_mode)) return Fail("open", EISDIR);
    // A FIFO whose writer has not come yet reads as empty. Waiting for input first waits for the
    // writer, as diff does; it also ends when a writer came and went before, leaving its bytes.
    if (S_ISFIFO(st.st_mode) && !WaitForInput(m_fd.get())) return Fail("poll", errno);
    if (!S_ISREG(st.st_mode)) {
        const int flags = ::fcntl(m_fd.get(), F_GETFL);
        if (flags >= 0) ::fcntl(m_fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    }
    // A regular file may say it is longer than the limit for streams; it may not grow past both.
    const uint64_t size = S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
    return ReadAllOf(size, std::max(size, maxStreamBytes));
}

bool MemoryImage::ReadAllOf(uint64_t sizeHint, uint64_t maxBytes) {
    // Reading to the end rather than to the reported size: a file that shrinks or grows while it
    // is read gives what it held, and a /proc file that reports size 0 gives its content.
    const IoResult got = ReadToEnd(m_fd.get(), sizeHint, maxBytes,
                                   [this](size_t capacity, size_t) { return Grow(capacity); });
    m_size = got.size;
    if (!got.Ok()) return Fail("read", got.error);
    if (m_size == 0 && m_data) {
        ::munmap(m_data, m_capacity);
        m_data = nullptr;
        m_capacity = 0;
    }
    return true;
}

char* MemoryImage::Grow(size_t capacity) {
    void* memory = m_data ? ::mremap(m_data, m_capacity, capacity, MREMAP_MAYMOVE)
                          : ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE,
                                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    m_data = static_cast<char*>(AdviseLarge(memory, capacity));
    m_capacity = capacity;
    return m_data;
}

void MemoryImage::Close() {
    if (m_data) ::munmap(m_data, m_capacity);
    m_fd.reset();
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
}

bool MemoryImage::Fail(const char* function, int error) {
    Close();
    m_failedFunction = function;
    m_error = error;
    return false;
}

void MemoryImage::ReleaseBefore(const char* upTo) {
    if (!m_data || upTo <= m_data) return;
    const uintptr_t start = reinterpret_cast<uintptr_t>(m_data);
    const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t end = reinterpret_cast<uintptr_t>(std::min(upTo, End())) / page * page;
    if (end > start) ::madvise(m_data, end - start, MADV_DONTNEED);
}

}  // namespace vl
