// Reports and exports from the shell: varnaloft --report on real files, with its exit status
// and its refusals, and vltool export against its golden page.

#include <gtest/gtest.h>

#include <string>

#include "support/GoldenPage.h"
#include "support/TestFiles.h"

namespace {

vltest::CommandRun RunIn(const vltest::TempDir& dir, const std::string& program,
                       const std::string& arguments) {
    return vltest::RunCommand("cd '" + dir.path().string() + "' && LC_ALL=C.UTF-8 '" +
                              vltest::BinDir() + "/" + program + "' " + arguments);
}

bool Contains(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
}

class ReportPrograms : public testing::Test {
protected:
    ReportPrograms() {
        vltest::WriteFile(dir / "a.cpp", "int a = 1;\n// same\n\tfoo(x);\n");
        vltest::WriteFile(dir / "b.cpp", "int a = 2;\n// same\n\tfoo(x);\nextra();\n");
    }
    vltest::TempDir dir;
};

TEST_F(ReportPrograms, AReportOfTwoFilesAndItsStatus) {
    vltest::CommandRun run = RunIn(dir, "varnaloft", "--report out.html a.cpp b.cpp");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output, "");
    const std::string page = vltest::ReadFile(dir / "out.html");
    EXPECT_TRUE(Contains(page, "<td>2 Differences</td>")) << page;
    EXPECT_TRUE(Contains(page, "<span class=\"tk\">int</span>"));
    EXPECT_TRUE(Contains(page, "<td class=\"bo\"><span class=\"tf\">extra</span>"));

    run = RunIn(dir, "varnaloft",
              "a.cpp --no-line-numbers --report=lines.html --report-lines different --no-syntax "
              "--no-inline b.cpp");
    EXPECT_EQ(run.status, 1) << run.output;
    const std::string lines = vltest::ReadFile(dir / "lines.html");
    EXPECT_TRUE(Contains(lines, "<tr>\r\n<td class=\"bd\">int a = 1;</td>\r\n"
                                "<td class=\"bd\">int a = 2;</td>\r\n</tr>\r\n")) << lines;
    EXPECT_FALSE(Contains(lines, "same"));
    EXPECT_FALSE(Contains(lines, "class=\"tl\">1"));

    run = RunIn(dir, "varnaloft", "--report same.html a.cpp a.cpp");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Contains(vltest::ReadFile(dir / "same.html"), "<td>Identical</td>"));
}

// The text options of the command line apply: ignoring case makes the files the same.
TEST_F(ReportPrograms, TheTextOptionsOfTheCommandLineApply) {
    vltest::WriteFile(dir / "upper.cpp", "INT A = 1;\n");
    vltest::WriteFile(dir / "lower.cpp", "int a = 1;\n");
    const vltest::CommandRun run =
        RunIn(dir, "varnaloft", "--report case.html -t:text -m:icc upper.cpp lower.cpp");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Contains(vltest::ReadFile(dir / "case.html"), "<td>Identical</td>"));
}

TEST_F(ReportPrograms, TroubleIsSaidWithStatusTwo) {
    vltest::WriteFile(dir / "bin.dat", std::string("a\0b", 3));
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--report", "option '--report' needs a value"},
        {"--report x.html --report-lines some a.cpp b.cpp", "not 'some'"},
        {"--no-inline a.cpp b.cpp", "the report options need --report OUT.html"},
        {"--report x.html a.cpp", "needs two text files"},
        {"--report x.html a.cpp none.cpp", "none.cpp: No such file or directory"},
        {"--report x.html a.cpp bin.dat", "NUL characters"},
        {"--report none/x.html a.cpp b.cpp", "none/x.html: No such file or directory"},
        {"--report b.cpp a.cpp b.cpp", "b.cpp: is one of the compared files; not written"},
    };
    for (const auto& c : cases) {
        const vltest::CommandRun run = RunIn(dir, "varnaloft", c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_TRUE(Contains(run.output, c.message)) << c.arguments << "\n" << run.output;
    }
    EXPECT_EQ(vltest::ReadFile(dir / "x.html"), "");
    EXPECT_EQ(vltest::ReadFile(dir / "b.cpp"), "int a = 2;\n// same\n\tfoo(x);\nextra();\n");
}

TEST_F(ReportPrograms, ExportOfAFileIsItsGoldenPage) {
    vltest::WriteFile(dir / "small.cpp",
                      "#include <stdio.h>\n"
                      "/* a comment\n"
                      "   that goes on */\n"
                      "int main(void) {\n"
                      "\tprintf(\"%d & <%s>\\n\", 42, \"naïve\");\n"
                      "\treturn 0;\n"
                      "}\n");
    vltest::CommandRun run = RunIn(dir, "vltool", "export --html small.html small.cpp");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(vltest::CompareWithGolden(vltest::ReadFile(dir / "small.html"),
                                        vltest::SourceDir() + "/tests/app/fixtures/export-small.html"),
              "");
    run = RunIn(dir, "vltool", "export --html shown.html --whitespace --line-ends small.cpp");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Contains(vltest::ReadFile(dir / "shown.html"),
                         "<span class=\"tl\">6 </span><span class=\"to\">&gt;   </span>"
                         "<span class=\"tk\">return</span><span class=\"to\">.</span>"
                         "<span class=\"tn\">0</span><span class=\"to\">;&amp;</span>\r\n"));
    run = RunIn(dir, "vltool", "export --html ./small.cpp small.cpp");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(vltest::ReadFile(dir / "small.cpp").starts_with("#include <stdio.h>\n"));
    run = RunIn(dir, "vltool", "export --html none/x.html small.cpp");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.output, "none/x.html: No such file or directory")) << run.output;
}

}  // namespace
