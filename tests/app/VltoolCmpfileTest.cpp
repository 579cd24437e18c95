/*
 * Checks vltool cmpfile, which reads a saved comparison file and lists every comparison in it, or
 * rewrites the file in the current format with --write. Each fixture version must list its
 * requests, each with a long and an abbreviated command line. Rewriting must reach a fixed point
 * after one pass and keep every request. Failures must name their reason and exit 1, or 2 for a
 * usage error. A comparison holding a NUL is dropped with a message while the others are still
 * listed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/TestFiles.h"

namespace {

using ProbeRun = vltest::CommandRun;

ProbeRun RunCmpfile(const std::string& arguments) {
    const std::string command =
        "LC_ALL=C.UTF-8 '" + vltest::BinDir() + "/vltool' cmpfile " + arguments;
    return vltest::RunCommand(command);
}

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

std::string Fixture(const char* name) {
    return vltest::SourceDir() + "/tests/app/fixtures/" + name;
}

// Restarts the search one character after each hit, so overlapping matches count too: "aa" in
// "aaa" gives 2.
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Every version prints each request with both command lines and rewrites to the current
// format, which keeps every request.
TEST(VltoolCmpfile, ReadsAndRewritesEveryVersion) {
    const struct {
        const char* fixture;
        const char* firstRequest;
        size_t requests;
    } cases[] = {
        {"version-1.0.3.cmp", "comparison 1: text\n  left: \"/data/left & co/a.txt\" (read-only)\n",
         4},
        {"version-1.0.2.cmp", "comparison 1: text\n  left: \"/data/a.c\"\n", 2},
        {"version-1.0.1.cmp", "comparison 1: text\n  left: \"/data/a.txt\"\n", 3},
        {"old-harlowbend.cmp", "comparison 1: folder\n  left: \"/data/left\" (read-only)\n", 4},
        {"old-varnaloft.cmp", "comparison 1: text\n  left: \"/data/x.txt\"\n", 1},
    };
    vltest::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const ProbeRun shown = RunCmpfile(Quoted(Fixture(c.fixture)));
        EXPECT_EQ(shown.status, 0);
        EXPECT_EQ(shown.output.rfind(c.firstRequest, 0), 0u) << shown.output;
        // The first request opens the output with no newline before it, which is why one is added
        // to the count.
        EXPECT_EQ(Count(shown.output, "\ncomparison ") + 1, c.requests);
        // Each request prints exactly one long and one abbreviated command line, so both counts
        // equal the number of requests.
        EXPECT_EQ(Count(shown.output, "\n  long: "), c.requests);
        EXPECT_EQ(Count(shown.output, "\n  abbreviated: "), c.requests);

        // Older versions replace the folder options where the current one adds to the
        // defaults, so the first rewrite may gain the default option; after that it is stable.
        const std::string once = dir / "once.cmp";
        const std::string twice = dir / "twice.cmp";
        const std::string thrice = dir / "thrice.cmp";
        // The fixture is rewritten to once, once to twice, and twice to thrice.
        EXPECT_EQ(RunCmpfile("--write " + Quoted(once) + " " + Quoted(Fixture(c.fixture))).status,
                  0);
        EXPECT_EQ(RunCmpfile("--write " + Quoted(twice) + " " + Quoted(once)).status, 0);
        EXPECT_EQ(RunCmpfile("--write " + Quoted(thrice) + " " + Quoted(twice)).status, 0);
        // The first rewrite lifts any older fixture to version 1.0.3.
        EXPECT_NE(vltest::ReadFile(once).find("<Comparisons Version=\"1.0.3\">"),
                  std::string::npos);
        // A rewrite of a rewrite must change nothing, so twice and thrice must match byte for
        // byte.
        EXPECT_EQ(vltest::ReadFile(thrice), vltest::ReadFile(twice));
        // Without a leading newline, "comparison " also counts the first listed request, so every
        // request must survive the rewrite.
        EXPECT_EQ(Count(RunCmpfile(Quoted(once)).output, "comparison "), c.requests);
    }
}

// A file that cannot be read says why and fails; so does a write that cannot be made.
TEST(VltoolCmpfile, ExplainsFailures) {
    vltest::TempDir dir;
    // The Comparison element is never closed, so the XML parse fails.
    const std::string malformed =
        vltest::WriteFile(dir / "malformed.cmp", "<Comparisons Version=\"1.0.3\"><Comparison>");
    // Version 1.1 is well-formed XML but not a version that cmpfile knows.
    const std::string version =
        vltest::WriteFile(dir / "version.cmp", "<Comparisons Version=\"1.1\"/>");
    const struct {
        std::string arguments;
        std::string reason;
        int status;
    } cases[] = {
        {Quoted(malformed), "not well-formed XML", 1},
        {Quoted(version), "not a comparison file of a known version", 1},
        {Quoted(dir / "missing.cmp"), "No such file or directory", 1},
        {Quoted(dir.path().string()), "not a regular file", 1},
        {"--write " + Quoted(dir / "no/folder.cmp") + " " + Quoted(Fixture("version-1.0.3.cmp")),
         "cannot write", 1},
        {"--write " + Quoted(dir / "out.cmp"), "usage:", 2},
        {Quoted(vltest::WriteFile(dir / "nulroot.cmp", "<Comparisons Version=\"1.0.3&#0;\"/>")),
         "cannot read \"" + dir / "nulroot.cmp" +
             "\": a value outside the comparisons holds a NUL "
             "character",
         1},
    };
    // Each case must print its reason somewhere in the output and exit with its own status; a
    // --write with no input file is the one usage error and exits 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProbeRun run = RunCmpfile(c.arguments);
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
        EXPECT_EQ(run.status, c.status);
    }
    // A comparison holding a NUL is left out, and said so; the others are listed.
    const std::string nul = vltest::WriteFile(
        dir / "nul.cmp",
        "<Comparisons Version=\"1.0.3\"><Comparison Type=\"Binary\"><Objects>"
        "<Object Path=\"/a&#0;/b\"/></Objects></Comparison><Comparison Type=\"Binary\"/>"
        "</Comparisons>");
    const ProbeRun nulRun = RunCmpfile(Quoted(nul));
    // The message numbers the dropped comparison 1, by its place in the file.
    EXPECT_NE(nulRun.output.find("\": comparison 1: a value holds a NUL character"),
              std::string::npos)
        << nulRun.output;
    // The surviving second comparison is listed as comparison 1, so the listing numbers only the
    // comparisons it keeps.
    EXPECT_EQ(Count(nulRun.output, "comparison 1: binary"), 1u) << nulRun.output;
    // Dropping one comparison still exits 0.
    EXPECT_EQ(nulRun.status, 0);
    // A comparison file that lists nothing is read without complaint.
    const std::string empty =
        vltest::WriteFile(dir / "empty.cmp", "<Comparisons Version=\"1.0.3\"/>");
    const ProbeRun run = RunCmpfile(Quoted(empty));
    EXPECT_EQ(run.output, "no comparisons\n");
    EXPECT_EQ(run.status, 0);
}

}  // namespace
