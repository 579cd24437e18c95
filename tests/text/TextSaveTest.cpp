/*
 * Tests saving an edited buffer back to disk through CSyntaxEditContextEx::SaveText, plus one
 * direct call to ReplaceFileWith. They cover permission bits, symbolic and hard links, system
 * error messages, full file systems and files that are not regular. Most tests count the "~SE"
 * files in the temporary folder before and after a save, so a temporary file left behind shows up
 * as a changed count. Rewrite loads a file, swaps its whole text and saves it. SaveInChild saves
 * from a forked child that has lost the super-user's file rights, and passes its result back as a
 * string.
 */
#include "platform/FileReplace.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>

#include "support/TestFiles.h"
#include "text/SyntaxEditContextEx.h"

namespace vl {
namespace {

namespace fs = std::filesystem;

// With follow false this uses lstat, so a symbolic link reports itself rather than its target. If
// the call fails, a non-fatal failure naming the path is recorded and the zero-initialised struct
// is returned.
struct stat StatOf(const std::string& path, bool follow = true) {
    struct stat st {};
    EXPECT_EQ(follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// "~SE" files left in the temporary folder.
int TempFilesLeft() {
    // rfind with position 0 only matches at the start of the name. Callers compare two counts, so
    // files left by earlier runs do not matter.
    int count = 0;
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
        count += entry.path().filename().string().rfind("~SE", 0) == 0;
    return count;
}

// Loads the file, replaces its text, saves it back through `savePath`.
bool Rewrite(const std::string& loadPath, const std::string& savePath, const std::string& text,
             std::string* error) {
    CSyntaxEditContextEx buffer;
    if (buffer.LoadText(loadPath, nullptr, LineEndingStyle::Unspecified, 65001, error) !=
        LoadTextResult::Loaded)
        return false;
    // Deletes from the first position to the end of the last line, so the whole loaded text goes
    // before the insert. Positions here are written as {column, line}.
    buffer.DeleteRange(
        nullptr, {0, 0},
        {buffer.LineRecord(buffer.LineCount() - 1)->Length(), buffer.LineCount() - 1}, 0, true);
    buffer.InsertTextAt(nullptr, {0, 0}, text, nullptr, 0, true);
    // The same buffer can save under a different name than it loaded from. The tests pass the same
    // path for both.
    return buffer.SaveText(savePath, false, error, LineEndingStyle::Unspecified, true);
}

// Carries the child's result: whether the save succeeded and the system message it reported.
struct SaveOutcome {
    bool saved = false;
    std::string error;
};

// Saves a new buffer holding `text` to `path` in a child process without the super-user's file
// rights, whose files may grow to `sizeLimit` bytes (a file system that fills up).
SaveOutcome SaveInChild(const std::string& path, const std::string& text,
                        rlim_t sizeLimit = RLIM_INFINITY) {
    // The child's whole result is one string: '1' or '0', then the error text. For example,
    // "0Permission denied" becomes {false, "Permission denied"}.
    const std::string report = vltest::RunInChild([&] {
        const rlimit limit{sizeLimit, sizeLimit};
        // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with EFBIG ("File too large")
        // instead of killing the child.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limits are both set to sizeLimit, so the child cannot raise the limit
        // again.
        if (!vltest::DropFileRights() || ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return std::string("0cannot drop the file rights");
        CSyntaxEditContextEx buffer;
        buffer.StartEmpty(LineEndingStyle::Lf);
        buffer.InsertTextAt(nullptr, {0, 0}, text, nullptr, 0, true);
        std::string error;
        const bool saved = buffer.SaveText(path, false, &error, LineEndingStyle::Unspecified, true);
        return (saved ? "1" : "0") + error;
    });
    // An empty report is turned into a failure so that report[0] is never read out of range.
    if (report.empty()) return {false, "the child reported nothing"};
    return {report[0] == '1', report.substr(1)};
}

TEST(TextSave, KeepsPermissionBitsOfAScript) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "run.sh", "#!/bin/sh\necho old\n");
    ASSERT_EQ(::chmod(path.c_str(), 0755), 0);
    const int before = TempFilesLeft();
    std::string error;
    ASSERT_TRUE(Rewrite(path, path, "#!/bin/sh\necho new\n", &error)) << error;
    EXPECT_EQ(vltest::ReadFile(path), "#!/bin/sh\necho new\n");
    // Masking with 07777 keeps the permission and setuid/setgid/sticky bits and drops the
    // file-type bits.
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0755u);
    EXPECT_EQ(TempFilesLeft(), before);
}

TEST(TextSave, WritesTheFileASymbolicLinkNamesAndKeepsTheLink) {
    vltest::TempDir dir;
    const std::string target = vltest::WriteFile(dir / "real.txt", "old\n");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    fs::create_directory(dir / "links");
    const std::string link = dir / "links/link.txt";
    // The link's text is relative to the links folder, so it resolves to dir/real.txt. The check
    // on read_symlink fails if the save replaces the link or rewrites its text.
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
    buffer.InsertTextAt(nullptr, {0, 0}, "x", nullptr, 0, true);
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
    // The same inode and a link count of 2 afterwards show the file was written in place. Renaming
    // a new file over the name would give a new inode and split the two names.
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
    // Only the super-user expects success here. Either way the 0444 mode checked above must
    // survive the save.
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

TEST(TextSave, FailureReportsTheSystemMessageAndLeavesNoTemporaryFile) {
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
        buffer.InsertTextAt(nullptr, {0, 0}, "keep me", nullptr, 0, true);
        std::string error;
        EXPECT_FALSE(buffer.SaveText(c.path, false, &error, LineEndingStyle::Unspecified, true));
        if (!c.message.empty()) {
            EXPECT_EQ(error, c.message);
        }
        EXPECT_FALSE(error.empty());
        // A failed save must leave the buffer marked modified, so the unsaved text still counts as
        // unsaved.
        EXPECT_TRUE(buffer.IsModified());
        EXPECT_FALSE(fs::exists(c.path));
        EXPECT_EQ(TempFilesLeft(), before);
    }
    EXPECT_EQ(vltest::ReadFile(blocker), "x");
    CSyntaxEditContextEx buffer;
    std::string error = "stale";
    // The error starts as "stale" to prove the failing save overwrites it rather than leaving it
    // as it was.
    EXPECT_FALSE(buffer.SaveText("", false, &error, LineEndingStyle::Unspecified, true));
    EXPECT_EQ(error, "No such file or directory");
}

TEST(TextSave, ReplacesAFileOnAnotherFileSystemThanTheTemporaryFolder) {
    // mkdtemp fills in the XXXXXX in place. The test only goes on if the new folder is on a
    // different device from the temporary folder.
    char pattern[] = "/dev/shm/vltest-XXXXXX";
    if (!::mkdtemp(pattern)) GTEST_SKIP() << "no second file system to write on";
    const std::string folder = pattern;
    // The destructor removes the folder at scope exit, including after a skip or a failed ASSERT.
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
    // Exactly one entry in the folder means no temporary file was left beside the target on that
    // file system.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    EXPECT_EQ(TempFilesLeft(), before);
}

TEST(TextSave, ReplaceFileWithRefusesAFolderAndRemovesTheTemporaryFile) {
    vltest::TempDir dir;
    const std::string temp = vltest::WriteFile(dir / "~SEtemp", "content");
    fs::create_directory(dir / "folder");
    // ReplaceFileWith must refuse the folder with EISDIR, delete the temporary file (keptTemp
    // false) and leave the folder in place.
    const ReplaceOutcome outcome = ReplaceFileWith(temp, dir / "folder");
    EXPECT_EQ(outcome.error, EISDIR);
    EXPECT_FALSE(outcome.keptTemp);
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

// Permission bits decide, also for a program run by the super-user without its file rights.
TEST(TextSave, PermissionsOfTheFileAndItsFolderHold) {
    vltest::TempDir dir;
    fs::create_directory(dir / "closed");
    const std::string inClosed = vltest::WriteFile(dir / "closed/open.txt", "old\n");
    const std::string readOnly = vltest::WriteFile(dir / "ro.txt", "old\n");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    // The folder becomes 0555 only after the file inside it was written, so that file stays
    // writable while the folder takes no new entries.
    ASSERT_EQ(::chmod((dir / "closed").c_str(), 0555), 0);
    const ino_t inode = StatOf(inClosed).st_ino;
    const struct {
        const char* name;
        std::string path;
        bool saved;
        std::string content;  // afterwards; empty: no file
    } cases[] = {
        {"read-only file", readOnly, false, "old\n"},
        {"new file in a folder that may not be written", dir / "closed/new.txt", false, ""},
        // The folder entry cannot be replaced, so the file is written in place.
        {"writable file in a folder that may not be written", inClosed, true, "new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = TempFilesLeft();
        // The save runs in a child because a process with the super-user's file rights would
        // ignore these permission bits.
        const SaveOutcome outcome = SaveInChild(c.path, "new");
        EXPECT_EQ(outcome.saved, c.saved) << outcome.error;
        EXPECT_EQ(outcome.error, c.saved ? "" : "Permission denied");
        EXPECT_EQ(fs::exists(c.path), !c.content.empty());
        if (!c.content.empty()) {
            EXPECT_EQ(vltest::ReadFile(c.path), c.content);
        }
        EXPECT_EQ(TempFilesLeft(), before);
    }
    // The unchanged inode confirms the writable file in the closed folder was written in place.
    EXPECT_EQ(StatOf(inClosed).st_ino, inode);
    EXPECT_EQ(StatOf(readOnly).st_mode & 07777, 0444u);
    ::chmod((dir / "closed").c_str(), 0755);
}

// A full file system never costs the old content, and the save says why it failed.
TEST(TextSave, FullFileSystem) {
    vltest::TempDir dir;
    const std::string old = vltest::WriteFile(dir / "kept.txt", "old content\n");
    // 64 KiB of text against a 4096-byte file size limit makes sure the temporary file cannot hold
    // the new content.
    const std::string big(64 * 1024, 'x');
    // The temporary file cannot grow to the new content: the file is not touched.
    const int before = TempFilesLeft();
    SaveOutcome outcome = SaveInChild(old, big, 4096);
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.error, "File too large");
    EXPECT_EQ(vltest::ReadFile(old), "old content\n");
    EXPECT_EQ(TempFilesLeft(), before);
}

// A write into the file itself that fails may have changed it: the whole text stays in the
// temporary file, readable by its owner only, and the message says where. The seam is a regular
// file that takes no text: /proc/self/oom_score_adj (in a child process, so only the child's is
// touched), whose folder takes no new entry, so the text must be written into it in place.
TEST(TextSave, AFailedWriteIntoTheFileKeepsTheTextAndNamesWhere) {
    const std::string target = "/proc/self/oom_score_adj";
    if (::access(target.c_str(), W_OK) != 0) GTEST_SKIP() << "no " << target;
    const int before = TempFilesLeft();
    const SaveOutcome outcome = SaveInChild(target, "not a number");
    EXPECT_FALSE(outcome.saved);
    const std::string kept = "; the whole text is kept in ";
    const size_t at = outcome.error.find(kept);
    ASSERT_NE(at, std::string::npos) << outcome.error;
    // The part before the marker is the system message. The rest is the path of the kept temporary
    // file.
    EXPECT_EQ(outcome.error.substr(0, at), "Invalid argument");
    const std::string temp = outcome.error.substr(at + kept.size());
    EXPECT_EQ(vltest::ReadFile(temp), "not a number");
    // The kept copy must be readable and writable by its owner only.
    EXPECT_EQ(StatOf(temp).st_mode & 07777, 0600u);
    // One more "~SE" file is expected, the kept copy, which is unlinked below.
    EXPECT_EQ(TempFilesLeft(), before + 1);
    ::unlink(temp.c_str());
}

// Every save writes into a regular file, through its links, and refuses what is not one: renaming
// over a device or FIFO would put a file in its place, and writing into a FIFO would hang.
TEST(TextSave, WritesOnlyRegularFilesThroughTheirLinks) {
    vltest::TempDir dir;
    vltest::WriteFile(dir / "regular", "old");
    fs::create_symlink("regular", dir / "to-regular");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink("fifo", dir / "to-fifo");
    // /dev/null is a character device. Its inode is compared afterwards to show nothing was
    // renamed over it.
    fs::create_symlink("/dev/null", dir / "to-device");
    fs::create_symlink("made", dir / "dangling");
    fs::create_directory(dir / "folder");
    const struct stat nullBefore = StatOf("/dev/null");
    const struct {
        const char* name;
        const char* error;  // empty: saved
        const char* file;   // where the text lands
    } cases[] = {
        {"regular", "", "regular"},
        {"to-regular", "", "regular"},
        {"fifo", "Not a regular file", nullptr},
        {"to-fifo", "Not a regular file", nullptr},
        {"to-device", "Not a regular file", nullptr},
        {"dangling", "", "made"},
        {"folder", "Is a directory", nullptr},
    };
    // Each case runs with the second SaveText argument false, then true, and must give the same
    // outcome both times.
    for (const bool direct : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (direct ? " direct" : ""));
            const int before = TempFilesLeft();
            const fs::file_type type = fs::symlink_status(dir / c.name).type();
            CSyntaxEditContextEx buffer;
            buffer.StartEmpty(LineEndingStyle::Lf);
            // The "+" makes the second pass's text different, so reading it back proves that pass
            // really wrote.
            const std::string text = std::string(c.name) + (direct ? "+" : "");
            buffer.InsertTextAt(nullptr, {0, 0}, text, nullptr, 0, true);
            std::string error;
            EXPECT_EQ(buffer.SaveText(dir / c.name, direct, &error, LineEndingStyle::Lf, true),
                      !*c.error);
            EXPECT_EQ(error, c.error);
            // The name must keep its type: a link stays a link, a FIFO a FIFO, a folder a folder.
            EXPECT_EQ(fs::symlink_status(dir / c.name).type(), type);
            if (c.file) {
                EXPECT_EQ(vltest::ReadFile(dir / c.file), text);
            }
            EXPECT_EQ(TempFilesLeft(), before);
        }
    }
    // fs::status follows links, so this checks the FIFO itself is still a FIFO after both passes.
    EXPECT_EQ(fs::status(dir / "fifo").type(), fs::file_type::fifo);
    const struct stat nullAfter = StatOf("/dev/null");
    EXPECT_TRUE(S_ISCHR(nullAfter.st_mode));
    EXPECT_EQ(nullAfter.st_ino, nullBefore.st_ino);
}

}  // namespace
}  // namespace vl
