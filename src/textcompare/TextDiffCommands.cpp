#include "textcompare/TextDiffCommands.h"

#include "platform/SystemError.h"
#include "textcompare/TextDiffSectionList.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <string>

namespace vl {

namespace {

class CFileDescriptor {
public:
    explicit CFileDescriptor(int fd) : m_fd(fd) {}
    ~CFileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// Reads up to size bytes at data; returns the count read, or -1 with errno set.
ssize_t ReadFully(int fd, char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, data + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

// Pipes and special files report no useful size: read them in growing steps.
bool ReadUnsized(int fd, CTextCompareInput& input, std::string& error) {
    size_t capacity = 1 << 16;
    CTextCompareInput buffer = CTextCompareInput::WithSize(capacity);
    size_t used = 0;
    for (;;) {
        const ssize_t got = ReadFully(fd, buffer.Data() + used, capacity - used);
        if (got < 0) {
            error = SystemErrorText(errno);
            return false;
        }
        used += static_cast<size_t>(got);
        if (used < capacity) break;
        CTextCompareInput larger = CTextCompareInput::WithSize(capacity * 2);
        std::copy(buffer.Data(), buffer.Data() + used, larger.Data());
        buffer = std::move(larger);
        capacity *= 2;
    }
    buffer.Truncate(used);
    input = std::move(buffer);
    return true;
}

std::string Range(int32_t first, int32_t last) {
    // A side without lines names the line before which the other side's lines stand.
    if (last <= first) return std::to_string(last < first ? last + 1 : first + 1);
    return std::to_string(first + 1) + "," + std::to_string(last + 1);
}

}  // namespace

bool ReadTextCompareInput(const std::string& path, CTextCompareInput& input, std::string& error) {
    CFileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0) {
        error = SystemErrorText(errno);
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        error = SystemErrorText(EISDIR);
        return false;
    }
    if (!S_ISREG(status.st_mode) || status.st_size == 0) return ReadUnsized(file.Get(), input, error);
    const size_t size = static_cast<size_t>(status.st_size);
    CTextCompareInput buffer = CTextCompareInput::WithSize(size);
    const ssize_t got = ReadFully(file.Get(), buffer.Data(), size);
    if (got < 0) {
        error = SystemErrorText(errno);
        return false;
    }
    // A file that shrank since fstat is compared as it was read.
    buffer.Truncate(static_cast<size_t>(got));
    input = std::move(buffer);
    return true;
}

std::string FormatDiffCommand(const CTextDiffSection& s) {
    const bool left = s.lastLeftLine >= s.firstLeftLine;
    const bool right = s.lastRightLine >= s.firstRightLine;
    const char command = !left ? 'a' : !right ? 'd' : 'c';
    std::string text = Range(s.firstLeftLine, s.lastLeftLine) + command +
                       Range(s.firstRightLine, s.lastRightLine);
    if (s.kind == TextDiffKind::Trivial) text += " t";
    return text;
}

int WriteFileDifferences(const std::string& leftPath, const std::string& rightPath,
                         const CTextCompareSettings& settings, std::FILE* out, std::FILE* err,
                         const std::string& program) {
    CTextDiffSectionList sections;
    try {
        CTextCompareInput inputs[2];
        const std::string* paths[2] = {&leftPath, &rightPath};
        for (int i = 0; i < 2; ++i) {
            std::string error;
            if (!ReadTextCompareInput(*paths[i], inputs[i], error)) {
                std::fprintf(err, "%s: %s: %s\n", program.c_str(), paths[i]->c_str(),
                             error.c_str());
                return 2;
            }
        }
        CTextCompare engine(settings);
        if (!engine.Run(std::move(inputs[0]), std::move(inputs[1]), sections))
            throw std::bad_alloc();  // the list is incomplete
    } catch (const std::bad_alloc&) {
        std::fprintf(err, "%s: %s\n", program.c_str(), SystemErrorText(ENOMEM).c_str());
        return 2;
    }
    bool changed = false;
    for (int i = 0; i < sections.GetCount(); ++i) {
        const CTextDiffSection section = sections.GetAt(i);
        changed = changed || section.kind != TextDiffKind::Trivial;
        std::fprintf(out, "%s\n", FormatDiffCommand(section).c_str());
    }
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(err, "%s: %s\n", program.c_str(), SystemErrorText(errno).c_str());
        return 2;
    }
    return changed ? 1 : 0;
}

}  // namespace vl
