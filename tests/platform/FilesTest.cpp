#include "platform/FileStatus.h"
#include "platform/MemoryImage.h"
#include "platform/TempFile.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace vl {
namespace {

std::string ImageText(const MemoryImage& image) {
    return image.Data() ? std::string(image.Data(), image.Size()) : std::string();
}

TEST(MemoryImage, MapsTheWholeFile) {
    vltest::TempDir dir;
    const std::string bytes = std::string("a\0b\r\n", 5) + std::string(70000, 'x');
    MemoryImage image;
    ASSERT_TRUE(image.Open(vltest::WriteFile(dir / "f", bytes)));
    EXPECT_EQ(image.Size(), bytes.size());
    EXPECT_EQ(ImageText(image), bytes);
    EXPECT_GE(image.Descriptor(), 0);
    image.Close();
    EXPECT_FALSE(image.IsOpen());
    EXPECT_EQ(image.Data(), nullptr);
}

TEST(MemoryImage, EmptyFileOpensWithoutImage) {
    vltest::TempDir dir;
    MemoryImage image;
    ASSERT_TRUE(image.Open(vltest::WriteFile(dir / "empty", "")));
    EXPECT_TRUE(image.IsOpen());
    EXPECT_EQ(image.Size(), 0u);
    EXPECT_EQ(image.Data(), nullptr);
}

TEST(MemoryImage, FailuresNameTheCallAndLeaveNothingOpen) {
    vltest::TempDir dir;
    MemoryImage image;
    ASSERT_TRUE(image.Open(vltest::WriteFile(dir / "f", "abc")));
    EXPECT_FALSE(image.Open(dir / "missing"));
    EXPECT_FALSE(image.IsOpen());
    EXPECT_EQ(image.FailedFunction(), "open");
    EXPECT_EQ(image.ErrorNumber(), ENOENT);
    EXPECT_FALSE(image.Open(dir.path().string()));
    EXPECT_EQ(image.ErrorNumber(), EISDIR);
}

// A pipe cannot be mapped; a file named /dev/fd/N (process substitution) is read instead.
TEST(MemoryImage, ReadsPipesIntoMemory) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], "from a pipe\n", 12), 12);
    close(fds[1]);
    MemoryImage image;
    ASSERT_TRUE(image.Open("/proc/self/fd/" + std::to_string(fds[0])));
    close(fds[0]);
    EXPECT_EQ(ImageText(image), "from a pipe\n");
}

// A device that never ends, or a pipe longer than memory allows, fails with a reason instead of
// taking all the memory there is; a stream of exactly the limit still reads.
TEST(MemoryImage, StreamsStopAtTheirLimit) {
    MemoryImage image;
    EXPECT_FALSE(image.Open("/dev/zero", /*maxStreamBytes=*/100000));
    EXPECT_EQ(image.FailedFunction(), "read");
    EXPECT_EQ(image.ErrorNumber(), EFBIG);
    EXPECT_FALSE(image.IsOpen());
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], "twelve bytes", 12), 12);
    close(fds[1]);
    ASSERT_TRUE(image.Open("/proc/self/fd/" + std::to_string(fds[0]), /*maxStreamBytes=*/12));
    close(fds[0]);
    EXPECT_EQ(ImageText(image), "twelve bytes");
    ASSERT_TRUE(image.Open("/dev/null", /*maxStreamBytes=*/12));
    EXPECT_EQ(image.Size(), 0u);
}

// Another program shortening a file (a log being rotated) while it is compared: the image is the
// program's own memory, so nothing of it goes away under the reader.
TEST(MemoryImage, AFileCutShortAfterOpeningKeepsItsImage) {
    vltest::TempDir dir;
    const std::string bytes(3 << 20, 'l');
    const std::string path = vltest::WriteFile(dir / "log", bytes);
    MemoryImage image;
    ASSERT_TRUE(image.Open(path));
    ASSERT_EQ(::truncate(path.c_str(), 0), 0);
    EXPECT_EQ(ImageText(image), bytes);
}

// Files in /proc report size 0 but have content.
TEST(MemoryImage, ReadsFilesThatReportNoSize) {
    MemoryImage image;
    ASSERT_TRUE(image.Open("/proc/self/status"));
    EXPECT_NE(ImageText(image).find("Name:"), std::string::npos);
}

// A FIFO gives what its writer sends, even when the writer comes after the reader; past the limit
// it fails like any stream.
TEST(MemoryImage, ReadsWhatTheWriterOfAFifoSends) {
    vltest::TempDir dir;
    const std::string text = "sent through a FIFO\n" + std::string(100000, 'f');
    {
        vltest::FifoFeeder feeder(dir / "fifo", text);
        MemoryImage image;
        ASSERT_TRUE(image.Open(dir / "fifo"));
        EXPECT_EQ(ImageText(image), text);
    }
    vltest::FifoFeeder feeder(dir / "long", text);
    MemoryImage image;
    EXPECT_FALSE(image.Open(dir / "long", /*maxStreamBytes=*/1000));
    EXPECT_EQ(image.ErrorNumber(), EFBIG);
}

TEST(FileStatus, ReportsSizeModeAndTimes) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "f", "12345");
    // 2020-01-02 03:04:05.5 UTC
    const timespec times[2] = {{1577934245, 500000000}, {1577934245, 500000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    FileStatus status;
    ASSERT_TRUE(GetFileStatus(path, status));
    EXPECT_EQ(status.size, 5u);
    EXPECT_TRUE(status.IsRegular());
    EXPECT_FALSE(status.IsDirectory());
    EXPECT_EQ(status.lastWriteTime, 132224078455000000LL);
    EXPECT_EQ(status.lastAccessTime, 132224078455000000LL);

    const int fd = open(path.c_str(), O_RDONLY);
    FileStatus fromDescriptor;
    EXPECT_TRUE(GetFileStatus(fd, fromDescriptor));
    close(fd);
    EXPECT_EQ(fromDescriptor.size, 5u);
    EXPECT_EQ(fromDescriptor.lastWriteTime, status.lastWriteTime);
}

TEST(FileStatus, LinksAreFollowedOnlyWhenAsked) {
    vltest::TempDir dir;
    vltest::WriteFile(dir / "target", "x");
    std::filesystem::create_symlink(dir / "target", dir / "link");
    FileStatus status;
    ASSERT_TRUE(GetFileStatus(dir / "link", status, /*followLinks=*/false));
    EXPECT_TRUE(status.IsSymbolicLink());
    ASSERT_TRUE(GetFileStatus(dir / "link", status, /*followLinks=*/true));
    EXPECT_TRUE(status.IsRegular());
    ASSERT_TRUE(GetFileStatus(dir.path().string(), status));
    EXPECT_TRUE(status.IsDirectory());

    int error = 0;
    EXPECT_FALSE(GetFileStatus(dir / "missing", status, true, &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(status.size, 0u);
}

TEST(FileStatus, FileTimesConvertBothWays) {
    for (const timespec t : {timespec{0, 0}, timespec{1577934245, 123456700}, timespec{-86400, 100},
                             timespec{-1, 999999900}}) {
        const timespec back = TimespecFromFileTime(FileTimeFromTimespec(t));
        EXPECT_EQ(back.tv_sec, t.tv_sec);
        EXPECT_EQ(back.tv_nsec, t.tv_nsec);
    }
    EXPECT_EQ(FileTimeFromTimespec({0, 0}), 116444736000000000LL);
    EXPECT_EQ(TimespecFromFileTime(0).tv_sec, -11644473600LL);
}

TEST(TempFile, CreatesUniqueFilesWithThePrefix) {
    vltest::TempDir dir;
    const std::string first = CreateTempFile("~SE", nullptr, dir.path().string() + "/");
    const std::string second = CreateTempFile("~SE", nullptr, dir.path().string());
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    for (const std::string& path : {first, second}) {
        const std::filesystem::path p(path);
        EXPECT_EQ(p.parent_path(), dir.path());
        EXPECT_EQ(p.filename().string().rfind("~SE", 0), 0u);
        EXPECT_TRUE(std::filesystem::is_regular_file(p));
        EXPECT_EQ(std::filesystem::file_size(p), 0u);
    }
}

TEST(TempFile, UsesTheTemporaryFolderAndReportsFailures) {
    const std::string path = CreateTempFile("~VL");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(TempFolder()));
    std::filesystem::remove(path);

    vltest::TempDir dir;
    int error = 0;
    EXPECT_EQ(CreateTempFile("~SE", &error, dir / "missing"), "");
    EXPECT_EQ(error, ENOENT);
}

// A TMPDIR that names no folder (a stale one, a file, a relative name that is not there) must not
// make every save fail: /tmp takes its place, as for the C library's temporary files.
TEST(TempFile, ATemporaryFolderThatIsNotThereFallsBackToTmp) {
    const std::string saved = TempFolder();
    vltest::TempDir dir;
    const std::string file = vltest::WriteFile(dir / "file", "x");
    const struct {
        std::string tmpdir;
        std::string folder;
    } cases[] = {
        {dir.path().string(), dir.path().string()},
        {dir / "missing", "/tmp"},
        {file, "/tmp"},
        {"relative-and-missing", "/tmp"},
        {"", "/tmp"},
    };
    for (const auto& c : cases) {
        setenv("TMPDIR", c.tmpdir.c_str(), 1);
        EXPECT_EQ(TempFolder(), c.folder) << c.tmpdir;
    }
    setenv("TMPDIR", saved.c_str(), 1);
}

}  // namespace
}  // namespace vl
