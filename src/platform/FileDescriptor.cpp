#include "platform/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/SystemError.h"

#include <algorithm>

namespace vl {
namespace {

// The first piece of a stream that reports no size, and the least step by which memory grows.
constexpr size_t kFirstStreamPiece = 65536;

}  // namespace

void UniqueFd::reset(int fd) noexcept {
    // close is never retried: on Linux the descriptor is gone even when close reports EINTR.
    if (m_fd >= 0) ::close(m_fd);
    m_fd = fd;
}

int UniqueFd::Close() noexcept {
    const int fd = release();
    if (fd < 0) return 0;
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

UniqueFd OpenFile(const std::string& path, int flags, mode_t mode) {
    return UniqueFd(RetryOnInterrupt([&] { return ::open(path.c_str(), flags, mode); }));
}

namespace {

// Reads until size bytes have come, the end is met or a call fails; readAt(offset, count) reads
// count bytes into data + offset.
template <typename Read>
IoResult ReadUntilFull(size_t size, Read readAt) {
    IoResult result;
    while (result.size < size) {
        const ssize_t got =
            RetryOnInterrupt([&] { return readAt(result.size, size - result.size); });
        if (got < 0) {
            result.error = errno;
            break;
        }
        if (got == 0) break;
        result.size += static_cast<size_t>(got);
    }
    return result;
}

}  // namespace

UniqueFd OpenRegularFile(const std::string& path, bool* stream, int* error) {
    const auto fail = [error](int number) {
        if (error) *error = number;
        return UniqueFd();
    };
    if (path.empty()) return fail(ENOENT);
    // Looked at before it is opened, so that no FIFO is ever opened.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return fail(errno);
    if (S_ISDIR(st.st_mode)) return fail(EISDIR);
    if (!S_ISREG(st.st_mode)) {
        if (stream) *stream = true;
        return fail(kErrorNotRegularFile);
    }
    UniqueFd fd = OpenFile(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (!fd) return fail(errno);
    // Looked at again, in case something else took the name in between.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return fail(kErrorNotRegularFile);
    return fd;
}

ssize_t ReadOnce(int fd, char* data, size_t size) {
    return RetryOnInterrupt([&] { return ::read(fd, data, size); });
}

IoResult ReadAll(int fd, char* data, size_t size) {
    return ReadUntilFull(size,
                         [&](size_t done, size_t count) { return ::read(fd, data + done, count); });
}

IoResult PreadAll(int fd, char* data, size_t size, off_t offset) {
    return ReadUntilFull(size, [&](size_t done, size_t count) {
        return ::pread(fd, data + done, count, offset + static_cast<off_t>(done));
    });
}

namespace {

// Writes until size bytes are out or a call fails; writeAt(offset, count) writes count bytes from
// data + offset.
template <typename Write>
IoResult WriteUntilDone(size_t size, Write writeAt) {
    IoResult result;
    while (result.size < size) {
        const ssize_t put =
            RetryOnInterrupt([&] { return writeAt(result.size, size - result.size); });
        if (put <= 0) {
            result.error = put == 0 ? EIO : errno;
            break;
        }
        result.size += static_cast<size_t>(put);
    }
    return result;
}

}  // namespace

IoResult WriteAll(int fd, const char* data, size_t size) {
    return WriteUntilDone(size,
                          [&](size_t done, size_t count) { return ::write(fd, data + done, count); });
}

IoResult PwriteAll(int fd, const char* data, size_t size, off_t offset) {
    return WriteUntilDone(size, [&](size_t done, size_t count) {
        return ::pwrite(fd, data + done, count, offset + static_cast<off_t>(done));
    });
}

namespace {

// Moves what copy_file_range can; false when it cannot start, and the buffer must do it all.
bool CopyInKernel(int from, int to, TransferResult& result) {
    constexpr size_t kStep = size_t{1} << 30;
    for (;;) {
        const ssize_t moved = RetryOnInterrupt(
            [&] { return ::copy_file_range(from, nullptr, to, nullptr, kStep, 0); });
        if (moved < 0) {
            // Not supported between these files: the buffer does it, unless something was
            // moved already and the failure is real.
            if (result.size == 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS ||
                                     errno == EOPNOTSUPP || errno == EBADF))
                return false;
            result.error = errno;
            return true;
        }
        // Some file systems (/proc, /sys) report size 0 and give nothing here; read() knows.
        if (moved == 0) return result.size > 0;
        result.size += static_cast<uint64_t>(moved);
    }
}

}  // namespace

TransferResult CopyToEnd(int from, int to) {
    TransferResult result;
    if (CopyInKernel(from, to, result)) return result;
    char block[65536];
    for (;;) {
        const IoResult got = ReadAll(from, block, sizeof block);
        if (!got.Ok()) {
            result.error = got.error;
            result.readFailed = true;
            return result;
        }
        if (got.size == 0) return result;
        const IoResult put = WriteAll(to, block, got.size);
        result.size += put.size;
        if (!put.Ok()) {
            result.error = put.error;
            return result;
        }
        if (got.size < sizeof block) return result;
    }
}

IoResult ReadToEnd(int fd, uint64_t sizeHint, uint64_t maxBytes, const GrowBuffer& grow) {
    size_t capacity = static_cast<size_t>(
        std::min<uint64_t>(sizeHint > 0 ? sizeHint : kFirstStreamPiece, maxBytes));
    char* data = capacity > 0 ? grow(capacity, 0) : nullptr;
    if (capacity > 0 && !data) return {0, ENOMEM};
    size_t used = 0;
    for (;;) {
        if (used < capacity) {
            const IoResult got = ReadAll(fd, data + used, capacity - used);
            used += got.size;
            if (!got.Ok() || used < capacity) return {used, got.error};
        }
        // The memory is full: one byte more tells whether the input goes on, without asking
        // for more memory for a file whose reported size was right.
        char probe;
        const ssize_t more = RetryOnInterrupt([&] { return ::read(fd, &probe, 1); });
        if (more < 0) return {used, errno};
        if (more == 0) return {used, 0};
        if (used >= maxBytes) return {used, EFBIG};
        capacity = static_cast<size_t>(
            std::min<uint64_t>(std::max(capacity * 2, kFirstStreamPiece), maxBytes));
        data = grow(capacity, used);
        if (!data) return {used, ENOMEM};
        data[used++] = probe;
    }
}

void OpenClosedStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number is the closed one, since those below it are open. It is opened
        // the wrong way round, so that using it still fails as on a closed one: output to a
        // closed standard output stays an error to report, not a silent success.
        const int opened = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
        if (opened >= 0 && opened != fd) ::close(opened);
    }
}

}  // namespace vl
