/*
 * Checks the compare-request types for text, binary and folder comparisons: the defaults a new
 * request takes, SwapSides, the sameness test IsSameRequest, Clone and the command line that
 * BuildCommandLine writes. Most tests build requests directly, often through the TextRequest, Text
 * and Folder helpers, and compare fields or the built string with literal expectations. The last
 * test closes a loop. A built line is split by wordexp as a shell would split it, parsed by
 * CCommandLine and turned back into a request by BuildRequest. That request must be the same as
 * the first one and must rebuild the identical line, in both the long and the abbreviated form.
 */
#include "app/BinaryCompareParams.h"
#include "folder/FolderCompareOptions.h"
#include "folder/FolderCompareOptionsEx.h"
#include "folder/FolderCompareParams.h"
#include "textcompare/TextCompareOptions.h"
#include "textcompare/TextCompareParams.h"

#include "app/CommandLine.h"
#include "app/VarnaloftApp.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <wordexp.h>

#include <filesystem>
#include <functional>

namespace vl {
namespace {

// Builds a text request with both paths set. The default options 0x20000 equal those of a
// default-constructed CTextCompareParams, as the first test checks, so a helper request without
// explicit options matches a fresh one.
CTextCompareParams TextRequest(const std::string& left, const std::string& right,
                               uint32_t options = 0x20000) {
    CTextCompareParams request;
    request.sides[0].path = left;
    request.sides[1].path = right;
    request.options = options;
    return request;
}

TEST(CompareParams, NewRequestsStartFromTheProgramsDefaults) {
    CTextCompareOptions text;
    text.defaultMethods = 0x10001;
    text.defaultRegExp = "ignored by new requests";
    // The constructor takes only the methods number, so the defaults' regular expression is not
    // carried over and the pattern stays empty.
    const CTextCompareParams textRequest(text.defaultMethods);
    EXPECT_EQ(textRequest.kind, CCompareParams::kText);
    EXPECT_EQ(textRequest.options, 0x10001u);
    EXPECT_EQ(textRequest.pattern, "");
    EXPECT_EQ(CTextCompareParams().options, 0x20000u);

    CFolderCompareOptions folder;
    folder.defaultMethods = 0x100000;
    folder.defaultFilters.file.exclude = "*.o";  // the defaults' filters are not taken
    CFolderCompareOptionsEx extended;
    // NewFolderRequest takes its method from the folder defaults. It turns
    // ignoreSubfolderDifferences, set in a default CFolderCompareOptionsEx, into options 0x10.
    // With that flag cleared, the next request has options 0.
    const CFolderCompareParams withDifferences = NewFolderRequest(folder, extended);
    EXPECT_EQ(withDifferences.method, 0x100000u);
    EXPECT_EQ(withDifferences.options, 0x10u);
    EXPECT_EQ(withDifferences.file.exclude, "");
    extended.ignoreSubfolderDifferences = false;
    EXPECT_EQ(NewFolderRequest(folder, extended).options, 0u);
    // A default-constructed folder request has its own method 0x110, apart from any options
    // object.
    EXPECT_EQ(CFolderCompareParams().method, 0x110u);

    EXPECT_EQ(CBinaryCompareParams().kind, CCompareParams::kBinary);
    EXPECT_EQ(CBinaryCompareParams().extra, 0u);
}

TEST(CompareParams, SwapSidesMovesReadOnlyFlagsWithTheirPaths) {
    CTextCompareParams request = TextRequest("/l", "/r");
    request.sides[0].readOnly = 1;
    // SwapSides exchanges whole sides, so each readOnly flag travels with its path and does not
    // stay with the left or right position.
    request.SwapSides();
    EXPECT_EQ(request.sides[0].path, "/r");
    EXPECT_EQ(request.sides[0].readOnly, 0);
    EXPECT_EQ(request.sides[1].path, "/l");
    EXPECT_EQ(request.sides[1].readOnly, 1);
}

TEST(CompareParams, SamenessComparesNormalisedPathsAndTheKindsOptions) {
    struct Case {
        const char* name;
        std::string left, right;
        uint32_t options;
        const char* pattern;
        bool same;
    };
    // Each case is checked in both directions because sameness must be symmetric. The "sides
    // crossed" case shows that order counts: the same two paths swapped make a different request.
    const Case cases[] = {
        {"identical", "/d/a.txt", "/d/b.txt", 0x20000, "", true},
        {"dot and dot-dot resolved", "/d/./x/../a.txt", "/d//b.txt", 0x20000, "", true},
        {"letter case counts", "/d/A.txt", "/d/b.txt", 0x20000, "", false},
        {"other options", "/d/a.txt", "/d/b.txt", 0x20001, "", false},
        {"other pattern", "/d/a.txt", "/d/b.txt", 0x20000, "x", false},
        {"sides crossed", "/d/b.txt", "/d/a.txt", 0x20000, "", false},
        {"one side empty", "/d/a.txt", "", 0x20000, "", false},
    };
    const CTextCompareParams base = TextRequest("/d/a.txt", "/d/b.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTextCompareParams other = TextRequest(c.left, c.right, c.options);
        other.pattern = c.pattern;
        other.sides[0].readOnly = 1;  // never takes part
        EXPECT_EQ(base.IsSameRequest(other), c.same);
        EXPECT_EQ(other.IsSameRequest(base), c.same);
    }
    // cwd + "/../" + folder names the current folder by way of its parent. The relative a.txt and
    // this longer absolute form must normalise to the same path.
    const std::string cwd = std::filesystem::current_path().string();
    // A relative path is taken against the current folder.
    const std::string folder = std::filesystem::path(cwd).filename().string();
    EXPECT_TRUE(TextRequest("a.txt", "/d/b.txt")
                    .IsSameRequest(TextRequest(cwd + "/../" + folder + "/a.txt", "/d/b.txt")));
    // A relative a.txt resolves under the current folder, so it does not match the same name under
    // a different absolute folder.
    EXPECT_FALSE(
        TextRequest("a.txt", "/d/b.txt").IsSameRequest(TextRequest("/d/a.txt", "/d/b.txt")));
    // Normalisation drops a trailing slash, so a folder path with or without it gives the same
    // request.
    EXPECT_TRUE(TextRequest("/d/sub/", "/e").IsSameRequest(TextRequest("/d/sub", "/e")));
}

TEST(CompareParams, SamenessNeedsTheSameKindAndKindOptions) {
    CBinaryCompareParams binary;
    binary.sides[0].path = "/d/a.txt";
    binary.sides[1].path = "/d/b.txt";
    // Requests of different kinds are never the same, even with equal paths. Within the binary
    // kind, the extra field takes part.
    EXPECT_FALSE(binary.IsSameRequest(TextRequest("/d/a.txt", "/d/b.txt")));
    CBinaryCompareParams extra = binary;
    extra.extra = 1;
    EXPECT_FALSE(binary.IsSameRequest(extra));

    CFolderCompareParams folder;
    folder.sides[0].path = "/x";
    folder.sides[1].path = "/y";
    CFolderCompareParams other = folder;
    EXPECT_TRUE(folder.IsSameRequest(other));
    other.file.include = "*.C";
    folder.file.include = "*.c";
    EXPECT_TRUE(folder.IsSameRequest(other));  // filter texts ignore case
    // Folder filters take part in sameness, so different folder exclude patterns make a different
    // request even when the file filters match.
    other.folder.exclude = "bin";
    EXPECT_FALSE(folder.IsSameRequest(other));
    other = folder;
    // The method and the options are each compared. Changing either one on an otherwise equal copy
    // breaks sameness.
    other.method = 0x100;
    EXPECT_FALSE(folder.IsSameRequest(other));
    other = folder;
    other.options = 0x11;
    EXPECT_FALSE(folder.IsSameRequest(other));
}

TEST(CompareParams, CloneCopiesEveryField) {
    CFolderCompareParams folder;
    folder.sides[1] = {"/y", 1};
    folder.file.sizeMin = 1024;
    folder.options = 0x3;
    // Clone returns a base-class pointer. The dynamic_cast to a reference throws std::bad_cast if
    // the copy is of another kind, so the test also checks that the dynamic type is kept.
    const auto copy = folder.Clone();
    const auto& same = dynamic_cast<const CFolderCompareParams&>(*copy);
    EXPECT_EQ(same.sides[1].path, "/y");
    EXPECT_EQ(same.sides[1].readOnly, 1);
    EXPECT_EQ(same.file.sizeMin, 1024u);
    EXPECT_EQ(same.options, 0x3u);
    EXPECT_TRUE(same.IsSameRequest(folder));
}

// One expected command line. make builds a fresh request for each case. fullPath chooses whether
// the program name is prefixed with the install folder, and abbreviated picks the short switch
// names.
struct LineCase {
    const char* name;
    std::function<std::unique_ptr<CCompareParams>()> make;
    bool fullPath;
    bool abbreviated;
    const char* expected;
};

// readOnly is a two-bit mask: bit 1 marks the left side and bit 2 the right side. For example, 3
// sets both, and BuildCommandLine writes that as /ro:'1|2'.
std::unique_ptr<CCompareParams> Text(uint32_t options, const char* pattern, int readOnly) {
    auto request = std::make_unique<CTextCompareParams>(TextRequest("a.txt", "b.txt", options));
    request->pattern = pattern;
    request->sides[0].readOnly = readOnly & 1;
    request->sides[1].readOnly = (readOnly & 2) != 0;
    return request;
}

// Fixed absolute folder paths, so the expected lines depend only on the method and options bits
// given.
std::unique_ptr<CCompareParams> Folder(uint32_t method, uint32_t options) {
    auto request = std::make_unique<CFolderCompareParams>();
    request->sides[0].path = "/dirA";
    request->sides[1].path = "/dirB";
    request->method = method;
    request->options = options;
    return request;
}

TEST(CompareParams, CommandLinesFollowTheRequest) {
    // The expected strings show that zero options and an empty pattern write no method or filter
    // switch. A readonly switch appears only when a side is read-only, and every value is
    // single-quoted.
    const LineCase cases[] = {
        {"text, long form", [] { return Text(0x10001, "", 1); }, false, false,
         "varnaloft -compare 'a.txt' 'b.txt' /readonly:'1' /type:text "
         "/method:'ignoreallspace|ignorecase'"},
        {"text, abbreviated, every word", [] { return Text(0x1F001F, "^#", 3); }, false, true,
         "varnaloft -c 'a.txt' 'b.txt' /ro:'1|2' /t:t "
         "/m:'ias|isd|ite|ils|its|icc|ieol|ibl|icm|ire' /f:'re=^#'"},
        {"text without options or pattern", [] { return Text(0, "", 2); }, false, false,
         "varnaloft -compare 'a.txt' 'b.txt' /readonly:'2' /type:text"},
        {"text pattern, long form", [] { return Text(0x100000, "a|b", 0); }, false, false,
         "varnaloft -compare 'a.txt' 'b.txt' /type:text /method:'ignoreregexp' "
         "/filter:'regexp=a|b'"},
        {"binary",
         [] {
             // Only the left side is set. The empty right path is left out of the line, which
             // lists just 'x.bin'.
             auto request = std::make_unique<CBinaryCompareParams>();
             request->sides[0].path = "x.bin";
             return std::unique_ptr<CCompareParams>(std::move(request));
         },
         true, true, "'/opt/var loft/varnaloft' -c 'x.bin' /t:b"},
        {"folder with every method", [] { return Folder(0x711111, 0x13); }, false, true,
         "varnaloft -c '/dirA' '/dirB' /t:f /m:'lmt|size|attr|ver|crc|bin|txt|type' "
         "/o:'isf|assf|isfd'"},
        {"folder, long form", [] { return Folder(0x110, 0x10); }, false, false,
         "varnaloft -compare '/dirA' '/dirB' /type:folder /method:'lmtime|size' "
         "/option:'ignoresubfolderdifferences'"},
        {"folder filters",
         [] {
             // No method and no options bits, so only filters can appear. The include of *.* is
             // not written, and the exclude shows up as fne=.
             auto request = Folder(0, 0);
             auto& folder = static_cast<CFolderCompareParams&>(*request);
             folder.file.include = "*.*";
             folder.file.exclude = "*.obj";
             return request;
         },
         false, true, "varnaloft -c '/dirA' '/dirB' /t:f /f:'fne=*.obj'"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The install folder holds a blank, and the expected line quotes the whole program path.
        // The folder appears only in the case where fullPath is true.
        EXPECT_EQ(c.make()->BuildCommandLine(c.fullPath, c.abbreviated, "/opt/var loft"),
                  c.expected);
    }
}

TEST(CompareParams, PathsThatLookLikeOptionsStayPaths) {
    CTextCompareParams request = TextRequest("-v", "/c", 0);
    // A path starting with '-' gets './' put before it so that it cannot be read as a switch. The
    // absolute '/c' is written as '//c' so that it cannot be taken for a '/'-style option.
    EXPECT_EQ(request.BuildCommandLine(false, true, ""), "varnaloft -c './-v' '//c' /t:t");
}

// The command line a request builds, split as the shell splits it and read by the program's own
// parser, gives the same request: every value survives, a '|' inside a folder filter pattern
// included (written "\|" on the line; once it was lost or read as a further item).
TEST(CompareParams, CommandLinesReadBackAsTheSameRequest) {
    vltest::TempDir dir;
    // The file names hold a blank, a '|' and a single quote. The quoting must carry each of them
    // through the shell split.
    const std::string a = vltest::WriteFile(dir / "a |b.txt", "a\n");
    const std::string b = vltest::WriteFile(dir / "it's.txt", "b\n");
    std::filesystem::create_directory(dir / "left|");
    std::filesystem::create_directory(dir / "right");
    // Both folders exist, and the left name ends in '|'. With filters, a size bound and options
    // 0x13, the line has many switches to read back.
    auto folder = [&](const char* include, const char* exclude, const char* folderExclude) {
        auto request = std::make_unique<CFolderCompareParams>();
        request->sides[0] = {dir / "left|", 1};
        request->sides[1] = {dir / "right", 0};
        request->method = kFolderMethodCrc | kFolderMethodSize;
        request->options = 0x13;
        request->file.include = include;
        request->file.exclude = exclude;
        request->file.sizeMax = 77;
        request->folder.exclude = folderExclude;
        return std::unique_ptr<CCompareParams>(std::move(request));
    };
    auto text = [&](const char* pattern) {
        auto request = std::make_unique<CTextCompareParams>();
        request->sides[0] = {a, 0};
        request->sides[1] = {b, 1};
        request->options = kTextIgnoreCase | kTextIgnoreRegExp;
        request->pattern = pattern;
        return std::unique_ptr<CCompareParams>(std::move(request));
    };
    const struct {
        const char* name;
        std::function<std::unique_ptr<CCompareParams>()> make;
    } cases[] = {
        {"plain folder filters", [&] { return folder("*.c;*.h", "old*", ".git"); }},
        {"a bar inside patterns", [&] { return folder("a|b", "x|ne=*", "|"); }},
        {"bars at the ends and doubled", [&] { return folder("|a||", "||", "b|"); }},
        {"backslashes before bars and at the end", [&] { return folder("a\\|b", "c\\", "\\"); }},
        {"a text pattern with bars", [&] { return text("^(a|b)|c$"); }},
        {"quotes and bars in paths", [&] { return text("x"); }},
    };
    for (const auto& c : cases) {
        const auto request = c.make();
        for (const bool abbreviated : {false, true}) {
            const std::string line = request->BuildCommandLine(false, abbreviated, "");
            SCOPED_TRACE(std::string(c.name) + ": " + line);
            wordexp_t words{};
            // WRDE_NOCMD refuses command substitution and WRDE_UNDEF fails on an undefined
            // variable. Any '$' or backtick that the builder left unquoted therefore fails the
            // assert instead of being expanded.
            ASSERT_EQ(::wordexp(line.c_str(), &words, WRDE_NOCMD | WRDE_UNDEF), 0);
            // The words are copied into strings before wordfree releases the array that wordexp
            // allocated.
            const std::vector<std::string> arguments(words.we_wordv,
                                                     words.we_wordv + words.we_wordc);
            ::wordfree(&words);
            CCommandLine parsed;
            parsed.ParseArguments(arguments, CCommandLineDefaults{});
            // Nothing may be left in ignored, so each switch the builder writes must be one the
            // parser takes.
            EXPECT_TRUE(parsed.ignored.empty());
            // BuildRequest gets plain defaults. The result must match the original and also
            // rebuild the identical line, so a value dropped or changed in parsing shows up in at
            // least one of the two checks.
            const auto back = BuildRequest(parsed, CTextCompareOptions(), CFolderCompareOptions(),
                                           CFolderCompareOptionsEx());
            ASSERT_TRUE(back);
            EXPECT_TRUE(back->IsSameRequest(*request));
            EXPECT_EQ(back->BuildCommandLine(false, abbreviated, ""), line);
        }
    }
}

}  // namespace
}  // namespace vl
