// The programs on FIFOs, devices and links to them: a FIFO is read as its writer sends it, never
// as an empty text, and no program writes anything but a regular file.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// A program that waits for a FIFO's writer in vain is ended rather than holding up the tests.
vltest::CommandRun RunProgram(const std::string& program, const std::string& arguments) {
    return vltest::RunCommand("LC_ALL=C.UTF-8 timeout 60 '" + vltest::BinDir() + "/" + program +
                              "' " + (program == "varnaloft" ? "--headless " : "") + arguments);
}

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

TEST(NonRegularFiles, AFifoIsReadAsItsWriterSendsIt) {
    vltest::TempDir dir;
    const std::string fifo = dir / "fifo";
    const std::string other = vltest::WriteFile(dir / "other.txt", "one\nthree\n");
    const struct {
        const char* program;
        std::string arguments;
        const char* output;  // part of what the program prints
        int status;
    } cases[] = {
        {"vltool", "readtext " + Quoted(fifo), "0\tone\tLF\n1\ttwo\tLF\n", 0},
        {"vltool", "textload " + Quoted(fifo), "lines: 3\n", 0},
        {"varnaloft", Quoted(fifo) + " " + Quoted(other), "\n2c2\n", 1},
        {"vl-textdiff", Quoted(fifo) + " " + Quoted(other), "2c2\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.arguments);
        const vltest::FifoFeeder feeder(fifo, "one\ntwo\n");
        const vltest::CommandRun run = RunProgram(c.program, c.arguments);
        EXPECT_NE(run.output.find(c.output), std::string::npos) << run.output;
        EXPECT_EQ(run.status, c.status);
        ::unlink(fifo.c_str());
    }
}

TEST(NonRegularFiles, WritesRefuseWhatIsNotARegularFile) {
    vltest::TempDir dir;
    const std::string text = vltest::WriteFile(dir / "text.txt", "x\n");
    const std::string comparisons = vltest::SourceDir() + "/tests/app/fixtures/version-1.0.3.cmp";
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", dir / "to-device");
    struct stat nullBefore {};
    ASSERT_EQ(::stat("/dev/null", &nullBefore), 0);
    for (const char* target : {"fifo", "to-device"}) {
        const std::string path = dir / target;
        const fs::file_type type = fs::symlink_status(path).type();
        for (const std::string& arguments :
             {"cmpfile --write " + Quoted(path) + " " + Quoted(comparisons),
              "textload --save " + Quoted(path) + " " + Quoted(text)}) {
            SCOPED_TRACE(arguments);
            const vltest::CommandRun run = RunProgram("vltool", arguments);
            EXPECT_NE(run.output.find("Not a regular file"), std::string::npos) << run.output;
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(fs::symlink_status(path).type(), type);
        }
    }
    struct stat nullAfter {};
    ASSERT_EQ(::stat("/dev/null", &nullAfter), 0);
    EXPECT_TRUE(S_ISCHR(nullAfter.st_mode));
    EXPECT_EQ(nullAfter.st_ino, nullBefore.st_ino);
}

}  // namespace
