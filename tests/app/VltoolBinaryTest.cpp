/*
 * Runs the built vltool binary through the shell and checks its bincompare and hexedit subcommands
 * by their printed text, exit status and the files they leave. bincompare prints Identical or
 * Different. With --ranges it also prints one line per run, giving start, length and kind, and it
 * exits 0, 1 or 2. hexedit applies the listed edits in the order given and saves either in place,
 * with an optional .bak backup, or to another path.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/TestFiles.h"

namespace {

vltest::CommandRun Vltool(const std::string& arguments) {
    // The binary path is single-quoted so that a build folder holding spaces stays one shell word.
    return vltest::RunCommand("'" + vltest::BinDir() + "/vltool' " + arguments);
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

TEST(VltoolBincompare, PrintsTheStateAndTheRunsCmpAgreesWith) {
    vltest::TempDir dir;
    const std::string a = vltest::WriteFile(dir / "a", "abcdefgh");
    const std::string b = vltest::WriteFile(dir / "b", "aXYdefZ");
    const std::string c = vltest::WriteFile(dir / "c", "abcdefgh");

    const vltest::CommandRun same = Vltool("bincompare --ranges " + Quoted(a) + " " + Quoted(c));
    EXPECT_EQ(same.output, "Identical\n");
    EXPECT_EQ(same.status, 0);

    const vltest::CommandRun differ = Vltool("bincompare --ranges " + Quoted(a) + " " + Quoted(b));
    // For abcdefgh against aXYdefZ, bytes 1 and 2 differ (kind 2), byte 6 differs, and byte 7
    // exists only on the left (kind 4).
    EXPECT_EQ(differ.output, "Different\n1 2 2\n6 1 2\n7 1 4\n");
    EXPECT_EQ(differ.status, 1);
    // cmp -l lists only the differing bytes within the shorter length, and its end-of-file note
    // goes to /dev/null, so wc counts those bytes alone.
    const vltest::CommandRun cmp =
        vltest::RunCommand("cmp -l " + Quoted(a) + " " + Quoted(b) + " 2>/dev/null | wc -l");
    EXPECT_EQ(std::stoi(cmp.output), 3);  // the kind-2 lengths 2 + 1

    EXPECT_EQ(Vltool("bincompare " + Quoted(b) + " " + Quoted(a)).output, "Different\n");
    const vltest::CommandRun missing = Vltool("bincompare " + Quoted(a) + " " + Quoted(dir / "none"));
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.output.find("does not exist"), std::string::npos) << missing.output;
}

TEST(VltoolHexedit, EditsAndSavesInPlaceOrThroughATemporaryFile) {
    vltest::TempDir dir;
    const std::string file = vltest::WriteFile(dir / "f.bin", "abcdef");
    ::chmod(file.c_str(), 0751);

    // 1:5859 overwrites from offset 1 with the hex bytes 58 59, which turns abcdef into aXYdef.
    vltest::CommandRun run = Vltool("hexedit " + Quoted(file) + " --overwrite 1:5859 --save");
    EXPECT_EQ(run.output, "length 6, 1 change records\nsaved " + file + " in place\n");
    EXPECT_EQ(vltest::ReadFile(file), "aXYdef");

    // The edits apply in order, each to the running result: inserting A at 0 gives AaXYdef,
    // deleting 2 bytes at 0x3 gives AaXef, and overwriting 2 bytes at 4 runs past the end and
    // grows the file to AaXeBC.
    run = Vltool("hexedit " + Quoted(file) +
                 " --insert 0:41 --delete 0x3:2 --overwrite 4:4243 --backup --save");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(vltest::ReadFile(file), "AaXeBC");
    EXPECT_EQ(vltest::ReadFile(file + ".bak"), "aXYdef");
    struct stat st {};
    ::stat(file.c_str(), &st);
    // The chmod above makes the permission bits detectable, and this save, which changes the
    // length, must keep 0751.
    EXPECT_EQ(st.st_mode & 07777, 0751u);

    run = Vltool("hexedit " + Quoted(file) + " --delete 0:1 --save " + Quoted(dir / "out"));
    EXPECT_EQ(vltest::ReadFile(dir / "out"), "aXeBC");
    EXPECT_EQ(vltest::ReadFile(file), "AaXeBC");

    // An odd count of hex digits is refused with exit 2, while an insert at 9, past the six-byte
    // file, exits 1.
    EXPECT_EQ(Vltool("hexedit " + Quoted(file) + " --insert 1:4").status, 2);
    EXPECT_EQ(Vltool("hexedit " + Quoted(file) + " --insert 9:41").status, 1);
    EXPECT_EQ(Vltool("hexedit " + Quoted(file) + " " + Quoted(dir / "out")).status, 2);
}

}  // namespace
