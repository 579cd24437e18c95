// The option reader that every vltool subcommand shares: options before, between or after the
// operands, "--" ending them, kinds and styles by name or number, --help, and refusals.

#include <gtest/gtest.h>

#include <string>

#include "support/TestFiles.h"

namespace {

using vltest::CommandRun;

// Both adds no redirect, Out drops standard error, and Err drops standard output, so a test can
// check each stream on its own.
enum class Stream { Both, Out, Err };

// Runs vltool in `folder`, keeping only the chosen output stream.
CommandRun RunVltool(const std::string& folder, const std::string& arguments,
                     Stream keep = Stream::Both) {
    const char* redirect = keep == Stream::Out   ? " 2>/dev/null"
                           : keep == Stream::Err ? " >/dev/null"
                                                 : "";
    // The cd makes the relative names in.txt, out and -dash.txt resolve in the temporary folder.
    // The braces keep the redirect on vltool alone, so the exit status is vltool's.
    return vltest::RunCommand("cd '" + folder + "' && { LC_ALL=C.UTF-8 '" + vltest::BinDir() +
                              "/vltool' " + arguments + redirect + "; }");
}

// Every order of options and operands, and the numbers beside the names, save the same bytes.
TEST(VltoolOptions, OptionsStandAnywhereAndTakeNumbersOrNames) {
    vltest::TempDir dir;
    // in.txt mixes a CRLF and an LF ending, so every save must rewrite both to the requested
    // style.
    vltest::WriteFile(dir / "in.txt", "a\r\nb\n");
    // The name starts with a dash, so it reaches a command as a file only after "--"; otherwise it
    // is refused as an unknown option.
    vltest::WriteFile(dir / "-dash.txt", "a\r\nb\n");
    // UTF-8 with its byte order mark EF BB BF and LF endings.
    const std::string utf8Lf =
        "\xEF\xBB\xBF"
        "a\nb\n";
    // UTF-16 big-endian with the FE FF mark and CR endings. The explicit length of 10 keeps the
    // embedded NUL bytes that would otherwise end the literal.
    const std::string uni16beCr = std::string("\xFE\xFF\0a\0\r\0b\0\r", 10);
    const struct {
        const char* arguments;
        std::string saved;
    } cases[] = {
        {"textload --save out --kind utf8 --style lf in.txt", utf8Lf},
        {"textload in.txt --save out --kind utf8 --style lf", utf8Lf},
        {"textload --kind utf8 in.txt --style lf --save out", utf8Lf},
        {"textload --save=out --kind=3 --style=2 in.txt", utf8Lf},
        {"textload --save out --kind UTF8 --style LF in.txt", utf8Lf},
        {"textload --save out --kind 2 --style 3 in.txt", uni16beCr},
        {"textload --save out --kind uni16be --style cr in.txt", uni16beCr},
        {"textload --save out --style 1 --kind 0 in.txt", "a\r\nb\r\n"},
        {"textload --save out --style lf --style crlf in.txt", "a\r\nb\r\n"},  // the last wins
        {"textload --save out --kind utf8 --style lf -- -dash.txt", utf8Lf},
        {"textload --save out -- --kind", ""},  // after "--" it is a file name: not found
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        // Removing out first stops a file left by an earlier case from passing for this case's
        // save.
        std::filesystem::remove(dir / "out");
        const CommandRun run = RunVltool(dir.path().string(), c.arguments);
        // An empty expected text marks the case whose load fails, which exits 1 instead of 0.
        EXPECT_EQ(run.status, c.saved.empty() ? 1 : 0) << run.output;
        EXPECT_EQ(vltest::ReadFile(dir / "out"), c.saved);
    }

    // cmpfile and readtext read their options and operands the same way.
    const std::string fixture = vltest::SourceDir() + "/tests/app/fixtures/version-1.0.3.cmp";
    // Here the option follows the operand, so cmpfile must read its command line in either order.
    const CommandRun rewrite =
        RunVltool(dir.path().string(), "cmpfile '" + fixture + "' --write c.cmp");
    EXPECT_EQ(rewrite.status, 0) << rewrite.output;
    EXPECT_NE(vltest::ReadFile(dir / "c.cmp").find("<Comparisons Version=\"1.0.3\">"), std::string::npos);
    // "--" lets -dash.txt through as the FILE operand, and 1252 is taken as the CODEPAGE operand.
    const CommandRun read = RunVltool(dir.path().string(), "readtext -- -dash.txt 1252");
    EXPECT_EQ(read.status, 0) << read.output;
    // The file holds one CRLF and one LF ending and no lone CR.
    EXPECT_NE(read.output.find("CR 0, LF 1, CRLF 1"), std::string::npos) << read.output;
}

// A wrong command line says what is wrong on standard error, prints nothing else, and exits 2.
TEST(VltoolOptions, WrongCommandLinesAreRefusedWithTheReason) {
    vltest::TempDir dir;
    vltest::WriteFile(dir / "in.txt", "a\n");
    vltest::WriteFile(dir / "-dash.txt", "a\n");
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"textload --bogus in.txt", "vltool textload: unknown option '--bogus'\n"},
        {"textload in.txt -dash.txt", "vltool textload: unknown option '-dash.txt'\n"},
        {"textload --save out --kind 4 in.txt", "unknown encoding kind '4' (codepage or 0,"},
        {"textload --save out --kind -1 in.txt", "unknown encoding kind '-1'"},
        {"textload --save out --kind utf-16 in.txt", "unknown encoding kind 'utf-16'"},
        {"textload --save out --style 0 in.txt", "unknown line-ending style '0' (crlf or 1,"},
        {"textload --save out --style 2x in.txt", "unknown line-ending style '2x'"},
        {"textload --codepage 99999 in.txt", "unknown code page '99999'"},
        {"textload --style lf in.txt", "need --save"},
        {"textload in.txt --save", "option '--save' needs a value (OUT)"},
        {"textload --help=yes in.txt", "option '--help' takes no value"},
        {"textload", "vltool textload: missing operand\n"},
        {"textload in.txt in.txt", "extra operand 'in.txt'"},
        {"readtext in.txt cp1252", "unknown code page 'cp1252'"},
        {"cmpfile --write= in.txt", "--write needs a file name"},
        {"codepages extra", "extra operand 'extra'"},
        {"nosuchcommand", "vltool: unknown command 'nosuchcommand'\n"},
        {"", "usage: vltool COMMAND"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        // Keeping only standard error, the message must be there and the exit must be 2.
        const CommandRun errors = RunVltool(dir.path().string(), c.arguments, Stream::Err);
        EXPECT_EQ(errors.status, 2);
        EXPECT_NE(errors.output.find(c.message), std::string::npos) << errors.output;
        // The same command line with only standard output kept must print nothing.
        EXPECT_EQ(RunVltool(dir.path().string(), c.arguments, Stream::Out).output, "");
    }
    // Even cases that name a valid --save are refused before anything is written.
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}

// --help, wherever it stands, prints the usage on standard output and exits 0 without running.
TEST(VltoolOptions, HelpPrintsTheUsageAndExits) {
    vltest::TempDir dir;
    const struct {
        const char* arguments;
        const char* usage;
    } cases[] = {
        {"--help", "usage: vltool COMMAND [ARGS...]\n"},
        {"cmdline --help", "usage: vltool cmdline [--] ARGS...\n"},
        {"cmpfile --help", "usage: vltool cmpfile [--write OUT] FILE\n"},
        {"codepages --help", "usage: vltool codepages\n"},
        {"readtext --help", "usage: vltool readtext FILE [CODEPAGE]\n"},
        {"textload missing.txt --save out --help", "usage: vltool textload [--codepage N]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        // The usage must open standard output with exit 0, even for textload with a missing input
        // and a --save, where --help stops any run.
        const CommandRun out = RunVltool(dir.path().string(), c.arguments, Stream::Out);
        EXPECT_EQ(out.status, 0);
        EXPECT_EQ(out.output.rfind(c.usage, 0), 0u) << out.output;
        // Help writes nothing to standard error.
        EXPECT_EQ(RunVltool(dir.path().string(), c.arguments, Stream::Err).output, "");
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
    // cmdline hands every other argument to varnaloft's grammar; "--" lets --help through.
    const CommandRun settled = RunVltool(dir.path().string(), "cmdline -- --help");
    EXPECT_EQ(settled.output.rfind("command: 2 (help)\n", 0), 0u) << settled.output;
}

}  // namespace
