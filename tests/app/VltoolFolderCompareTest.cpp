/*
 * Checks vltool foldercompare on two trees built in a temporary folder. It prints one
 * tab-separated row per entry, with the state, a one-letter column, and each side's size and
 * modification time, then a count of files by state. The fixture creates l and r, each with a sub
 * folder, and File writes a file and pins its times so the printed dates never vary. The exit
 * status is 0 when all match, 1 on a difference, and 2 for a bad option or a side that cannot be
 * read.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TestFiles.h"

namespace {

vltest::CommandRun RunFolderCompare(const std::string& arguments) {
    // TZ=UTC makes the printed times the same on any machine, and 2>&1 brings error text into the
    // captured output.
    return vltest::RunCommand("LC_ALL=C.UTF-8 TZ=UTC '" + vltest::BinDir() +
                              "/vltool' foldercompare " + arguments + " 2>&1");
}

class VltoolFolderCompare : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "l/sub");
        std::filesystem::create_directories(dir / "r/sub");
    }

    void File(const std::string& path, const std::string& bytes) {
        vltest::WriteFile(dir / path, bytes);
        // Both the access and the modification time are set to 1000000000 seconds after the epoch,
        // which prints in UTC as 2001-09-09 01:46:40.
        const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (dir / path).c_str(), times, 0), 0);
    }

    std::string Sides() const { return "'" + (dir / "l") + "' '" + (dir / "r") + "'"; }

    vltest::TempDir dir;
};

TEST_F(VltoolFolderCompare, PrintsARowPerEntryAndCountsTheFiles) {
    File("l/sub/same", "1");
    File("r/sub/same", "1");
    File("l/changed", "1");
    File("r/changed", "22");
    // A newline here and a 0xFF byte below test name escaping: they print as \x0A and \xFF.
    File("l/left\nonly", "1");
    File("r/right\xff", "1");
    const vltest::CommandRun run = RunFolderCompare(Sides());
    EXPECT_EQ(run.status, 1);
    // These three rows and the summary end the output in this order, and a side lacking the file
    // shows - for its size and time.
    EXPECT_EQ(run.output.substr(run.output.find("changed")),
              "changed\tDifferent\tS\t1\t2001-09-09 01:46:40\t2\t2001-09-09 01:46:40\n"
              "left\\x0Aonly\tDifferent\t-\t1\t2001-09-09 01:46:40\t-\t-\n"
              "right\\xFF\tDifferent\t-\t-\t-\t1\t2001-09-09 01:46:40\n"
              "files: 1 identical, 1 different, 1 left only, 1 right only, 0 error\n");
    EXPECT_NE(run.output.find("sub/\tIdentical\t-\t-\t"), std::string::npos) << run.output;
    // Entries inside sub are indented by two spaces below their sub/ row.
    EXPECT_NE(run.output.find("\n  same\tIdentical\t-\t1\t"), std::string::npos) << run.output;
}

TEST_F(VltoolFolderCompare, MethodsOptionsAndFiltersAreTheCommandLinesWords) {
    File("l/a.txt", "abc");
    File("r/a.txt", "abd");
    File("l/b.o", "1");
    // The filter ne=*.o keeps b.o out of both the rows and the counts, and crc shows C in the
    // third column.
    vltest::CommandRun run = RunFolderCompare("--method 'crc' --filter 'ne=*.o' " + Sides());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("a.txt\tDifferent\tC\t"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("b.o"), std::string::npos) << run.output;

    File("r/a.txt", "abc");
    // The --name=value form must act like a separate value, and with b.o filtered out nothing is
    // left only, so the exit is 0.
    run = RunFolderCompare("--method=bin --filter='ne=*.o' " + Sides());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("files: 1 identical, 0 different"), std::string::npos);

    run = RunFolderCompare("--method nosuchmethod " + Sides());
    EXPECT_EQ(run.status, 2);
}

TEST_F(VltoolFolderCompare, ASideThatCannotBeReadIsNamedWithTheSystemsReason) {
    File("l/file", "1");
    vltest::CommandRun run = RunFolderCompare("'" + (dir / "l") + "' '" + (dir / "none") + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("none\": No such file or directory"), std::string::npos)
        << run.output;
    run = RunFolderCompare("'" + (dir / "l/file") + "' '" + (dir / "r") + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("Not a directory"), std::string::npos) << run.output;
    // The same folder on both sides, once with a trailing slash, is accepted with exit 0, and its
    // rows read Same.
    run = RunFolderCompare("'" + (dir / "l") + "' '" + (dir / "l") + "/'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("file\tSame"), std::string::npos) << run.output;
}

}  // namespace
