/*
 * Checks ShellQuote and WriteShellScript with file names full of shell syntax. Compare requests
 * are turned into command lines by BuildCommandLine, written as sh scripts, and run against
 * StandIn, a script that records each argument it receives. The tests check three things: every
 * path and pattern arrives byte for byte, no part of a name is run as a command, and
 * CCommandLine::ParseArguments followed by BuildRequest gives back a request that IsSameRequest
 * accepts. A last test checks that script paths which cannot become a regular file are refused.
 */
#include "framework/ShellScript.h"

#include "app/CommandLine.h"
#include "folder/FolderCompareParams.h"
#include "textcompare/TextCompareOptions.h"
#include "textcompare/TextCompareParams.h"
#include "app/VarnaloftApp.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace vl {
namespace {

// Names no shell may expand, split or run.
const char* const kAwkwardNames[] = {
    "plain.txt",
    "two  spaces.txt",
    "it's \"quoted\".txt",
    "$HOME and ${PATH}.txt",
    "`touch pwned` and $(touch pwned).txt",
    "semi; touch pwned; #.txt",
    "new\nline.txt",
    "back\\slash|pipe&amp*?[a].txt",
    "-dash.txt",
};

// A stand-in for the program that writes each argument it gets, NUL-terminated, to a file.
class StandIn {
public:
    // The install folder's name holds a dollar sign and single quotes, so the quoting of the
    // program's own path is tested too. printf with '%s\0' ends each argument with a NUL, so names
    // that hold a newline still come back apart. chmod 0755 lets the written script run the
    // program.
    StandIn() {
        m_installDir = m_dir / "in$tall 'dir'";
        std::filesystem::create_directories(m_installDir);
        const std::string program = m_installDir + "/varnaloft";
        vltest::WriteFile(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > " +
                                       ShellQuote(Output()) + "\n");
        ::chmod(program.c_str(), 0755);
    }

    const std::string& InstallDir() const { return m_installDir; }
    std::string Folder() const { return m_dir.path().string(); }
    // The redirect in the script truncates this file, so each Run sees only the arguments of its
    // own call.
    std::string Output() const { return m_dir / "arguments"; }

    // Runs the script from the test folder and returns the arguments the stand-in got.
    std::vector<std::string> Run(const std::string& script) const {
        // The script runs from the test folder, so relative paths such as "relative plain.txt"
        // resolve there. A non-zero exit from the script fails the test but still reads the file.
        const std::string command = "cd " + ShellQuote(Folder()) + " && sh " + ShellQuote(script);
        EXPECT_EQ(std::system(command.c_str()), 0);
        const std::string bytes = vltest::ReadFile(Output());
        std::vector<std::string> arguments;
        size_t start = 0;
        // Splits on NUL. Each argument is NUL-terminated, so an empty argument comes back as an
        // empty string, and bytes after the last NUL are dropped.
        for (size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
            arguments.push_back(bytes.substr(start, end - start));
        return arguments;
    }

private:
    vltest::TempDir m_dir;
    std::string m_installDir;
};

TEST(ShellScript, QuotingKeepsEveryByte) {
    // The empty string must become '' to survive as one empty argument. A single quote closes the
    // quoted run, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
    EXPECT_EQ(ShellQuote(""), "''");
    EXPECT_EQ(ShellQuote("it's"), "'it'\\''s'");
}

TEST(ShellScript, TheScriptHandsEveryPathToTheProgramUnchanged) {
    StandIn standIn;
    const std::string script = standIn.Folder() + "/compare.sh";
    for (const char* name : kAwkwardNames) {
        SCOPED_TRACE(name);
        const std::string left = standIn.Folder() + "/" + name;
        const std::string right = std::string("relative ") + name;
        CTextCompareParams request;
        // The left side is read-only, which comes out as /ro:1 in the expected arguments below.
        request.sides[0] = {left, 1};
        request.sides[1] = {right, 0};
        request.options = kTextIgnoreRegExp | kTextIgnoreCase;
        // The pattern starts with a quote and a dollar sign and ends with the awkward name, so the
        // filter argument is quoted as well.
        request.pattern = std::string("^'$x") + name;
        const std::string line =
            request.BuildCommandLine(/*fullPath=*/true, true, standIn.InstallDir());
        ASSERT_TRUE(WriteShellScript(script, line));
        // The script holds only the shebang line, the command line and a final newline.
        EXPECT_EQ(vltest::ReadFile(script), "#!/bin/sh\n" + line + "\n");

        const std::string rightArgument = right;  // relative, starts with a letter
        // The order is "-c", both paths as given, then read-only, type, methods joined by "|", and
        // the regular-expression filter.
        const std::vector<std::string> expected = {
            "-c", left, rightArgument, "/ro:1", "/t:t", "/m:icc|ire", "/f:re=" + request.pattern};
        EXPECT_EQ(standIn.Run(script), expected);
        // A file named pwned would mean a backquote, $( ), or ; inside a name had been run.
        EXPECT_FALSE(std::filesystem::exists(standIn.Folder() + "/pwned"));
    }
}

TEST(ShellScript, TheProgramReadsBackTheRequestItWrote) {
    StandIn standIn;
    const std::string script = standIn.Folder() + "/compare.sh";
    for (const char* name : kAwkwardNames) {
        SCOPED_TRACE(name);
        // Real files are made for both sides, the right one inside a folder whose name also holds
        // the awkward name, and both leaves share one name.
        const std::string left = vltest::WriteFile(standIn.Folder() + "/L " + name, "left\n");
        std::filesystem::create_directory(standIn.Folder() + "/R " + name);
        const std::string right =
            vltest::WriteFile(standIn.Folder() + "/R " + name + "/L " + name, "right\n");

        CTextCompareParams request;
        request.sides[0] = {left, 0};
        request.sides[1] = {right, 1};
        request.options = kTextIgnoreAllSpace | kTextIgnoreBlankLines;
        ASSERT_TRUE(
            WriteShellScript(script, request.BuildCommandLine(true, false, standIn.InstallDir())));
        std::vector<std::string> arguments = standIn.Run(script);
        // ParseArguments takes the list as argv, with the program name first.
        arguments.insert(arguments.begin(), "varnaloft");
        CCommandLine line;
        line.ParseArguments(arguments, {});
        ASSERT_EQ(line.command, CCommandOptions::kCompare);
        const auto back = BuildRequest(line, CTextCompareOptions(), CFolderCompareOptions(),
                                       CFolderCompareOptionsEx());
        ASSERT_NE(back, nullptr);
        // The read-only flags are also checked on their own, per side, so a swap of the two would
        // show.
        EXPECT_TRUE(back->IsSameRequest(request));
        EXPECT_EQ(back->sides[1].readOnly, 1);
        EXPECT_EQ(back->sides[0].readOnly, 0);
    }
}

TEST(ShellScript, AFolderRequestWithFiltersComesBackTheSame) {
    StandIn standIn;
    std::filesystem::create_directories(standIn.Folder() + "/a $x");
    std::filesystem::create_directories(standIn.Folder() + "/b `y`");
    CFolderCompareParams request;
    request.sides[0].path = standIn.Folder() + "/a $x";
    request.sides[1].path = standIn.Folder() + "/b `y`";
    // Raw method and option bits are passed through as they are; the test only asks that they come
    // back the same.
    request.method = 0x100100;
    request.options = 0x12;
    request.file.include = "*.c;*.h";
    request.file.exclude = "it's*";
    request.file.sizeMax = 4096;
    request.folder.exclude = "$(touch pwned)";
    const std::string script = standIn.Folder() + "/folders.sh";
    ASSERT_TRUE(
        WriteShellScript(script, request.BuildCommandLine(true, true, standIn.InstallDir())));
    std::vector<std::string> arguments = standIn.Run(script);
    arguments.insert(arguments.begin(), "varnaloft");
    CCommandLine line;
    line.ParseArguments(arguments, {});
    const auto back = BuildRequest(line, CTextCompareOptions(), CFolderCompareOptions(),
                                   CFolderCompareOptionsEx());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsSameRequest(request));
    EXPECT_FALSE(std::filesystem::exists(standIn.Folder() + "/pwned"));
}

TEST(ShellScript, AFileThatCannotBeCreatedIsReported) {
    vltest::TempDir dir;
    // Refused when the parent folder is missing, and when the path is itself a folder.
    EXPECT_FALSE(WriteShellScript(dir / "no/such/folder/x.sh", "varnaloft"));
    EXPECT_FALSE(WriteShellScript(dir.path().string(), "varnaloft"));
    // A FIFO would wait for a reader for ever; it is refused and stays a FIFO.
    ASSERT_EQ(::mkfifo((dir / "fifo.sh").c_str(), 0600), 0);
    EXPECT_FALSE(WriteShellScript(dir / "fifo.sh", "varnaloft"));
    EXPECT_EQ(std::filesystem::status(dir / "fifo.sh").type(), std::filesystem::file_type::fifo);
}

}  // namespace
}  // namespace vl
