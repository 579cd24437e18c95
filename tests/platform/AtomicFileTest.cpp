/*
 * Tests ReplaceFileAtomically, which writes new content at a path and returns false with errno set
 * when it cannot. The checks cover four things. The mode is kept and no temporary file is left
 * beside the target. A symbolic link stays a link while its target gets the content. Anything that
 * is not a regular file is refused and left as it was. EntriesIn counts a folder's entries to
 * prove that nothing extra was left behind.
 */
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/SystemError.h"
#include "support/TestFiles.h"

namespace vl {
namespace {

namespace fs = std::filesystem;

// Counts every entry directly in the folder, without going into subfolders.
int EntriesIn(const fs::path& folder) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        (void)entry;
        ++count;
    }
    return count;
}

TEST(ReplaceFileAtomically, ReplacesTheContentAndKeepsTheMode) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "f", "old content");
    // An unusual mode of 0640 shows that the replacement copies the old file's permission bits
    // rather than using a default.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(ReplaceFileAtomically(path, "new"));
    EXPECT_EQ(vltest::ReadFile(path), "new");
    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(EntriesIn(dir.path()), 1);  // no temporary file left behind
}

TEST(ReplaceFileAtomically, WritesThroughASymbolicLinkWhichStaysALink) {
    vltest::TempDir dir;
    const std::string target = vltest::WriteFile(dir / "target", "old");
    const std::string link = dir / "link";
    // The link's target is relative, so it resolves against the link's own folder.
    ASSERT_EQ(::symlink("target", link.c_str()), 0);
    ASSERT_TRUE(ReplaceFileAtomically(link, "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(vltest::ReadFile(target), "new");
}

TEST(ReplaceFileAtomically, AFailureLeavesNothingAndReportsTheCause) {
    vltest::TempDir dir;
    const std::string file = vltest::WriteFile(dir / "file", "x");
    // errno is cleared first, so a value afterwards can only come from the call that follows.
    errno = 0;
    EXPECT_FALSE(ReplaceFileAtomically(file + "/inside", "new"));  // a file is no folder
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_EQ(vltest::ReadFile(file), "x");
    // The path runs through a folder that does not exist, so the call fails with ENOENT, and the
    // directory still holds only file.
    EXPECT_FALSE(ReplaceFileAtomically(dir / "missing/f", "new"));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(EntriesIn(dir.path()), 1);
}

// Only a regular file is replaced; whatever else stands at the path (or at the end of its links) is
// refused and left as it was, and a dangling link gets the file it names.
TEST(ReplaceFileAtomically, ReplacesOnlyRegularFilesAndKeepsLinks) {
    vltest::TempDir dir;
    vltest::WriteFile(dir / "regular", "old");
    ASSERT_EQ(::symlink("regular", (dir / "to-regular").c_str()), 0);
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("fifo", (dir / "to-fifo").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/null", (dir / "to-device").c_str()), 0);
    ASSERT_EQ(::symlink("made", (dir / "dangling").c_str()), 0);
    ASSERT_EQ(::symlink("missing/made", (dir / "dangling-in-missing").c_str()), 0);
    ASSERT_EQ(::symlink("loop-b", (dir / "loop-a").c_str()), 0);
    ASSERT_EQ(::symlink("loop-a", (dir / "loop-b").c_str()), 0);
    fs::create_directory(dir / "folder");
    struct stat nullBefore;
    // The device's inode and device number are recorded so the check at the end can prove
    // /dev/null was not replaced by a regular file.
    ASSERT_EQ(::stat("/dev/null", &nullBefore), 0);
    const struct {
        const char* name;
        int error;         // 0: written
        const char* file;  // where the content lands
    } cases[] = {
        {"regular", 0, "regular"},
        {"to-regular", 0, "regular"},
        {"fifo", kErrorNotRegularFile, nullptr},
        {"to-fifo", kErrorNotRegularFile, nullptr},
        {"to-device", kErrorNotRegularFile, nullptr},
        {"dangling", 0, "made"},
        {"dangling-in-missing", ENOENT, nullptr},
        {"loop-a", ELOOP, nullptr},
        {"folder", EISDIR, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / c.name;
        // symlink_status looks at the path itself, not at what it points to, so comparing the type
        // before and after shows that a link was not turned into a file.
        const fs::file_status before = fs::symlink_status(path);
        const bool written = ReplaceFileAtomically(path, c.name);
        EXPECT_EQ(written, c.error == 0);
        if (!written) {
            EXPECT_EQ(errno, c.error);
        }
        EXPECT_EQ(fs::symlink_status(path).type(), before.type());
        if (c.file) {
            EXPECT_EQ(vltest::ReadFile(dir / c.file), c.name);
        }
    }
    EXPECT_EQ(fs::status(dir / "fifo").type(), fs::file_type::fifo);
    struct stat nullAfter;
    ASSERT_EQ(::stat("/dev/null", &nullAfter), 0);
    EXPECT_TRUE(S_ISCHR(nullAfter.st_mode));
    EXPECT_EQ(nullAfter.st_ino, nullBefore.st_ino);
    EXPECT_EQ(nullAfter.st_rdev, nullBefore.st_rdev);
    // The ten entries are regular, to-regular, fifo, to-fifo, to-device, dangling,
    // dangling-in-missing, loop-a, loop-b and folder; made, created through dangling, is the
    // eleventh.
    EXPECT_EQ(EntriesIn(dir.path()), 11);  // the ten entries and the file made; no temporary file
}

}  // namespace
}  // namespace vl
