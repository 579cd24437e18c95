// The programs as a user meets them from the shell: varnaloft's information options and the
// requests it cannot carry out yet, and vltool cmdline's settled record.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TestFiles.h"

namespace {

using ProgramRun = vltest::CommandRun;

// Runs a built program in the folder given, with UTC as the time zone so that dates print the
// same everywhere; varnaloft on the console, never in a window.
ProgramRun RunProgram(const std::string& folder, const std::string& program,
                      const std::string& arguments) {
    const std::string command = "cd '" + folder + "' && TZ=UTC LC_ALL=C.UTF-8 '" +
                                vltest::BinDir() + "/" + program + "' " +
                                (program == "varnaloft" ? "--headless " : "") + arguments;
    return vltest::RunCommand(command);
}

bool Contains(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
}

// --help and --version answer on standard output wherever they stand, and nothing else runs.
TEST(VarnaloftProgram, InformationOptionsPrintAndExit) {
    vltest::TempDir dir;
    ProgramRun run = RunProgram(dir.path().string(), "varnaloft", "--version");
    EXPECT_EQ(run.output, "varnaloft 0.1.0\n");
    EXPECT_EQ(run.status, 0);
    run = RunProgram(dir.path().string(), "varnaloft", "a.txt b.txt --help");
    EXPECT_TRUE(run.output.starts_with("Usage: varnaloft [OPTION]... [PATH1 [PATH2]]\n"))
        << run.output;
    EXPECT_FALSE(Contains(run.output, "command:"));
    EXPECT_EQ(run.status, 0);
}

// Without a display to show a window on, the program says so and runs on the console as
// --headless asks.
TEST(VarnaloftProgram, HeadlessRunsTheSameRequest) {
    vltest::TempDir dir;
    vltest::WriteFile(dir / "a.txt", "a\nb\n");
    vltest::WriteFile(dir / "b.txt", "a\nc\n");
    const ProgramRun plain = vltest::RunCommand(
        "cd '" + dir.path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "
        "LC_ALL=C.UTF-8 '" + vltest::BinDir() + "/varnaloft' a.txt b.txt");
    const ProgramRun headless =
        RunProgram(dir.path().string(), "varnaloft", "--headless a.txt b.txt");
    EXPECT_EQ("varnaloft: no display can be opened; running on the console\n" + headless.output,
              plain.output);
    EXPECT_TRUE(Contains(headless.output, "2c2\n")) << headless.output;
    EXPECT_EQ(headless.status, 1);
    EXPECT_EQ(plain.status, 1);
}

// Until those documents exist, a folder or binary request is settled, printed and then declined
// in plain words, as trouble.
TEST(VarnaloftProgram, SaysPlainlyWhatIsNotAvailableYet) {
    vltest::TempDir dir;
    std::filesystem::create_directory(dir / "dirA");
    std::filesystem::create_directory(dir / "dirB");
    vltest::WriteFile(dir / "a.txt", "a\n");
    vltest::WriteFile(dir / "bin.dat", std::string("a\0b", 3));
    const struct {
        const char* arguments;
        const char* kindLine;
        const char* message;
    } cases[] = {
        {"dirA dirB", "kind: 3 (folder)\n",
         "varnaloft: Folder comparison documents are not available in this program.\n"},
        {"a.txt bin.dat", "kind: 2 (binary)\n",
         "varnaloft: Binary comparison documents are not available in this program.\n"},
        {"/t:binary /c a.txt a.txt", "kind: 2 (binary)\n",
         "varnaloft: Binary comparison documents are not available in this program.\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunProgram(dir.path().string(), "varnaloft", c.arguments);
        EXPECT_TRUE(Contains(run.output, "command: 3 (compare)\n")) << c.arguments << run.output;
        EXPECT_TRUE(Contains(run.output, c.kindLine)) << c.arguments << run.output;
        EXPECT_TRUE(Contains(run.output, c.message)) << c.arguments << run.output;
        EXPECT_EQ(run.status, 2) << c.arguments;
    }
}

// A file the program cannot open (a socket cannot be opened even by root; a file without read
// permission can, by anyone else) or cannot read from is named with the system's reason and ends
// the run with status 2, as a comparison or as a file to edit.
TEST(VarnaloftProgram, AnUnreadableFileIsTroubleNamedWithItsReason) {
    vltest::TempDir dir;
    vltest::WriteFile(dir / "a.txt", "a\n");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir / "sock";
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    struct Case {
        std::string arguments;
        std::string message;
    };
    std::vector<Case> cases = {
        {"a.txt sock", "varnaloft: sock: No such device or address\n"},
        {"sock a.txt", "varnaloft: sock: No such device or address\n"},
        {"-e sock", "varnaloft: sock: No such device or address\n"},
        // Opens, but its first byte cannot be read, as on a failing disk.
        {"a.txt /proc/self/mem", "varnaloft: /proc/self/mem: Input/output error\n"},
        {"-e /proc/self/mem", "varnaloft: /proc/self/mem: Input/output error\n"},
    };
    if (::geteuid() != 0) {
        vltest::WriteFile(dir / "private.txt", "p\n");
        std::filesystem::permissions(dir / "private.txt", std::filesystem::perms::none);
        cases.push_back({"a.txt private.txt", "varnaloft: private.txt: Permission denied\n"});
    }
    for (const Case& c : cases) {
        const ProgramRun run = RunProgram(dir.path().string(), "varnaloft", c.arguments);
        EXPECT_TRUE(Contains(run.output, c.message)) << c.arguments << run.output;
        EXPECT_FALSE(Contains(run.output, "not available")) << c.arguments << run.output;
        EXPECT_EQ(run.status, 2) << c.arguments;
    }
    ::close(listener);
}

// An answer that cannot reach standard output (a full disk, a closed descriptor) is trouble, not
// the status the answer would have given.
TEST(Programs, AnAnswerLostOnTheWayOutIsTrouble) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    vltest::TempDir dir;
    vltest::WriteFile(dir / "a.txt", "a\n");
    vltest::WriteFile(dir / "b.txt", "b\n");
    const struct {
        const char* program;
        const char* arguments;
        int status;
    } cases[] = {
        {"varnaloft", "--headless a.txt a.txt", 2},   {"varnaloft", "--headless --help", 2},
        {"vl-textdiff", "a.txt b.txt", 2}, {"vl-textdiff", "--help", 2},
        {"vltool", "readtext a.txt", 1},   {"vltool", "--help", 1},
    };
    for (const auto& c : cases) {
        for (const char* redirect : {">/dev/full", ">&-"}) {
            // Standard error reaches the captured output through descriptor 3.
            const std::string command = "cd '" + dir.path().string() + "' && { '" +
                                        vltest::BinDir() + "/" + c.program + "' " + c.arguments +
                                        " 2>&3 " + redirect + "; } 3>&1";
            const ProgramRun run = vltest::RunCommand(command);
            EXPECT_TRUE(run.output.starts_with(std::string(c.program) + ": standard output: "))
                << command << ": " << run.output;
            EXPECT_EQ(run.status, c.status) << command;
        }
    }
}

// The grammar still settles the request, but what it ignored is said on standard error.
TEST(VarnaloftProgram, SaysWhatItIgnored) {
    vltest::TempDir dir;
    vltest::WriteFile(dir / "a.txt", "a\n");
    const struct {
        const char* arguments;
        const char* messages;
        int status;
    } cases[] = {
        {"-foo a.txt a.txt", "varnaloft: ignored unknown option \"-foo\"\n", 0},
        {"/t:zip a.txt a.txt", "varnaloft: ignored unknown option \"/t:zip\"\n", 0},
        {"--frobnicate a.txt a.txt", "varnaloft: ignored unknown option \"--frobnicate\"\n", 0},
        {"a.txt a.txt x y",
         "varnaloft: ignored surplus path \"x\"\nvarnaloft: ignored surplus path \"y\"\n", 0},
    };
    for (const auto& c : cases) {
        // Standard output goes away; what is left is standard error.
        const ProgramRun run = RunProgram(dir.path().string(), "varnaloft",
                                          std::string(c.arguments) + " 2>&1 >/dev/null | cat");
        EXPECT_EQ(run.output, c.messages) << c.arguments;
        const ProgramRun settled = RunProgram(dir.path().string(), "varnaloft", c.arguments);
        EXPECT_TRUE(Contains(settled.output, "command: 3 (compare)\nkind: 1 (text)\n"))
            << settled.output;
        EXPECT_EQ(settled.status, c.status) << c.arguments;
    }
    const ProgramRun run =
        RunProgram(dir.path().string(), "varnaloft", "-c -ro a.txt a.txt 2>&1 >/dev/null | cat");
    EXPECT_EQ(run.output, "");
}

// Every field of the settled record, one line each; a folder request replaces paths that are
// not folders by their parent folders, and the date is local midnight.
TEST(VltoolCmdline, PrintsTheSettledRecord) {
    vltest::TempDir dir;
    const ProgramRun run =
        RunProgram(dir.path().string(), "vltool",
                   "cmdline -t:folder '-f:ni=*.c|tf=12-31-2006|si=10|ae=h|te=t;d' "
                   "-ro:2 -m:crc /o:isf no/a.txt b.txt");
    EXPECT_EQ(run.output,
              "command: 3 (compare)\n"
              "kind: 3 (folder)\n"
              "path1: no\n"
              "path2: .\n"
              "readOnly1: 0\n"
              "readOnly2: 1\n"
              "pathCount: 2\n"
              "textMethod: 0x0\n"
              "folderMethod: 0x100000\n"
              "folderOptions: 0x11\n"
              "pattern: \n"
              "file.include: *.c\n"
              "file.exclude: \n"
              "file.matchCase: 0\n"
              "file.timeFrom: 1167523200 (12-31-2006)\n"
              "file.timeTo: 0\n"
              "file.sizeMin: 10\n"
              "file.sizeMax: 0\n"
              "file.attributeExclude: 0x2\n"
              "file.typeExclude: 0x5\n"
              "folder.include: *.c\n"
              "folder.exclude: \n"
              "folder.matchCase: 0\n"
              "folder.timeFrom: 0\n"
              "folder.timeTo: 0\n"
              "folder.attributeExclude: 0x2\n");
    EXPECT_EQ(run.status, 0);
}

}  // namespace
