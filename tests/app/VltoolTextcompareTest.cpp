/*
 * Checks vltool textcompare, which prints Identical or Different and then one tab-separated row
 * per aligned line. Each row gives a row index, the left and right line numbers (- where a side
 * has none), a flag column and the two texts. The command can also copy a whole side onto the
 * other with --copy-all and save a side through its loaded document. Inputs it cannot compare are
 * refused with exit 2, and a difference exits 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/TestFiles.h"

namespace {

// 2>&1 brings refusal messages into the output that the tests search.
vltest::CommandRun RunTextcompare(const std::string& arguments) {
    return vltest::RunCommand("LC_ALL=C.UTF-8 '" + vltest::BinDir() + "/vltool' textcompare " +
                              arguments + " 2>&1");
}

TEST(VltoolTextcompare, PrintsTheStateAndTheAlignedRows) {
    vltest::TempDir dir;
    const std::string left = vltest::WriteFile(dir / "l.txt", "a\r\nb\r\nc\r\n");
    const std::string right = vltest::WriteFile(dir / "r.txt", "a\nc\nd");
    const struct {
        const char* options;
        const char* expected;
        int status;
    } cases[] = {
        {"", "Different\n0\t1\t1\t-\ta\ta\n1\t2\t-\tgu\tb\t\n2\t3\t2\t-\tc\tc\n3\t4\t3\tc\t\td\n", 1},
        // Blank lines ignored: the left's empty last line stands alone after the end.
        {"--methods 0x40000",
         "Different\n0\t1\t1\tt\ta\ta\n1\t2\t-\tgu\tb\t\n2\t3\t2\tt\tc\tc\n3\t-\t3\tgu\t\td\n"
         "4\t4\t-\t-\t\t\n",
         1},
    };
    for (const auto& c : cases) {
        const vltest::CommandRun run = RunTextcompare(std::string(c.options) + " '" + left + "' '" +
                                                      right + "'");
        EXPECT_EQ(run.output, c.expected) << c.options;
        EXPECT_EQ(run.status, c.status) << c.options;
    }
    const vltest::CommandRun same = RunTextcompare("'" + left + "' '" + left + "'");
    EXPECT_EQ(same.status, 0);
    // Only the first ten characters, "Identical\n", are checked; the rows after them are not.
    EXPECT_EQ(same.output.substr(0, 10), "Identical\n");
}

TEST(VltoolTextcompare, CopiesAllAndSavesThroughTheDocument) {
    vltest::TempDir dir;
    const std::string left = vltest::WriteFile(dir / "l.txt", "a\r\nb\r\nc\r\n");
    const std::string right = vltest::WriteFile(dir / "r.txt", "a\r\nB\r\nc\r\nd\r\n");
    const std::string out = dir / "out.txt";
    // l2r copies every left line into the right document, which is then saved to out rather than
    // over r.txt, and leaves the sides identical.
    vltest::CommandRun run = RunTextcompare("--copy-all l2r --save-right '" + out + "' '" + left +
                                            "' '" + right + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.substr(0, 10), "Identical\n");
    // The saved copy keeps the left's CRLF bytes exactly.
    EXPECT_EQ(vltest::ReadFile(out), vltest::ReadFile(left));
    EXPECT_EQ(vltest::ReadFile(right), "a\r\nB\r\nc\r\nd\r\n");  // saved elsewhere

    // The folder "missing" does not exist, so the save fails with exit 2 and leaves the left file
    // as it was.
    run = RunTextcompare("--copy-all r2l --save-left '" + dir / "missing/x.txt" + "' '" + left +
                         "' '" + right + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("Cannot save file"), std::string::npos) << run.output;
    EXPECT_EQ(vltest::ReadFile(left), "a\r\nb\r\nc\r\n");
}

TEST(VltoolTextcompare, RefusesWhatItCannotCompare) {
    vltest::TempDir dir;
    const std::string text = vltest::WriteFile(dir / "t.txt", "a\n");
    // The explicit length of 3 keeps the NUL inside the string.
    const std::string nul = vltest::WriteFile(dir / "n.bin", std::string("a\0b", 3));
    const struct {
        std::string arguments;
        const char* said;
        int status;
    } cases[] = {
        {"'" + dir / "missing" + "' '" + text + "'", "No such file or directory", 2},
        {"'" + text + "' '" + nul + "'", "holds NUL bytes", 2},
        {"'" + text + "' '" + dir.path().string() + "'", "Is a directory", 2},
        {"--methods x '" + text + "' '" + text + "'", "invalid methods word 'x'", 2},
        {"'" + text + "'", "missing operand", 2},
        {"--copy-all both '" + text + "' '" + text + "'", "--copy-all takes l2r or r2l", 2},
    };
    for (const auto& c : cases) {
        const vltest::CommandRun run = RunTextcompare(c.arguments);
        EXPECT_NE(run.output.find(c.said), std::string::npos) << c.arguments << "\n" << run.output;
        EXPECT_EQ(run.status, c.status) << c.arguments;
    }
}

}  // namespace
