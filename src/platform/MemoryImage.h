#pragma once
// A read-only image of a whole file in memory. Every kind of file (regular files, pipes, devices,
// FIFOs, /proc files that report no size) is read into memory of its own, so that another program
// shortening the file while it is compared cannot take the image away under the reader, as it
// could with a mapping of the file. An empty file opens with no image.

#include <cstdint>
#include <string>

#include "platform/FileDescriptor.h"

namespace vl {

class MemoryImage {
public:
    MemoryImage() = default;
    ~MemoryImage();
    MemoryImage(const MemoryImage&) = delete;
    MemoryImage& operator=(const MemoryImage&) = delete;

    // A pipe or device gives at most this much; more fails with EFBIG rather than filling memory
    // (a device such as /dev/zero never ends). A regular file may be longer when it says so.
    static constexpr uint64_t kMaxStreamBytes = kMaxReadBytes;

    // Closes what is open, then opens the file and reads all of it. A FIFO is read from the
    // moment a writer opens it until the last writer closes it; until a writer comes, this waits.
    // On failure nothing stays open and FailedFunction / ErrorNumber tell which call failed and
    // why.
    [[nodiscard]] bool Open(const std::string& path, uint64_t maxStreamBytes = kMaxStreamBytes);
    void Close();

    bool IsOpen() const { return static_cast<bool>(m_fd); }
    const char* Data() const { return m_data; }
    const char* End() const { return m_data + m_size; }
    uint64_t Size() const { return m_size; }
    // Gives the memory before `upTo` back to the system, so that reading a long file from start
    // to end does not hold all of it; the caller must not look at those bytes again.
    void ReleaseBefore(const char* upTo);
    // The open descriptor, -1 when closed.
    int Descriptor() const { return m_fd.get(); }

    const std::string& FailedFunction() const { return m_failedFunction; }
    int ErrorNumber() const { return m_error; }

private:
    bool Fail(const char* function, int error);
    bool ReadAllOf(uint64_t sizeHint, uint64_t maxBytes);
    char* Grow(size_t capacity);

    UniqueFd m_fd;
    char* m_data = nullptr;
    uint64_t m_size = 0;
    size_t m_capacity = 0;  // bytes of memory at m_data
    std::string m_failedFunction;
    int m_error = 0;
};

}  // namespace vl
