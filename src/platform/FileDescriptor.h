#pragma once
// Owning file descriptors and the loops every reader and writer needs around read and write:
// whole transfers, retries after a signal, and reading a file of unknown length to its end
// under a limit.
//
//     UniqueFd file = OpenFile(path, O_RDONLY | O_CLOEXEC);
//     if (!file) return errno;
//     char head[3];
//     const IoResult got = ReadAll(file.get(), head, sizeof head);

#include <fcntl.h>
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace vl {

// Repeats a system call that a signal interrupted before it did anything.
template <class Call>
auto RetryOnInterrupt(Call call) -> decltype(call()) {
    decltype(call()) result;
    do
        result = call();
    while (result == -1 && errno == EINTR);
    return result;
}

// A file descriptor that is closed when its owner goes away. Move-only.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) noexcept : m_fd(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& other) noexcept : m_fd(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    [[nodiscard]] int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    // Gives the descriptor up without closing it.
    [[nodiscard]] int release() noexcept {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    // Closes what is held (errors ignored) and takes fd instead.
    void reset(int fd = -1) noexcept;
    // Closes now; 0, or the errno value with which close reported a failed write-back, which a
    // writer must not ignore.
    [[nodiscard]] int Close() noexcept;

private:
    int m_fd = -1;
};

// open(2), retried after interruptions (opening a FIFO may wait for its other end). Test the
// result for validity; errno tells why it failed.
[[nodiscard]] UniqueFd OpenFile(const std::string& path, int flags, mode_t mode = 0);

// Opens a regular file (through links) for reading without blocking. A FIFO, device or socket is
// never opened (`*stream` set): opening a FIFO lets a writer that waits for a reader start, and
// reading would take bytes that the reader that follows needs. Invalid when the path cannot be
// opened or is not a regular file, with the errno value or kErrorNotRegularFile in *error.
[[nodiscard]] UniqueFd OpenRegularFile(const std::string& path, bool* stream = nullptr,
                                       int* error = nullptr);

// How far a transfer went: the bytes moved, and the errno value that stopped it (0 when all was
// moved, or when reading met the end first).
struct IoResult {
    size_t size = 0;
    int error = 0;
    bool Ok() const { return error == 0; }
};

// One read(2), retried after interruptions: the bytes read, 0 at the end, -1 with errno set. A
// short read of a regular file is its end, where the caller knows the size to expect.
[[nodiscard]] ssize_t ReadOnce(int fd, char* data, size_t size);
// Reads until `size` bytes are in or the end comes.
[[nodiscard]] IoResult ReadAll(int fd, char* data, size_t size);
// Reads from `offset` on until `size` bytes are in or the end comes; the file position stays.
[[nodiscard]] IoResult PreadAll(int fd, char* data, size_t size, off_t offset);
// Writes all `size` bytes; a write that takes nothing fails with EIO.
[[nodiscard]] IoResult WriteAll(int fd, const char* data, size_t size);
// Writes all `size` bytes from `offset` on; the file position stays.
[[nodiscard]] IoResult PwriteAll(int fd, const char* data, size_t size, off_t offset);

// How far a copy between two descriptors went: the bytes written, and the errno value that stopped
// it with the side it came from.
struct TransferResult {
    uint64_t size = 0;
    int error = 0;
    bool readFailed = false;  // the error came from reading, so nothing wrong was written
    bool Ok() const { return error == 0; }
};

// Copies from the position of `from` to its end into `to` at its position: inside the kernel
// where the file systems allow it, else through a buffer.
[[nodiscard]] TransferResult CopyToEnd(int from, int to);

// What a pipe, device or file is read to at most, when all of it is held in memory: a device such
// as /dev/zero never ends, and a file may grow while it is read.
constexpr uint64_t kMaxReadBytes = uint64_t{4} << 30;

// Memory for ReadToEnd: returns at least `capacity` bytes that begin with the `used` bytes read
// so far (moved there when the memory moves), or null when there is no more memory.
using GrowBuffer = std::function<char*(size_t capacity, size_t used)>;

// Reads the descriptor to its end into memory from `grow`, first asking for `sizeHint` bytes (the
// size the file reports; 0 when it reports none). More than `maxBytes` fails with EFBIG rather than
// filling memory; exactly `maxBytes` is read whole. Running out of memory fails with ENOMEM.
[[nodiscard]] IoResult ReadToEnd(int fd, uint64_t sizeHint, uint64_t maxBytes,
                                 const GrowBuffer& grow);

// Opens /dev/null in place of a closed standard input, output or error, the wrong way round so that
// reading or writing it fails as before. A program started with one of them closed would otherwise
// hand that number to the next file it opens, and a message meant for the terminal would land in
// that file. Call first thing in main.
void OpenClosedStandardDescriptors();

}  // namespace vl
