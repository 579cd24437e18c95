// The vl-textdiff program: its output form, exit status and messages.

#include "VlTextDiffProgram.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <sys/wait.h>

namespace {

// One run of the program: its options and file contents, then the expected exit status, standard
// output and part of the error output.
struct ProgramCase {
    const char* name;
    const char* options;
    const char* left;   // null: the file does not exist
    const char* right;  // null: the right path is a folder
    int status;
    const char* output;
    const char* message;  // part of the error output
};

class VlTextDiffCases : public testing::TestWithParam<ProgramCase> {};

TEST_P(VlTextDiffCases, PrintsCommandsAndStatus) {
    const ProgramCase& c = GetParam();
    vltest::TempDir dir;
    const std::string left = dir / "left.txt";
    // Without right-side content, the temporary folder itself is passed as the right path.
    const std::string right = c.right ? dir / "right.txt" : dir.path().string();
    if (c.left) vltest::WriteFile(left, c.left);
    if (c.right) vltest::WriteFile(right, c.right);
    // Each path is quoted so the shell keeps it one word; the options are not, so "-I '^#'" keeps
    // its own quoting. Standard output and error go to separate files.
    const std::string command = "'" + vltest::VlTextDiffPath() + "' " + c.options + " '" + left +
                                "' '" + right + "' >'" + (dir / "out") + "' 2>'" + (dir / "err") +
                                "'";
    const int status = std::system(command.c_str());
    // A run ended by a signal fails here before its exit status is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    EXPECT_EQ(vltest::ReadFile(dir / "out"), c.output);
    const std::string message = vltest::ReadFile(dir / "err");
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    // For a missing left file the message must also name its path.
    if (c.status == 2 && c.left == nullptr) {
        EXPECT_NE(message.find(left), std::string::npos) << "the message names the file";
    }
}

// Output is one command per difference, such as "2c2,3"; " t" marks a difference the options make
// trivial. Status is 0 when nothing differs or only trivial differences do, 1 when something
// changed and 2 on an error, as in "TrivialAndChanged": the blank line is trivial but "4c3" is
// not, giving 1.
INSTANTIATE_TEST_SUITE_P(
    , VlTextDiffCases,
    testing::Values(
        ProgramCase{"Same", "", "a\nb\n", "a\nb\n", 0, "", ""},
        ProgramCase{"Change", "", "a\nb\nc\n", "a\nx\ny\nc\n", 1, "2c2,3\n", ""},
        ProgramCase{"AddAndDelete", "", "a\nb\nc\nd\n", "x\na\nb\nd\ne\n", 1, "0a1\n3d3\n4a5\n",
                    ""},
        ProgramCase{"TrivialOnlyIsSame", "-B", "a\n\nb\n", "a\nb\n", 0, "2d1 t\n", ""},
        ProgramCase{"TrivialAndChanged", "-B", "a\n\nb\nc\n", "a\nb\nd\n", 1, "2d1 t\n4c3\n", ""},
        ProgramCase{"PatternOption", "-I '^#'", "a\n#1\n", "a\n#2\n", 0, "2c2 t\n", ""},
        ProgramCase{"TabSizeEight", "-E", "\tx\n", "        x\n", 0, "", ""},
        ProgramCase{"TabSizeGiven", "-E --tab-size 4", "\tx\n", "    x\n", 0, "", ""},
        ProgramCase{"CaseAndSpaces", "-i -w", "A B\n", "ab\n", 0, "", ""},
        ProgramCase{"CarriageReturnIsOrdinary", "", "a\r\n", "a\n", 1, "1c1\n", ""},
        ProgramCase{"MissingFile", "", nullptr, "a\n", 2, "", "No such file or directory"},
        ProgramCase{"Folder", "", "a\n", nullptr, 2, "", "Is a directory"},
        ProgramCase{"UnknownOption", "-q", "a\n", "a\n", 2, "", "usage"},
        ProgramCase{"BadTabSize", "--tab-size 0", "a\n", "a\n", 2, "", "tab size"},
        ProgramCase{"TwoPatterns", "-I a -I b", "a\n", "b\n", 2, "", "only one -I"}),
    [](const testing::TestParamInfo<ProgramCase>& info) { return info.param.name; });

// --help prints the usage and options on standard output, wherever it stands, and compares nothing.
TEST(VlTextDiffProgram, HelpPrintsTheUsage) {
    vltest::TempDir dir;
    for (const char* arguments : {"--help", "missing-left missing-right --help"}) {
        SCOPED_TRACE(arguments);
        const std::string command = "'" + vltest::VlTextDiffPath() + "' " + arguments + " >'" +
                                    (dir / "out") + "' 2>'" + (dir / "err") + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        const std::string help = vltest::ReadFile(dir / "out");
        // rfind at position 0 checks that the output starts with the usage line.
        EXPECT_EQ(help.rfind("usage: vl-textdiff ", 0), 0u) << help;
        EXPECT_NE(help.find("Exit status: 0 when"), std::string::npos) << help;
        EXPECT_EQ(vltest::ReadFile(dir / "err"), "");
    }
}

}  // namespace
