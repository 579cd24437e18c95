/*
 * Checks vltool textload, which loads one file as text and prints the load as key: value lines for
 * result, kind, codepage, style, lines, lost and error. With --save it writes the buffer back in a
 * chosen encoding, code page and line-ending style. The exit status is 0 on success, 1 when the
 * load or save fails, and 2 for a wrong command line.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/TestFiles.h"

namespace {

using ProbeRun = vltest::CommandRun;

ProbeRun RunTextload(const std::string& arguments) {
    const std::string command =
        "LC_ALL=C.UTF-8 '" + vltest::BinDir() + "/vltool' textload " + arguments;
    return vltest::RunCommand(command);
}

// What a load prints and the exit status it gives, for the kinds of input the probe meets.
TEST(VltoolTextload, ReportsTheLoad) {
    vltest::TempDir dir;
    const struct {
        const char* name;
        std::string bytes;
        const char* arguments;  // before the file
        const char* expected;
        int status;
    } cases[] = {
        {"plain.txt", "a\nb\n", "",
         "result: 1\nkind: codepage\ncodepage: 65001\nstyle: lf\nlines: 3\nlost: 0\nerror: \n", 0},
        {"mixed.txt", "a\r\nb\n", "",
         "result: 2\nkind: codepage\ncodepage: 65001\nstyle: crlf\nlines: 3\nlost: 0\n"
         "error: \n",
         0},
        {"latin.txt", "caf\xE9", "--codepage 1252 ",
         "result: 1\nkind: codepage\ncodepage: 1252\nstyle: crlf\nlines: 1\nlost: 0\nerror: \n", 0},
        {"bom.txt",
         std::string("\xFF\xFE"
                     "a\0\r\0\n\0",
                     8),
         "", "result: 1\nkind: uni16le\ncodepage: 65001\nstyle: crlf\nlines: 2\nlost: 0\nerror: \n",
         0},
        {"binary.bin", std::string("a\0b", 3), "", "result: 3\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = vltest::WriteFile(dir / c.name, c.bytes);
        const ProbeRun run = RunTextload(std::string(c.arguments) + "'" + path + "'");
        // Only the expected prefix is compared, so any lines printed after it do not matter.
        EXPECT_EQ(run.output.substr(0, std::string(c.expected).size()), c.expected);
        EXPECT_EQ(run.status, c.status);
    }
    const ProbeRun missing = RunTextload("'" + (dir / "missing.txt") + "'");
    EXPECT_NE(missing.output.find("result: 0\n"), std::string::npos);
    EXPECT_NE(missing.output.find("error: No such file or directory\n"), std::string::npos);
    EXPECT_EQ(missing.status, 1);
    // --style without --save is refused as a usage error.
    EXPECT_EQ(RunTextload("--style lf '" + (dir / "plain.txt") + "'").status, 2);
}

// A save writes the chosen encoding and endings; a save that cannot be written says so.
TEST(VltoolTextload, SavesInTheChosenEncodingAndStyle) {
    vltest::TempDir dir;
    // The input mixes CRLF and LF and holds é in UTF-8 as C3 A9.
    const std::string input = vltest::WriteFile(dir / "in.txt", "a\r\n\xC3\xA9\n");
    const struct {
        const char* options;
        std::string expected;
    } cases[] = {
        {"--style lf", "a\n\xC3\xA9\n"},
        {"--kind utf8 --style cr",
         "\xEF\xBB\xBF"
         "a\r\xC3\xA9\r"},
        {"--kind uni16be", std::string("\xFE\xFF\0a\0\r\0\n\0\xE9\0\r\0\n", 14)},
        {"--save-codepage 1252", "a\r\n\xE9\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        const std::string output = dir / "out.txt";
        const ProbeRun run =
            RunTextload("--save '" + output + "' " + c.options + " '" + input + "'");
        EXPECT_NE(run.output.find("saved: 1\n"), std::string::npos) << run.output;
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(vltest::ReadFile(output), c.expected);
    }
    const ProbeRun failed =
        RunTextload("--save '" + (dir / "no/such/folder/out.txt") + "' '" + input + "'");
    // The space after the 0 is there because a reason follows it on the same line.
    EXPECT_NE(failed.output.find("saved: 0 "), std::string::npos) << failed.output;
    EXPECT_EQ(failed.status, 1);

    // A file that did not load as text is never written over with the empty buffer.
    const std::string binary = vltest::WriteFile(dir / "data.bin", std::string("a\0b", 3));
    // The save targets the very file that failed to load.
    const ProbeRun refused = RunTextload("--save '" + binary + "' '" + binary + "'");
    EXPECT_NE(refused.output.find("saved: 0 "), std::string::npos) << refused.output;
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(vltest::ReadFile(binary), std::string("a\0b", 3));
}

}  // namespace
