#include "text/TextSave.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/TestFiles.h"
#include "text/SyntaxEditContextEx.h"

namespace vl {
namespace {

namespace fs = std::filesystem;

struct stat StatOf(const std::string& path, bool follow = true) {
    struct stat st {};
    EXPECT_EQ(follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// "~SE" files left in the temporary folder.
int TempFilesLeft() {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
        count += entry.path().filename().string().rfind("~SE", 0) == 0;
    return count;
}

// Loads the file, replaces its text, saves it back through `savePath`.
bool Rewrite(const std::string& loadPath, const std::string& savePath, const std::string& text,
             std::string* error) {
    CSyntaxEditContextEx buffer;
    if (buffer.LoadText(loadPath, nullptr, LineEndingStyle::Unspecified, 65001, error) != 1)
        return false;
    buffer.DeleteRange(nullptr, 0, 0, buffer.LineCount() - 1,
                       buffer.LineRecord(buffer.LineCount() - 1)->Length(), 0, true);
    buffer.InsertTextAt(nullptr, 0, 0, text, nullptr, nullptr, 0, true);
    return buffer.SaveText(savePath, false, error, LineEndingStyle::Unspecified, true);
}

TEST(TextSave, KeepsPermissionBitsOfAScript) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "run.sh", "#!/bin/sh\necho old\n");
    ASSERT_EQ(::chmod(path.c_str(), 0755), 0);
    const int before = TempFilesLeft();
    std::string error;
    ASSERT_TRUE(Rewrite(path, path, "#!/bin/sh\necho new\n", &error)) << error;
    EXPECT_EQ(vltest::ReadFile(path), "#!/bin/sh\necho new\n");
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0755u);
    EXPECT_EQ(TempFilesLeft(), before);
}

TEST(TextSave, WritesTheFileASymbolicLinkNamesAndKeepsTheLink) {
    vltest::TempDir dir;
    const std::string target = vltest::WriteFile(dir / "real.txt", "old\n");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    fs::create_directory(dir / "links");
    const std::string link = dir / "links/link.txt";
    fs::create_symlink("../real.txt", link);
    std::string error;
    ASSERT_TRUE(Rewrite(link, link, "new\n", &error)) << error;
    EXPECT_TRUE(S_ISLNK(StatOf(link, false).st_mode));
    EXPECT_EQ(fs::read_symlink(link), "../real.txt");
    EXPECT_EQ(vltest::ReadFile(target), "new\n");
    EXPECT_EQ(StatOf(target).st_mode & 07777, 0640u);
}

TEST(TextSave, DanglingLinkCreatesTheFileItNames) {
    vltest::TempDir dir;
    const std::string link = dir / "link.txt";
    fs::create_symlink("made.txt", link);
    CSyntaxEditContextEx buffer;
    buffer.StartEmpty(LineEndingStyle::Lf);
    buffer.InsertTextAt(nullptr, 0, 0, "x", nullptr, nullptr, 0, true);
    std::string error;
    ASSERT_TRUE(buffer.SaveText(link, false, &error, LineEndingStyle::Unspecified, true)) << error;
    EXPECT_TRUE(S_ISLNK(StatOf(link, false).st_mode));
    EXPECT_EQ(vltest::ReadFile(dir / "made.txt"), "x");
}

TEST(TextSave, KeepsHardLinksTogether) {
    vltest::TempDir dir;
    const std::string first = vltest::WriteFile(dir / "first.txt", "old\n");
    const std::string second = dir / "second.txt";
    fs::create_hard_link(first, second);
    const ino_t inode = StatOf(first).st_ino;
    std::string error;
    ASSERT_TRUE(Rewrite(first, first, "a longer new text\n", &error)) << error;
    EXPECT_EQ(vltest::ReadFile(second), "a longer new text\n");
    EXPECT_EQ(StatOf(first).st_ino, inode);
    EXPECT_EQ(StatOf(first).st_nlink, 2u);
    // Shorter content leaves nothing of the old behind.
    ASSERT_TRUE(Rewrite(second, second, "s\n", &error)) << error;
    EXPECT_EQ(vltest::ReadFile(first), "s\n");
}

TEST(TextSave, ReadOnlyFile) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "ro.txt", "old\n");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    std::string error;
    const bool saved = Rewrite(path, path, "new\n", &error);
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0444u);
    if (::geteuid() == 0) {
        // The super-user may write any file; the mode still stays.
        EXPECT_TRUE(saved) << error;
        EXPECT_EQ(vltest::ReadFile(path), "new\n");
    } else {
        EXPECT_FALSE(saved);
        EXPECT_EQ(error, "Permission denied");
        EXPECT_EQ(vltest::ReadFile(path), "old\n");
    }
}

TEST(TextSave, FailureReportsTheSystemMessageAndKeepsTheTemporaryFile) {
    vltest::TempDir dir;
    const std::string blocker = vltest::WriteFile(dir / "plain", "x");
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {blocker + "/f.txt", "Not a directory"},
        {dir / "missing/f.txt", "No such file or directory"},
        {"/proc/varnaloft-test.txt", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const int before = TempFilesLeft();
        CSyntaxEditContextEx buffer;
        buffer.StartEmpty(LineEndingStyle::Lf);
        buffer.InsertTextAt(nullptr, 0, 0, "keep me", nullptr, nullptr, 0, true);
        std::string error;
        EXPECT_FALSE(buffer.SaveText(c.path, false, &error, LineEndingStyle::Unspecified, true));
        if (!c.message.empty()) {
            EXPECT_EQ(error, c.message);
        }
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(buffer.IsModified());
        EXPECT_FALSE(fs::exists(c.path));
        EXPECT_EQ(TempFilesLeft(), before + 1);
    }
    EXPECT_EQ(vltest::ReadFile(blocker), "x");
    CSyntaxEditContextEx buffer;
    std::string error = "stale";
    EXPECT_FALSE(buffer.SaveText("", false, &error, LineEndingStyle::Unspecified, true));
    EXPECT_EQ(error, "No such file or directory");
}

TEST(TextSave, ReplacesAFileOnAnotherFileSystemThanTheTemporaryFolder) {
    char pattern[] = "/dev/shm/vltest-XXXXXX";
    if (!::mkdtemp(pattern)) GTEST_SKIP() << "no second file system to write on";
    const std::string folder = pattern;
    struct Cleanup {
        std::string folder;
        ~Cleanup() { fs::remove_all(folder); }
    } cleanup{folder};
    if (StatOf(folder).st_dev == StatOf(fs::temp_directory_path().string()).st_dev)
        GTEST_SKIP() << "the temporary folder is on the same file system";
    const std::string path = vltest::WriteFile(folder + "/tool.sh", "old\n");
    ASSERT_EQ(::chmod(path.c_str(), 0750), 0);
    const int before = TempFilesLeft();
    std::string error;
    ASSERT_TRUE(Rewrite(path, path, "new\n", &error)) << error;
    EXPECT_EQ(vltest::ReadFile(path), "new\n");
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0750u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    EXPECT_EQ(TempFilesLeft(), before);
}

TEST(TextSave, ReplaceFileWithLeavesTheTemporaryFileWhenTheTargetIsAFolder) {
    vltest::TempDir dir;
    const std::string temp = vltest::WriteFile(dir / "~SEtemp", "content");
    fs::create_directory(dir / "folder");
    EXPECT_NE(ReplaceFileWith(temp, dir / "folder"), 0);
    EXPECT_EQ(vltest::ReadFile(temp), "content");
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

}  // namespace
}  // namespace vl
