/*
 * Exercises CFileOperation's copy, move, rename and delete, plus the trash, on real temporary
 * folders. Each test builds files with the helpers below, runs one operation and checks the
 * FileOperationResult (error, path and a message naming both) and then the resulting files, modes,
 * times, links and inodes. ScriptedHost plays the confirming host: it answers from a queue and
 * records each question and failure, so the tests can check the order in which a merge and its
 * files are asked about. Most tests end by checking that no temporary "~VL" files are left behind.
 * Tests that need a second file system use /dev/shm and skip when it is unavailable.
 */
#include "platform/FileOperations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/SystemError.h"
#include "platform/Trash.h"
#include "support/TestFiles.h"

namespace vl {
namespace {

namespace fs = std::filesystem;

// Answers from a queue and keeps what it was asked and told.
class ScriptedHost : public CFileOperationHost {
public:
    // Each question is recorded before it is answered, so asked keeps the order in which the
    // operation asked.
    FileOpAnswer ConfirmReplace(const std::string& target) override {
        asked.push_back(target);
        return Next();
    }
    // The bool argument is not used; only the path is recorded.
    FileOpAnswer ConfirmDelete(const std::string& path, bool) override {
        asked.push_back(path);
        return Next();
    }
    void ReportFailure(const std::string& message) override { failures.push_back(message); }

    // Answers are used from the front, one per question.
    std::deque<FileOpAnswer> answers;
    std::vector<std::string> asked;
    std::vector<std::string> failures;

private:
    FileOpAnswer Next() {
        // An exhausted queue answers kCancel, so a test that gives too few answers stops the
        // operation instead of letting it go ahead.
        if (answers.empty()) return FileOpAnswer::kCancel;
        const FileOpAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// Writes the file, making the folders it lies in.
std::string Put(const std::string& path, std::string_view bytes) {
    // Existing folders are left as they are; the throwing std::filesystem overload raises an
    // exception if one cannot be made.
    fs::create_directories(fs::path(path).parent_path());
    return vltest::WriteFile(path, bytes);
}

struct stat LinkStatus(const std::string& path) {
    // lstat reports a link itself rather than what it names; on failure the zeroed struct is
    // returned as is.
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status;
}

void SetTimes(const std::string& path, time_t seconds, long nanoseconds) {
    // Access and modification times are set to the same value.
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    // AT_SYMLINK_NOFOLLOW lets this set the times of a link itself.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Names that the program's temporary files start with, left in a folder.
std::vector<std::string> Leftovers(const std::string& folder) {
    std::vector<std::string> names;
    // By default the iterator does not descend through links to folders, so a link pointing back
    // at the test folder causes no loop.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename().string().starts_with("~VL"))
            names.push_back(entry.path().string());
    return names;
}

std::string LinkText(const std::string& path) {
    char text[256];
    // readlink does not add a terminator, so the returned length bounds the string; text longer
    // than 256 bytes comes back cut short, and an error gives an empty string.
    const ssize_t length = ::readlink(path.c_str(), text, sizeof text);
    return length < 0 ? std::string() : std::string(text, static_cast<size_t>(length));
}

TEST(FileOperations, CopyKeepsContentModeAndTimesAndReplacesWhole) {
    vltest::TempDir dir;
    fs::create_directories(dir / "to");
    const std::string source = Put(dir / "a.txt", "new content");
    ::chmod(source.c_str(), 0640);
    SetTimes(source, 1500000000, 123456700);
    const std::string target = Put(dir / "to/a.txt", "old");
    // A second name of the old target keeps the old content: the copy takes the target's name,
    // it does not write into the old file.
    ASSERT_EQ(::link(target.c_str(), (dir / "old-link").c_str()), 0);

    // No-confirmation mode lets the existing to/a.txt be replaced without asking.
    CFileOperation copy(kFileOpNoConfirmation);
    // The target is a folder, so the file lands inside it under its own name.
    const FileOperationResult result = copy.Copy(source, dir / "to");
    ASSERT_TRUE(result.Ok()) << result.message;
    EXPECT_EQ(vltest::ReadFile(target), "new content");
    EXPECT_EQ(vltest::ReadFile(dir / "old-link"), "old");
    const struct stat copied = LinkStatus(target);
    // 07777 keeps the permission, set-id and sticky bits and drops the file type.
    EXPECT_EQ(copied.st_mode & 07777, 0640u);
    // Times must match to the nanosecond, so 123456700 ns has to survive the copy.
    EXPECT_TRUE(SameTime(copied.st_mtim, LinkStatus(source).st_mtim));
    EXPECT_EQ(vltest::ReadFile(source), "new content");
    // A replacement that goes through a temporary file must remove or rename it in every case.
    EXPECT_TRUE(Leftovers(dir.path().string()).empty());
}

TEST(FileOperations, CopyOfAFolderMergesAndCopiesLinksAsLinks) {
    vltest::TempDir dir;
    const std::string from = dir / "from/tree";
    fs::create_directories(from + "/sub/deeper");
    // A newline in a name must be copied like any other byte.
    Put(from + "/line\nbreak.txt", "newline name");
    Put(from + "/sub/deeper/file", "deep");
    Put(from + "/sub/same", "from source");
    // A dangling link and a link to a folder outside: both copied as the links they are.
    ASSERT_EQ(::symlink("../nowhere", (from + "/dangling").c_str()), 0);
    ASSERT_EQ(::symlink(dir.path().c_str(), (from + "/outside").c_str()), 0);
    ::chmod((from + "/sub").c_str(), 0750);
    SetTimes(from + "/sub", 1400000000, 0);
    fs::create_directories(dir / "to/tree/sub");
    Put(dir / "to/tree/sub/same", "old");
    Put(dir / "to/tree/kept", "kept");

    // The folder "tree" is copied into "to", where a folder of that name already exists, so the
    // two are merged.
    const FileOperationResult result = CFileOperation(kFileOpNoConfirmation).Copy(from, dir / "to");
    ASSERT_TRUE(result.Ok()) << result.message;
    const std::string to = dir / "to/tree";
    EXPECT_EQ(vltest::ReadFile(to + "/line\nbreak.txt"), "newline name");
    EXPECT_EQ(vltest::ReadFile(to + "/sub/deeper/file"), "deep");
    EXPECT_EQ(vltest::ReadFile(to + "/sub/same"), "from source");
    // A file that exists only in the target survives the merge.
    EXPECT_EQ(vltest::ReadFile(to + "/kept"), "kept");
    EXPECT_TRUE(S_ISLNK(LinkStatus(to + "/dangling").st_mode));
    EXPECT_EQ(LinkText(to + "/dangling"), "../nowhere");
    // Link text is copied verbatim, including an absolute path.
    EXPECT_EQ(LinkText(to + "/outside"), dir.path().string());
    // A folder made by the copy takes the source's bits and time; one merged into keeps its own.
    EXPECT_EQ(LinkStatus(to + "/sub/deeper").st_mode & 07777,
              LinkStatus(from + "/sub/deeper").st_mode & 07777);
    // The merged folder keeps its own time instead of taking the source's 1400000000.
    EXPECT_NE(LinkStatus(to + "/sub").st_mtim.tv_sec, 1400000000);
    EXPECT_TRUE(Leftovers(dir.path().string()).empty());
}

TEST(FileOperations, RefusalsNameThePathAndTheReason) {
    vltest::TempDir dir;
    fs::create_directories(dir / "folder/inner");
    fs::create_directories(dir / "to/file.txt");  // a folder where the file would go
    const std::string file = Put(dir / "file.txt", "x");
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Put(dir / "taken", "taken");

    // Every operation runs while the array is built, in the listed order, and none may change a
    // file; the checks after the loop confirm that.
    const struct {
        const char* what;
        FileOperationResult result;
        int error;
        std::string path;
    } cases[] = {
        {"FIFO", CFileOperation(kFileOpNoConfirmation).Copy(fifo, dir / "to"), kErrorNotRegularFile,
         fifo},
        {"into itself",
         CFileOperation(kFileOpNoConfirmation).Copy(dir / "folder", dir / "folder/inner"),
         kErrorIntoItself, dir / "folder"},
        {"onto itself", CFileOperation(kFileOpNoConfirmation).Copy(file, dir.path().string()),
         kErrorSameFile, file},
        {"move into itself",
         CFileOperation(kFileOpNoConfirmation).Move(dir / "folder", dir / "folder"),
         kErrorIntoItself, dir / "folder"},
        {"file over folder", CFileOperation(kFileOpNoConfirmation).Copy(file, dir / "to"), EISDIR,
         dir / "to/file.txt"},
        {"missing", CFileOperation(kFileOpNoConfirmation).Delete(dir / "missing"), ENOENT,
         dir / "missing"},
        {"rename over", CFileOperation(kFileOpNoConfirmation).Rename(file, dir / "taken"), EEXIST,
         dir / "taken"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result.error, c.error) << c.what;
        EXPECT_EQ(c.result.path, c.path) << c.what;
        // The message must contain both the text of the error and the path it concerns.
        EXPECT_NE(c.result.message.find(SystemErrorText(c.error)), std::string::npos) << c.what;
        EXPECT_NE(c.result.message.find(c.path), std::string::npos) << c.what;
    }
    EXPECT_EQ(vltest::ReadFile(dir / "taken"), "taken");
    EXPECT_EQ(vltest::ReadFile(file), "x");
    EXPECT_TRUE(fs::exists(dir / "folder/inner"));
}

TEST(FileOperations, ExistingTargetsAreReplacedOnlyAsAnswered) {
    vltest::TempDir dir;
    for (const char* name : {"a", "b", "c"}) {
        Put(dir / ("from/" + std::string(name)), "new");
        Put(dir / ("to/from/" + std::string(name)), "old");
    }
    // Nobody to ask: nothing is replaced, and the answer says so without a failure.
    EXPECT_EQ(CFileOperation(0).Copy(dir / "from", dir / "to").error, ECANCELED);
    EXPECT_EQ(vltest::ReadFile(dir / "to/from/a"), "old");

    // The folder merge is asked first, then each file in listing order.
    ScriptedHost host;
    // Four answers: the first approves the folder merge, and the three files get yes, no and
    // cancel in listing order.
    host.answers = {FileOpAnswer::kYes, FileOpAnswer::kYes, FileOpAnswer::kNo,
                    FileOpAnswer::kCancel};
    const FileOperationResult held = CFileOperation(0, &host).Copy(dir / "from", dir / "to");
    EXPECT_EQ(held.error, ECANCELED);
    EXPECT_TRUE(host.failures.empty());
    // The three files plus the folder make four questions; the cancel stops the copy with
    // ECANCELED and is not reported as a failure.
    ASSERT_EQ(host.asked.size(), 4u);
    int replaced = 0;
    for (const char* name : {"a", "b", "c"})
        replaced += vltest::ReadFile(dir / ("to/from/" + std::string(name))) == "new";
    // Listing order is not fixed, so the test counts the files replaced instead of naming them.
    EXPECT_EQ(replaced, 1);

    host.asked.clear();
    // Yes-to-all on the merge question covers every file beneath it, so only one question is
    // asked.
    host.answers = {FileOpAnswer::kYesToAll};
    EXPECT_TRUE(CFileOperation(0, &host).Copy(dir / "from", dir / "to").Ok());
    EXPECT_EQ(host.asked.size(), 1u);
    for (const char* name : {"a", "b", "c"})
        EXPECT_EQ(vltest::ReadFile(dir / ("to/from/" + std::string(name))), "new");

    // A failure reaches the host as its message.
    const FileOperationResult failed = CFileOperation(0, &host).Delete(dir / "missing");
    ASSERT_EQ(host.failures.size(), 1u);
    // The host is told the same text that the result carries.
    EXPECT_EQ(host.failures[0], failed.message);
}

TEST(FileOperations, AFolderThatMayNotBeWrittenKeepsItsTarget) {
    vltest::TempDir dir;
    const std::string source = Put(dir / "a.txt", "new");
    const std::string target = Put(dir / "locked/a.txt", "old");
    ::chmod((dir / "locked").c_str(), 0555);
    // Run in a child that has dropped its file rights, so that the locked folder cannot be
    // bypassed.
    const std::string report = vltest::RunInChild([&] {
        if (!vltest::DropFileRights()) return std::string("rights kept");
        const FileOperationResult result =
            CFileOperation(kFileOpNoConfirmation).Copy(source, dir / "locked");
        // The child reports through a string: the error, then the path.
        return std::to_string(result.error) + " " + result.path;
    });
    ::chmod((dir / "locked").c_str(), 0755);
    // The refusal names the target file, not the locked folder.
    EXPECT_EQ(report, std::to_string(EACCES) + " " + target);
    EXPECT_EQ(vltest::ReadFile(target), "old");
    EXPECT_TRUE(Leftovers(dir.path().string()).empty());
}

TEST(FileOperations, MoveRenamesOrMergesIntoAFolderOfTheSameName) {
    vltest::TempDir dir;
    const std::string file = Put(dir / "from/docs/a", "a");
    // The inode shows below that the file was renamed, not copied.
    const ino_t inode = LinkStatus(file).st_ino;
    Put(dir / "from/docs/b", "new b");
    Put(dir / "to/docs/b", "old b");
    Put(dir / "to/docs/c", "c");

    // to/docs already exists, so the moved folder is merged into it and its b replaces the old
    // one.
    const FileOperationResult result =
        CFileOperation(kFileOpNoConfirmation).Move(dir / "from/docs", dir / "to");
    ASSERT_TRUE(result.Ok()) << result.message;
    EXPECT_FALSE(fs::exists(dir / "from/docs"));
    EXPECT_EQ(LinkStatus(dir / "to/docs/a").st_ino, inode);  // renamed, not copied
    EXPECT_EQ(vltest::ReadFile(dir / "to/docs/b"), "new b");
    EXPECT_EQ(vltest::ReadFile(dir / "to/docs/c"), "c");

    // A name that differs only in case is a distinct name here, so the rename needs no
    // confirmation even without a host.
    EXPECT_TRUE(CFileOperation(0).Rename(dir / "to/docs/c", dir / "to/docs/C").Ok());
    EXPECT_EQ(vltest::ReadFile(dir / "to/docs/C"), "c");
}

// A new folder in /dev/shm, a file system of its own on most machines; empty where it is not
// another file system than `near`'s, or cannot be written. The caller removes it.
std::string FolderOnAnotherFileSystem(const std::string& near, const std::string& purpose) {
    struct stat shm {};
    // Equal st_dev means /dev/shm is the same file system as near, which is no use for a
    // cross-device test.
    if (::stat("/dev/shm", &shm) != 0 || shm.st_dev == LinkStatus(near).st_dev ||
        ::access("/dev/shm", W_OK) != 0)
        return {};
    // mkdtemp replaces the XXXXXX in place, which is why a writable std::string buffer is passed.
    std::string folder = "/dev/shm/vltest-" + purpose + "-XXXXXX";
    return ::mkdtemp(folder.data()) ? folder : std::string();
}

TEST(FileOperations, MoveAcrossFileSystemsCopiesThenRemoves) {
    vltest::TempDir dir;
    const std::string other = FolderOnAnotherFileSystem(dir.path().string(), "move");
    if (other.empty()) GTEST_SKIP() << "no second file system to move across";
    Put(other + "/tree/file", "moved");
    SetTimes(other + "/tree/file", 1500000000, 500);
    ASSERT_EQ(::symlink("file", (other + "/tree/link").c_str()), 0);

    const FileOperationResult result =
        CFileOperation(kFileOpNoConfirmation).Move(other + "/tree", dir.path().string());
    // Checked before cleanup, since the cleanup removes the source either way.
    const bool sourceGone = !fs::exists(other + "/tree");
    // Cleanup comes before the ASSERT so that a failure does not leave the folder behind.
    fs::remove_all(other);
    ASSERT_TRUE(result.Ok()) << result.message;
    EXPECT_TRUE(sourceGone);
    EXPECT_EQ(vltest::ReadFile(dir / "tree/file"), "moved");
    // The copy across devices keeps nanoseconds, here 500.
    EXPECT_EQ(LinkStatus(dir / "tree/file").st_mtim.tv_nsec, 500);
    // A relative link keeps its relative text.
    EXPECT_EQ(LinkText(dir / "tree/link"), "file");
}

TEST(FileOperations, DeleteRemovesLinksNotWhatTheyName) {
    vltest::TempDir dir;
    const std::string outside = Put(dir / "outside/keep", "keep");
    Put(dir / "tree/sub/read-only", "x");
    ::chmod((dir / "tree/sub/read-only").c_str(), 0444);
    ASSERT_EQ(::symlink((dir / "outside").c_str(), (dir / "tree/to-folder").c_str()), 0);
    ASSERT_EQ(::symlink(outside.c_str(), (dir / "tree/sub/to-file").c_str()), 0);

    // The tree holds a read-only file and links to a folder and a file outside it; none of these
    // may block the delete or reach past the links.
    EXPECT_TRUE(CFileOperation(kFileOpNoConfirmation).Delete(dir / "tree").Ok());
    // symlink_status checks the name itself, so even a dangling link left behind would be caught.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "tree")));
    EXPECT_EQ(vltest::ReadFile(outside), "keep");
    // Not asked and nobody to ask: kept.
    EXPECT_EQ(CFileOperation(0).Delete(outside).error, ECANCELED);
    EXPECT_TRUE(fs::exists(outside));
}

std::string TrashInfo(const std::string& name) {
    return vltest::ReadFile(HomeTrashFolder() + "/info/" + name + ".trashinfo");
}

TEST(FileOperations, DeleteToTheTrashWritesItsInfo) {
    vltest::TempDir dir;
    // A newline, a space and a percent sign test the escaping of the info file's path.
    const std::string path = Put(dir / "line\nbreak 100%.txt", "first");
    const uint32_t flags = kFileOpNoConfirmation | kFileOpAllowUndo;
    ASSERT_TRUE(CFileOperation(flags).Delete(path).Ok());
    EXPECT_FALSE(fs::exists(path));
    const std::string trashed = HomeTrashFolder() + "/files/line\nbreak 100%.txt";
    EXPECT_EQ(vltest::ReadFile(trashed), "first");
    const std::string info = TrashInfo("line\nbreak 100%.txt");
    // The info file starts with its header, then the escaped Path, then DeletionDate.
    EXPECT_TRUE(info.starts_with("[Trash Info]\nPath=" + EscapeTrashPath(path) + "\nDeletionDate="))
        << info;
    // Each special byte is percent-escaped: newline as %0A, space as %20 and the percent sign as
    // %25.
    EXPECT_NE(info.find("%0Abreak%20100%25.txt\n"), std::string::npos) << info;

    // The same name again takes a name of its own; the first stays.
    Put(path, "second");
    ASSERT_TRUE(CFileOperation(flags).Delete(path).Ok());
    // A name already in the trash gets a ".2" suffix, and its info file follows that name.
    EXPECT_EQ(vltest::ReadFile(trashed + ".2"), "second");
    EXPECT_EQ(vltest::ReadFile(trashed), "first");
    EXPECT_FALSE(TrashInfo("line\nbreak 100%.txt.2").empty());
    fs::remove_all(HomeTrashFolder());
}

TEST(FileOperations, AnItemOnAnotherFileSystemGoesToTheTrashAtItsTop) {
    vltest::TempDir dir;
    const std::string other = FolderOnAnotherFileSystem(dir.path().string(), "trash");
    if (other.empty()) GTEST_SKIP() << "no second file system";
    const std::string path = Put(other + "/gone", "x");
    std::string trashed;
    // The trash at the top of that file system, named with the effective user id.
    const std::string topTrash = "/dev/shm/.Trash-" + std::to_string(::geteuid());
    // Only a trash folder that this test created is removed afterwards.
    const bool hadTrash = fs::exists(topTrash);
    // Returns 0 on success and gives back the path where the item now lies.
    const int result = MoveToTrash(path, &trashed);
    const std::string name = fs::path(trashed).filename().string();
    // The info file is read before cleanup, and all assertions wait until cleanup is done.
    const std::string info = vltest::ReadFile(topTrash + "/info/" + name + ".trashinfo");
    ::unlink(trashed.c_str());
    ::unlink((topTrash + "/info/" + name + ".trashinfo").c_str());
    if (!hadTrash) fs::remove_all(topTrash);
    fs::remove_all(other);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(trashed, topTrash + "/files/" + name);
    // Relative to the top of its file system.
    EXPECT_NE(
        info.find("\nPath=" + EscapeTrashPath(path.substr(std::string("/dev/shm/").size())) + "\n"),
        std::string::npos)
        << info;
}

}  // namespace
}  // namespace vl
