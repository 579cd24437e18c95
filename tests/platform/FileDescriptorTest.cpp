#include "platform/FileDescriptor.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

namespace vl {
namespace {

bool IsOpenDescriptor(int fd) {
    return ::fcntl(fd, F_GETFD) != -1;
}

TEST(UniqueFd, OwnsOneDescriptorAndClosesItOnce) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "f", "x");
    UniqueFd first = OpenFile(path, O_RDONLY | O_CLOEXEC);
    ASSERT_TRUE(first);
    const int fd = first.get();
    UniqueFd second = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_EQ(second.get(), fd);
    {
        UniqueFd third = std::move(second);
        EXPECT_TRUE(IsOpenDescriptor(fd));
    }
    EXPECT_FALSE(IsOpenDescriptor(fd));

    UniqueFd kept = OpenFile(path, O_RDONLY | O_CLOEXEC);
    const int raw = kept.release();
    EXPECT_FALSE(kept);
    EXPECT_TRUE(IsOpenDescriptor(raw));
    kept.reset(raw);
    EXPECT_EQ(kept.Close(), 0);
    EXPECT_FALSE(IsOpenDescriptor(raw));
    EXPECT_EQ(kept.Close(), 0);  // nothing left to close

    errno = 0;
    EXPECT_FALSE(OpenFile(dir / "missing", O_RDONLY));
    EXPECT_EQ(errno, ENOENT);
}

TEST(FileDescriptorIo, WholeTransfersAndTheirEnds) {
    vltest::TempDir dir;
    const std::string path = dir / "f";
    const UniqueFd out = OpenFile(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const std::string text = "0123456789";
    const IoResult written = WriteAll(out.get(), text.data(), text.size());
    EXPECT_TRUE(written.Ok());
    EXPECT_EQ(written.size, text.size());

    const UniqueFd in = OpenFile(path, O_RDONLY | O_CLOEXEC);
    char buffer[32];
    const IoResult middle = PreadAll(in.get(), buffer, 4, 3);
    EXPECT_EQ(std::string(buffer, middle.size), "3456");
    const IoResult all =
        ReadAll(in.get(), buffer, sizeof buffer);  // from the start: pread moved nothing
    EXPECT_TRUE(all.Ok());
    EXPECT_EQ(std::string(buffer, all.size), text);

    const IoResult refused = WriteAll(in.get(), "x", 1);
    EXPECT_EQ(refused.error, EBADF);
    EXPECT_EQ(refused.size, 0u);
}

// The size a file reports is only where reading starts: a file that shrank or grew since it was
// asked, or a /proc file that reports 0, is read to its real end.
TEST(FileDescriptorIo, ReadToEndReadsPastAWrongSizeUpToTheLimit) {
    vltest::TempDir dir;
    const std::string bytes(100000, 'b');
    const std::string path = vltest::WriteFile(dir / "f", bytes);
    const struct {
        const char* name;
        uint64_t sizeHint;
        uint64_t maxBytes;
        size_t size;
        int error;
    } cases[] = {
        {"right size", 100000, kMaxReadBytes, 100000, 0},
        {"shrank since it was asked", 250000, kMaxReadBytes, 100000, 0},
        {"grew since it was asked", 10, kMaxReadBytes, 100000, 0},
        {"no size reported", 0, kMaxReadBytes, 100000, 0},
        {"exactly the limit", 0, 100000, 100000, 0},
        {"past the limit", 0, 99999, 99999, EFBIG},
        {"nothing allowed", 0, 0, 0, EFBIG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UniqueFd fd = OpenFile(path, O_RDONLY | O_CLOEXEC);
        std::string memory;
        const IoResult got =
            ReadToEnd(fd.get(), c.sizeHint, c.maxBytes, [&memory](size_t capacity, size_t used) {
                EXPECT_LE(used, memory.size());
                memory.resize(capacity);
                return memory.data();
            });
        EXPECT_EQ(got.error, c.error);
        EXPECT_EQ(got.size, c.size);
        EXPECT_EQ(memory.substr(0, got.size), bytes.substr(0, got.size));
    }
}

TEST(FileDescriptorIo, ReadToEndReportsMemoryThatRunsOut) {
    vltest::TempDir dir;
    const UniqueFd fd = OpenFile(vltest::WriteFile(dir / "f", "abc"), O_RDONLY | O_CLOEXEC);
    const IoResult got =
        ReadToEnd(fd.get(), 3, kMaxReadBytes, [](size_t, size_t) { return nullptr; });
    EXPECT_EQ(got.error, ENOMEM);
}

// A program started with its standard error closed must not hand number 2 to the first file it
// opens: a message would land in that file. Checked in a child, whose descriptors are its own.
TEST(StandardDescriptors, ClosedOnesAreHeldWithoutTakingAFile) {
    for (const int closed : {0, 1, 2}) {
        SCOPED_TRACE(closed);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(closed);
            OpenClosedStandardDescriptors();
            char target[64] = {};
            const std::string link = "/proc/self/fd/" + std::to_string(closed);
            const bool toNull = ::readlink(link.c_str(), target, sizeof target - 1) > 0 &&
                                std::string(target) == "/dev/null";
            const int mode = ::fcntl(closed, F_GETFL) & O_ACCMODE;
            // Opened the other way, so that using it fails as it did while it was closed.
            const bool failsAsBefore = mode == (closed == 0 ? O_WRONLY : O_RDONLY);
            // The next file opened gets a number above the standard three.
            const int next = ::open("/dev/null", O_RDONLY);
            ::_exit(toNull && failsAsBefore && next > 2 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}

}  // namespace
}  // namespace vl
