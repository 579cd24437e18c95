#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "support/TestFiles.h"

namespace vl {
namespace {

namespace fs = std::filesystem;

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
    ASSERT_EQ(::symlink("target", link.c_str()), 0);
    ASSERT_TRUE(ReplaceFileAtomically(link, "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(vltest::ReadFile(target), "new");
}

TEST(ReplaceFileAtomically, AFailureLeavesNothingAndReportsTheCause) {
    vltest::TempDir dir;
    const std::string file = vltest::WriteFile(dir / "file", "x");
    errno = 0;
    EXPECT_FALSE(ReplaceFileAtomically(file + "/inside", "new"));  // a file is no folder
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_EQ(vltest::ReadFile(file), "x");
    EXPECT_FALSE(ReplaceFileAtomically(dir / "missing/f", "new"));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(EntriesIn(dir.path()), 1);
}

}  // namespace
}  // namespace vl
