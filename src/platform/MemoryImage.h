#pragma once
// A read-only image of a whole file in memory. Regular files are mapped (shared, read-only);
// pipes and devices, which cannot be mapped, are read into memory instead, so that a file given
// as /dev/fd/N can be read like any other. An empty file opens with no image.

#include <cstdint>
#include <string>

namespace vl {

class MemoryImage {
public:
    MemoryImage() = default;
    ~MemoryImage();
    MemoryImage(const MemoryImage&) = delete;
    MemoryImage& operator=(const MemoryImage&) = delete;

    // A pipe or device gives at most this much; more fails with EFBIG rather than filling memory
    // (a device such as /dev/zero never ends).
    static constexpr uint64_t kMaxStreamBytes = uint64_t{4} << 30;

    // Closes what is open, then opens and maps the file. On failure nothing stays open and
    // FailedFunction / ErrorNumber tell which call failed and why.
    [[nodiscard]] bool Open(const std::string& path, uint64_t maxStreamBytes = kMaxStreamBytes);
    void Close();

    bool IsOpen() const { return m_fd >= 0; }
    const char* Data() const { return m_data; }
    const char* End() const { return m_data + m_size; }
    uint64_t Size() const { return m_size; }
    // Lets the system drop the mapped pages before `upTo` from memory, so that reading a long file
    // from start to end does not hold all of it; touched again, they are read back from the file.
    void ReleaseBefore(const char* upTo);
    // The open descriptor, -1 when closed.
    int Descriptor() const { return m_fd; }

    const std::string& FailedFunction() const { return m_failedFunction; }
    int ErrorNumber() const { return m_error; }

private:
    bool Fail(const char* function, int error);
    bool ReadStream(uint64_t maxBytes);

    int m_fd = -1;
    const char* m_data = nullptr;
    uint64_t m_size = 0;
    bool m_mapped = false;
    std::string m_failedFunction;
    int m_error = 0;
};

}  // namespace vl
