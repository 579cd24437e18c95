/*
 * Tests how the hex edit context saves and opens real files in a temporary folder. A save is
 * expected to write in place, keeping the inode, only when every change overwrites bytes inside
 * the file and no backup is asked for; otherwise the contents go to a "~HE" temporary file in the
 * same folder that then takes the target's place, keeping its permissions and links and, with
 * backups on, one ".bak" of the previous contents. Failed saves leave target and pending changes
 * alone and explain themselves through LastMessage. Full-disk and reduced-rights cases run in a
 * child process so their limits stay out of the test process.
 */
#include "binary/HexEditContext.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "HexTestSupport.h"
#include "support/TestFiles.h"

namespace vl {
namespace {

namespace fs = std::filesystem;

// The same inode after a save means the file was written in place; a new one means it was
// replaced.
ino_t InodeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_ino;
}

// Names in the folder that start with "~HE".
int TempFilesIn(const fs::path& folder) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.path().filename().string().rfind("~HE", 0) == 0;
    return count;
}

void Edit(CHexEditContext& context, uint32_t kind, int64_t address, const std::string& data) {
    // Hint 0 and no view, since the save tests look only at contents.
    context.ApplyChange(kind, address, static_cast<int64_t>(data.size()), Bytes(data), 0, nullptr);
}

TEST(HexEditSave, OnlyOverwritesInsideTheFileAreWrittenInPlace) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "a.bin", "abcdef");
    const ino_t before = InodeOf(path);
    CHexEditContext context;
    ASSERT_TRUE(context.Load(path));
    RecordingView view;
    context.RegisterView(&view);
    Edit(context, kHexOverwrite, 1, "X");
    Edit(context, kHexOverwrite, 4, "YZ");
    // Both edits overwrite bytes that already exist, so the context allows writing in place.
    ASSERT_TRUE(context.CanWriteInPlace());
    ASSERT_TRUE(context.SaveTo(path)) << context.LastMessage();
    EXPECT_EQ(vltest::ReadFile(path), "aXcdYZ");
    EXPECT_EQ(InodeOf(path), before);
    EXPECT_FALSE(context.IsChanged());
    EXPECT_TRUE(context.Changes().empty());
    EXPECT_EQ(Contents(context), "aXcdYZ");
    ASSERT_FALSE(view.seen.empty());
    EXPECT_EQ(view.seen.back().what, 'X');
    EXPECT_EQ(view.seen.back().value, 1);  // the index of the last committed record
}

struct TemporaryCase {
    const char* name;
    uint32_t kind;
    int64_t address;
    const char* data;
    const char* expected;
};

class HexEditSaveThroughTemporary : public testing::TestWithParam<TemporaryCase> {};

TEST_P(HexEditSaveThroughTemporary, ReplacesTheFileAndLeavesNoTemporaryFile) {
    const TemporaryCase& c = GetParam();
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "a.bin", "abcdef");
    ::chmod(path.c_str(), 0750);
    // The 0750 mode set just before lets the test see that the replacing file takes the old
    // permissions.
    const ino_t before = InodeOf(path);
    CHexEditContext context;
    ASSERT_TRUE(context.Load(path));
    // The delete removes two bytes from 2, turning "abcdef" into "abef"; the case's data is unused
    // here.
    if (c.kind == kHexDelete)
        context.ApplyChange(kHexDelete, c.address, 2, nullptr, 0, nullptr);
    else
        Edit(context, c.kind, c.address, c.data);
    // An insert, a delete or an overwrite past the end each rule out writing in place.
    EXPECT_FALSE(context.CanWriteInPlace());
    ASSERT_TRUE(context.SaveTo(path)) << context.LastMessage();
    EXPECT_EQ(vltest::ReadFile(path), c.expected);
    EXPECT_NE(InodeOf(path), before);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, fs::perms(0750));
    EXPECT_EQ(TempFilesIn(dir.path()), 0);
    EXPECT_FALSE(fs::exists(path + ".bak"));
    // The context now reads the saved file.
    EXPECT_EQ(Contents(context), c.expected);
    EXPECT_EQ(context.GetFileLength(), static_cast<int64_t>(std::string(c.expected).size()));
    // With no changes left, the next save could be written in place again.
    EXPECT_TRUE(context.CanWriteInPlace());
}

// ExtendingOverwrite writes two bytes at 5 in a six-byte file, so one lands past the end and the
// save cannot be made in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexEditSaveThroughTemporary,
    testing::Values(TemporaryCase{"Insert", kHexInsert, 2, "XY", "abXYcdef"},
                    TemporaryCase{"Delete", kHexDelete, 2, "", "abef"},
                    TemporaryCase{"ExtendingOverwrite", kHexOverwrite, 5, "XY", "abcdeXY"}),
    [](const testing::TestParamInfo<TemporaryCase>& info) { return info.param.name; });

TEST(HexEditSave, TheTemporaryFileTakesTheFirstFreeOfAThousandNames) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "a.bin", "abc");
    // A file already holding the first name must be skipped and left as it was.
    vltest::WriteFile(dir / "~HE000.tmp", "someone else's");
    CHexEditContext context;
    ASSERT_TRUE(context.Load(path));
    Edit(context, kHexInsert, 0, "X");
    ASSERT_TRUE(context.SaveTo(path)) << context.LastMessage();
    EXPECT_EQ(vltest::ReadFile(dir / "~HE000.tmp"), "someone else's");

    // Names run from ~HE000.tmp to ~HE999.tmp; taking 001 to 999 as well leaves none free.
    for (int i = 1; i < 1000; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "~HE%03d.tmp", i);
        vltest::WriteFile(dir / name, "");
    }
    Edit(context, kHexInsert, 0, "Y");
    // With no name free the save fails before touching the file: it still holds the first save,
    // and the new insert stays pending.
    EXPECT_FALSE(context.SaveTo(path));
    EXPECT_NE(context.LastMessage().find("directory is full"), std::string::npos)
        << context.LastMessage();
    EXPECT_EQ(vltest::ReadFile(path), "Xabc");
    EXPECT_TRUE(context.IsChanged());
    EXPECT_EQ(Contents(context), "YXabc");
}

TEST(HexEditSave, WithBackupSavingTwiceKeepsOneBackupOfThePreviousVersion) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "a.bin", "one");
    ::chmod(path.c_str(), 0640);
    CHexEditContext context;
    // Backup is set before Load and SaveTo; with it even a plain overwrite is saved through a
    // temporary file.
    context.SetBackup(true);
    ASSERT_TRUE(context.Load(path));
    // Even a pure overwrite goes through a temporary file, so that the old file can be kept.
    Edit(context, kHexOverwrite, 0, "t");
    ASSERT_TRUE(context.SaveTo(path)) << context.LastMessage();
    EXPECT_EQ(vltest::ReadFile(path), "tne");
    EXPECT_EQ(vltest::ReadFile(path + ".bak"), "one");
    Edit(context, kHexInsert, 3, "!");
    // The second save replaces the backup, so it now holds "tne", the contents just before this
    // save, and no longer "one".
    ASSERT_TRUE(context.SaveTo(path)) << context.LastMessage();
    EXPECT_EQ(vltest::ReadFile(path), "tne!");
    EXPECT_EQ(vltest::ReadFile(path + ".bak"), "tne");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, fs::perms(0640));
    EXPECT_EQ(TempFilesIn(dir.path()), 0);
}

TEST(HexEditSave, ABackupInTheWayStopsTheSaveBeforeTheFileIsTouched) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "a.bin", "abc");
    // A folder with something inside cannot be removed as a file, so the old backup cannot be
    // cleared.
    fs::create_directories(dir / "a.bin.bak/inside");
    CHexEditContext context;
    context.SetBackup(true);
    ASSERT_TRUE(context.Load(path));
    Edit(context, kHexInsert, 0, "X");
    EXPECT_FALSE(context.SaveTo(path));
    // rfind at 0 checks that the message starts with the backup line naming the path.
    EXPECT_EQ(context.LastMessage().rfind("Could not remove previous backup file\n \"" + path +
                                              ".bak\"\n",
                                          0),
              0u)
        << context.LastMessage();
    EXPECT_EQ(vltest::ReadFile(path), "abc");
    EXPECT_TRUE(context.IsChanged());
    // The failure comes before any temporary file is made or left behind.
    EXPECT_EQ(TempFilesIn(dir.path()), 0);
}

TEST(HexEditSave, KeepsHardLinksAndSymbolicLinks) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "a.bin", "abc");
    // A second hard name and a relative symbolic link, both for the same file.
    fs::create_hard_link(path, dir / "second");
    fs::create_symlink("a.bin", dir / "link");
    CHexEditContext context;
    context.SetBackup(true);
    ASSERT_TRUE(context.Load(dir / "link"));
    Edit(context, kHexInsert, 0, "X");
    // Saved through the link: the link must stay a link, the hard-linked name must see the new
    // bytes, so the linked file itself holds them, and the backup takes the link's name.
    ASSERT_TRUE(context.SaveTo(dir / "link")) << context.LastMessage();
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(vltest::ReadFile(path), "Xabc");
    EXPECT_EQ(vltest::ReadFile(dir / "second"), "Xabc");
    EXPECT_EQ(vltest::ReadFile(dir / "link.bak"), "abc");
}

TEST(HexEditSave, SavingElsewhereMakesThatTheFile) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "a.bin", "abc");
    CHexEditContext context;
    ASSERT_TRUE(context.Load(path));
    Edit(context, kHexOverwrite, 0, "X");
    // Saving to another path writes the whole edited contents there and makes it the context's
    // file.
    ASSERT_TRUE(context.SaveTo(dir / "b.bin")) << context.LastMessage();
    EXPECT_EQ(vltest::ReadFile(path), "abc");
    EXPECT_EQ(vltest::ReadFile(dir / "b.bin"), "Xbc");
    EXPECT_EQ(context.GetPath(), dir / "b.bin");
    EXPECT_FALSE(context.IsChanged());
}

TEST(HexEditSave, AFailedSaveLeavesTheTargetAndTheChangesAndSaysWhy) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "a.bin", "abc");
    fs::create_directory(dir / "folder");
    CHexEditContext context;
    ASSERT_TRUE(context.Load(path));
    Edit(context, kHexInsert, 0, "X");
    // Each target fails a different check: an existing folder, a folder that does not exist, and a
    // device that is a special file.
    struct {
        std::string target;
        const char* says;
    } const kCases[] = {
        {dir / "folder", "is a directory"},
        {dir / "missing/b.bin", "is an invalid file name"},
        {"/dev/null", "is a special file"},
    };
    for (const auto& c : kCases) {
        EXPECT_FALSE(context.SaveTo(c.target)) << c.target;
        EXPECT_NE(context.LastMessage().find(c.says), std::string::npos) << context.LastMessage();
        EXPECT_TRUE(context.IsChanged());
        // After each failure the pending insert is still there for the next attempt.
        EXPECT_EQ(Contents(context), "Xabc");
    }
    EXPECT_EQ(vltest::ReadFile(path), "abc");
    EXPECT_EQ(TempFilesIn(dir.path()), 0);
}

// Saves an insert into the file in a child process whose files may grow to `limit` bytes, as on
// a full disk; reports whether it saved, whether changes remain, and the message.
std::string SaveOnFullDisk(const std::string& path, rlim_t limit) {
    return vltest::RunInChild([&] {
        // Ignoring SIGXFSZ makes a write beyond the limit fail with an error instead of ending the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize{limit, limit};
        CHexEditContext context;
        if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0 || !context.Load(path))
            return std::string("cannot set up");
        // Twice the limit, so the saved file must pass it: 8192 bytes for the 4096 limit used
        // below.
        Edit(context, kHexInsert, 0, std::string(2 * limit, 'x'));
        const bool saved = context.SaveTo(path);
        return std::string(saved ? "saved" : "failed") + "|" +
               (context.IsChanged() ? "changed" : "unchanged") + "|" + context.LastMessage();
    });
}

TEST(HexEditSave, AFullDiskKeepsTheOldFileAndTheChanges) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "a.bin", "abc");
    EXPECT_EQ(SaveOnFullDisk(path, 4096), "failed|changed|Error writing file\n- disk full");
    // The original keeps its three bytes and the temporary file that hit the limit is gone.
    EXPECT_EQ(vltest::ReadFile(path), "abc");
    EXPECT_EQ(TempFilesIn(dir.path()), 0);
}

struct OpenCase {
    const char* name;
    const char* path;  // inside the test folder
    const char* says;
};

class HexEditOpen : public testing::TestWithParam<OpenCase> {};

TEST_P(HexEditOpen, RefusesWithTheReason) {
    vltest::TempDir dir;
    fs::create_directory(dir / "folder");
    ::mkfifo((dir / "fifo").c_str(), 0600);
    // The folder and fifo made above serve the Folder and Fifo cases.
    CHexEditContext context;
    const std::string path = dir / GetParam().path;
    EXPECT_FALSE(context.Load(path));
    // The message is the path followed directly by the reason, which starts with its own newline.
    EXPECT_EQ(context.LastMessage(), path + GetParam().says);
    EXPECT_FALSE(context.IsFileOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HexEditOpen,
    testing::Values(
        OpenCase{"Missing", "missing.bin", "\ndoes not exist"},
        OpenCase{"MissingFolder", "missing/a.bin",
                 "\nis an invalid file name or the drive/path does not exist"},
        OpenCase{"Folder", "folder", "\nis a directory"},
        OpenCase{"Fifo", "fifo", "\nis a special file"}),
    [](const testing::TestParamInfo<OpenCase>& info) { return info.param.name; });

TEST(HexEditOpen, AFileThatCanOnlyBeReadOpensReadOnlyAndSaysSo) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "a.bin", "abc");
    ::chmod(path.c_str(), 0444);
    // The file is read-only for everyone; the open runs in a child after DropFileRights so the
    // test process keeps its rights.
    const std::string report = vltest::RunInChild([&] {
        CHexEditContext context;
        if (!vltest::DropFileRights()) return std::string("cannot drop the file rights");
        const bool opened = context.Load(path);
        return std::string(opened ? "opened" : "refused") + "|" +
               (context.IsReadOnly() ? "read-only" : "writable") + "|" + context.LastMessage();
    });
    // The file still opens, read-only, and the message says why and that nothing can be changed.
    EXPECT_EQ(report, "opened|read-only|" + path +
                          " is in use or is read only).\n\nIt can be opened as read only (no "
                          "changes possible).");
}

TEST(HexEditContext, WriteRangeWritesOrAppendsAPart) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "a.bin", "abcdef");
    CHexEditContext context;
    ASSERT_TRUE(context.Load(path));
    // After the insert the contents read "abcXYdef".
    Edit(context, kHexInsert, 3, "XY");
    // Offsets 2 to 6 take the four bytes at 2, 3, 4 and 5, that is "cXYd", so the end offset is
    // not included.
    ASSERT_TRUE(context.WriteRange(dir / "part", 2, 6, /*append=*/false));
    EXPECT_EQ(vltest::ReadFile(dir / "part"), "cXYd");
    // Appending adds the byte at 0 after what the part file already holds.
    ASSERT_TRUE(context.WriteRange(dir / "part", 0, 1, /*append=*/true));
    EXPECT_EQ(vltest::ReadFile(dir / "part"), "cXYda");
    // A folder that does not exist makes the write fail with a message naming the file.
    EXPECT_FALSE(context.WriteRange(dir / "missing/part", 0, 1, false));
    EXPECT_EQ(context.LastMessage(), "File \"" + dir / "missing/part" + "\"\nis an invalid file name");
}

}  // namespace
}  // namespace vl
