/*
 * Checks ReadDirectoryEntries on a temporary folder holding one entry of each kind: a plain file,
 * a dot file, a read-only file, a folder, a link to the folder and a FIFO. It also checks that the
 * sizes and write times are converted into the entry fields and that folders which cannot be read
 * return false, report the errno and add no entries.
 */
#include "platform/DirectoryEntry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <cerrno>

#include "support/TestFiles.h"

namespace vl {
namespace {

// Returns a pointer into the vector, valid only while the vector is not resized; nullptr when no
// entry has that name.
const DirectoryEntry* Find(const std::vector<DirectoryEntry>& entries, const std::string& name) {
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const DirectoryEntry& entry) { return entry.name == name; });
    return found == entries.end() ? nullptr : &*found;
}

TEST(DirectoryEntryTest, EntriesCarryTheirAttributesSizeAndTime) {
    vltest::TempDir dir;
    vltest::WriteFile(dir / "plain.txt", "12345");
    // A leading dot is what marks the entry as hidden.
    vltest::WriteFile(dir / ".hidden", "");
    const std::string locked = vltest::WriteFile(dir / "locked", "x");
    // Only the mode bits are set to read-only here, so kReadOnly follows from those bits and not
    // from whether the process could still write the file.
    ASSERT_EQ(chmod(locked.c_str(), 0444), 0);
    ASSERT_EQ(mkdir((dir / "sub").c_str(), 0755), 0);
    ASSERT_EQ(symlink("sub", (dir / "link").c_str()), 0);
    // A FIFO is neither a file nor a folder and is reported with kSystem.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0644), 0);
    // UTIME_OMIT leaves the access time alone; only the modification time is set, to 1200000000
    // seconds and 500 nanoseconds.
    const timespec times[2] = {{0, UTIME_OMIT}, {1200000000, 500}};
    ASSERT_EQ(utimensat(AT_FDCWD, (dir / "plain.txt").c_str(), times, 0), 0);

    std::vector<DirectoryEntry> entries;
    entries.emplace_back().name = "kept";  // entries are appended
    // A trailing slash on the folder path is accepted.
    ASSERT_TRUE(ReadDirectoryEntries(dir.path().string() + "/", entries));
    // 7 is the pre-existing "kept" plus the six entries made above; "." and ".." are not listed.
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries[0].name, "kept");

    const struct {
        const char* name;
        uint32_t attributes;
    } cases[] = {
        {"plain.txt", 0},
        {".hidden", DirectoryEntry::kHidden},
        {"locked", DirectoryEntry::kReadOnly},
        {"sub", DirectoryEntry::kDirectory},
        {"link", 0},  // a link to a folder is no folder, and its own bits are writable
        {"pipe", DirectoryEntry::kSystem},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DirectoryEntry* entry = Find(entries, c.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->attributes, c.attributes);
    }
    const DirectoryEntry& plain = *Find(entries, "plain.txt");
    EXPECT_EQ(plain.size, 5u);
    // The time is counted in 100-nanosecond units: the seconds are shifted by the fixed offset and
    // multiplied by 10000000, and 500 ns adds 5.
    EXPECT_EQ(plain.lastWriteTime, (1200000000LL + 11644473600LL) * 10000000LL + 5);
    // Folders report a size of 0 whatever their on-disk size.
    EXPECT_EQ(Find(entries, "sub")->size, 0u);
}

TEST(DirectoryEntryTest, AFolderThatCannotBeReadAddsNothing) {
    vltest::TempDir dir;
    const std::string file = vltest::WriteFile(dir / "file", "x");
    const struct {
        std::string path;
        int error;
    } cases[] = {{dir / "missing", ENOENT}, {file, ENOTDIR}, {"", ENOENT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<DirectoryEntry> entries;
        int error = 0;
        // The third argument receives the errno of the failed read.
        EXPECT_FALSE(ReadDirectoryEntries(c.path, entries, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(entries.empty());
    }
}

}  // namespace
}  // namespace vl
