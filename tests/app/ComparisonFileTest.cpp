/*
 * Checks CComparisonFile, which reads and writes lists of compare requests as XML. The reading
 * tests load fixtures of three format versions and of two older root elements. Hand-written files
 * then probe number parsing, rounding of times to days, the filter chain, unreadable input, huge
 * attribute counts and NUL character references. The writing tests check the exact text Format
 * produces, a Write and Read round trip of every kind, the cap on how many requests are written,
 * and how the target file is replaced. A CFolderCompareOptionsEx given to the reader feeds the
 * folder options of what is read, so several tests pass one with ignoreSubfolderDifferences
 * cleared.
 */
#include "app/ComparisonFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/BinaryCompareParams.h"
#include "folder/FolderCompareOptions.h"
#include "folder/FolderCompareOptionsEx.h"
#include "folder/FolderCompareParams.h"
#include "textcompare/TextCompareParams.h"
#include "folder/FilterText.h"
#include "folder/FolderCompareOptions.h"
#include "folder/FolderCompareOptionsEx.h"
#include "support/TestFiles.h"

namespace vl {
namespace {

using Requests = CComparisonFile::Requests;

std::string Fixture(const char* name) {
    return vltest::SourceDir() + "/tests/app/fixtures/" + name;
}

// Fails the test and names the path when Read reports false, but still returns what was read so
// that the later checks can report too.
Requests ReadOk(const std::string& path, const CComparisonFile& file = CComparisonFile()) {
    Requests requests;
    EXPECT_TRUE(file.Read(path, requests)) << path;
    return requests;
}

// Each accessor checks the kind before its static_cast. at() throws on an index past the end
// instead of reading outside the list.
const CTextCompareParams& Text(const Requests& requests, size_t index) {
    EXPECT_EQ(requests.at(index)->kind, CCompareParams::kText);
    return static_cast<const CTextCompareParams&>(*requests.at(index));
}

const CBinaryCompareParams& Binary(const Requests& requests, size_t index) {
    EXPECT_EQ(requests.at(index)->kind, CCompareParams::kBinary);
    return static_cast<const CBinaryCompareParams&>(*requests.at(index));
}

const CFolderCompareParams& Folder(const Requests& requests, size_t index) {
    EXPECT_EQ(requests.at(index)->kind, CCompareParams::kFolder);
    return static_cast<const CFolderCompareParams&>(*requests.at(index));
}

void ExpectSides(const CCompareParams& request, const char* left, int leftReadOnly,
                 const char* right, int rightReadOnly) {
    EXPECT_EQ(request.sides[0].path, left);
    EXPECT_EQ(request.sides[0].readOnly, leftReadOnly);
    EXPECT_EQ(request.sides[1].path, right);
    EXPECT_EQ(request.sides[1].readOnly, rightReadOnly);
}

TEST(ComparisonFileReadTest, CurrentVersion) {
    const Requests requests = ReadOk(Fixture("version-1.0.3.cmp"));
    // The comparison of an unknown type is skipped, the rest is read.
    ASSERT_EQ(requests.size(), 4u);

    const auto& text = Text(requests, 0);
    ExpectSides(text, "/data/left & co/a.txt", 1, "/data/right/a.txt", 0);
    EXPECT_EQ(text.options, 0x1u | 0x10 | 0x40000 | 0x100000);
    EXPECT_EQ(text.pattern, "^#<include>");

    ExpectSides(Binary(requests, 1), "/data/a.bin", 0, "/data/b.bin", 1);
    EXPECT_EQ(Binary(requests, 1).extra, 0u);

    const auto& folder = Folder(requests, 2);
    EXPECT_EQ(folder.method, 0x10u | 0x100 | 0x200000);
    EXPECT_EQ(folder.options, 0x12u);  // 0x10 from the defaults, 0x2 from the file
    EXPECT_EQ(folder.file.include, "*.c;*.h");
    EXPECT_EQ(folder.file.exclude, "old*");
    EXPECT_EQ(folder.file.matchCase, 1);
    // Dates are compared through ParseFilterDate, so the test depends on that parser's day value
    // and not on hard-coded seconds.
    EXPECT_EQ(folder.file.timeFrom, ParseFilterDate("12-31-2006"));
    EXPECT_EQ(folder.file.timeTo, ParseFilterDate("01-31-2007"));
    EXPECT_EQ(folder.file.sizeMin, 1024u);
    // 5ULL << 32 needs more than 32 bits, so this check shows that the size bound reads back
    // beyond 32 bits.
    EXPECT_EQ(folder.file.sizeMax, 5ULL << 32);
    EXPECT_EQ(folder.file.attributeExclude, kAttributeReadOnly | kAttributeHidden);
    EXPECT_EQ(folder.file.typeExclude, kTypeExcludeText | kTypeExcludeBinary);
    EXPECT_EQ(folder.folder.include, "src*");
    EXPECT_EQ(folder.folder.exclude, "bin");
    EXPECT_EQ(folder.folder.attributeExclude, kAttributeSystem);

    // "Project" reads as text; a third object is ignored.
    ExpectSides(Text(requests, 3), "/data/p1", 0, "/data/p2", 0);
    EXPECT_EQ(Text(requests, 3).options, 0u);
}

TEST(ComparisonFileReadTest, StoredFolderOptionsAddToTheDefaults) {
    CFolderCompareOptionsEx defaults;
    defaults.ignoreSubfolderDifferences = false;
    const Requests requests = ReadOk(Fixture("version-1.0.3.cmp"), CComparisonFile(defaults));
    // With the defaults' flag cleared, only the file's 0x2 remains. So version 1.0.3 adds the
    // stored folder options to the defaults and does not replace them.
    EXPECT_EQ(Folder(requests, 2).options, 0x2u);
}

TEST(ComparisonFileReadTest, Version102) {
    const Requests requests = ReadOk(Fixture("version-1.0.2.cmp"));
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(Text(requests, 0).options, 0x2u | 0x4 | 0x10000 | 0x20000 | 0x80000);
    EXPECT_EQ(Text(requests, 0).pattern, "^//");

    const auto& folder = Folder(requests, 1);
    ExpectSides(folder, "/data/left", 1, "/data/right", 0);
    EXPECT_EQ(folder.method, 0x100u | 0x10000 | 0x1000 | 0x100000 | 0x1);
    EXPECT_EQ(folder.options, 0x11u);
    EXPECT_EQ(folder.file.include, "*.txt");
    EXPECT_EQ(folder.file.exclude, "~*");
    // A timeFrom of 0 is no lower bound. The fixture sets only the upper date.
    EXPECT_EQ(folder.file.timeFrom, 0);
    EXPECT_EQ(folder.file.timeTo, ParseFilterDate("02-29-2008"));
    EXPECT_EQ(folder.file.sizeMin, 0u);
    EXPECT_EQ(folder.file.sizeMax, 4096u);
    EXPECT_EQ(folder.file.attributeExclude, kAttributeHidden | kAttributeArchive);
    EXPECT_EQ(folder.file.typeExclude, kTypeExcludeBinary);
    // Folder filters after SetDefaults serve as "nothing set", since this fixture stores no folder
    // filters.
    CFolderFilters noFolderFilters;
    noFolderFilters.SetDefaults();
    EXPECT_TRUE(folder.folder.Equals(noFolderFilters));
}

TEST(ComparisonFileReadTest, Version101StoredNumbersReplace) {
    const Requests requests = ReadOk(Fixture("version-1.0.1.cmp"));
    ASSERT_EQ(requests.size(), 3u);
    ExpectSides(Text(requests, 0), "/data/a.txt", 0, "/data/b.txt", 1);
    // Version 1.0.1 stores whole option numbers in decimal, so 65537 reads as 0x10001.
    EXPECT_EQ(Text(requests, 0).options, 65537u);
    EXPECT_EQ(Binary(requests, 1).extra, 7u);

    const auto& folder = Folder(requests, 2);
    EXPECT_EQ(folder.method, 272u);
    EXPECT_EQ(folder.options, 2u);  // replaced: no 0x10 although the defaults ask for it
    EXPECT_EQ(folder.file.include, "*.cpp");
    // Compared as formatted dates because reading rounds the stored seconds to the day they fall
    // on.
    EXPECT_EQ(FormatFilterDate(folder.file.timeFrom), FormatFilterDate(1167523200));
    EXPECT_EQ(folder.file.timeTo, 0);
    EXPECT_EQ(folder.file.sizeMin, 10u);
    EXPECT_EQ(folder.file.attributeExclude, kAttributeHidden | kAttributeSystem);
    EXPECT_EQ(folder.file.typeExclude, kTypeExcludeText);
}

TEST(ComparisonFileReadTest, Version101NumbersIgnoreWhatFollowsTheDigits) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "numbers.cmp", R"(<?xml version="1.0"?>
<Comparisons Version="1.0.1">
  <Comparison Type="Folder" Methods=" 272 methods" Options="20000000000000000000">
    <Filters>
      <Name Include="*"/>
      <Time From="99999999999999999999" To="-1"/>
    </Filters>
  </Comparison>
  <Comparison Type="Text" Options="x1"/>
</Comparisons>
)");
    // The Methods value has a leading blank and trailing words, yet it reads as 272. Options
    // exceeds 64 bits, From overflows, To is negative, and "x1" has no leading digit.
    const Requests requests = ReadOk(path);
    ASSERT_EQ(requests.size(), 2u);
    const auto& folder = Folder(requests, 0);
    // The comparison has no Objects element, so both sides stay empty and not read-only.
    ExpectSides(folder, "", 0, "", 0);
    EXPECT_EQ(folder.method, 272u);
    EXPECT_EQ(folder.options, 0u);  // too large to mean anything
    EXPECT_EQ(folder.file.timeFrom, 0);
    EXPECT_EQ(folder.file.timeTo, 0);  // a day before 1970 is no bound
    EXPECT_EQ(Text(requests, 1).options, 0u);
}

// Stored seconds are read as the day they fall on, which is what a save keeps: a bound at a time
// of day, or before 1970, read again after saving must not change (found by fuzz_cmpfile).
TEST(ComparisonFileReadTest, Version101TimesReadAsTheDaySavingKeeps) {
    const int64_t day = ParseFilterDate("06-15-2007");
    struct Case {
        std::string stored;
        int64_t expected;
    } cases[] = {
        {"1", 0}, {"-86400", 0}, {std::to_string(day), day}, {std::to_string(day + 45296), day}};
    vltest::TempDir dir;
    CFolderCompareOptionsEx noDefaults;
    noDefaults.ignoreSubfolderDifferences = false;
    // One reader and writer without defaults is shared by every case, so the options do not change
    // between the save and the second read.
    const CComparisonFile file(noDefaults);
    for (const Case& c : cases) {
        const std::string path = vltest::WriteFile(dir / "t.cmp", R"(<Comparisons Version="1.0.1">
  <Comparison Type="Folder"><Filters><Name/><Time From=")" + c.stored + R"(" To="0"/></Filters>
  </Comparison></Comparisons>)");
        const Requests requests = ReadOk(path, file);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(Folder(requests, 0).file.timeFrom, c.expected) << c.stored;
        // The value read is saved and read again and must not change, so each case's day is stable
        // across a save.
        ASSERT_TRUE(file.Write(path, requests));
        EXPECT_EQ(Folder(ReadOk(path, file), 0).file.timeFrom, c.expected) << c.stored;
    }
}

TEST(ComparisonFileReadTest, OldLayoutUnderEitherRoot) {
    // The old-harlowbend.cmp and old-varnaloft.cmp fixtures use older layouts under their own root
    // elements, and both read into the same request types.
    const Requests requests = ReadOk(Fixture("old-harlowbend.cmp"));
    ASSERT_EQ(requests.size(), 4u);  // "Folder" is no type of the old layout
    const auto& folder = Folder(requests, 0);
    ExpectSides(folder, "/data/left", 1, "/data/right", 0);
    EXPECT_EQ(folder.method, 4352u);
    EXPECT_EQ(folder.options, 1u);
    EXPECT_EQ(folder.file.include, "*.h");
    EXPECT_EQ(folder.file.exclude, "moc_*");
    EXPECT_EQ(folder.file.matchCase, 1);
    EXPECT_EQ(Text(requests, 1).options, 2u);
    ExpectSides(Binary(requests, 2), "/data/a.bin", 0, "/data/b.bin", 0);
    ExpectSides(Text(requests, 3), "/data/p.txt", 0, "/data/q.txt", 0);

    const Requests other = ReadOk(Fixture("old-varnaloft.cmp"));
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(Text(other, 0).options, 16u);
}

TEST(ComparisonFileReadTest, FilterChainStopsAtTheFirstMissingLink) {
    vltest::TempDir dir;
    // FileTime is missing between FileName and FileSize. The reader stops at the first missing
    // file filter, so size, attributes and type are not read, yet FolderName still is.
    const std::string path = vltest::WriteFile(dir / "chain.cmp", R"(<?xml version="1.0"?>
<Comparisons Version="1.0.3">
  <Comparison Type="Folder">
    <Objects><Object Path="/a"/><Object Path="/b"/></Objects>
    <Filters>
      <FileName Include="*.c" Exclude="" MatchCase="0"/>
      <FileSize Min="5" Max="9"/>
      <FileAttributes Exclude="H"/>
      <FileType Exclude="Text"/>
      <FolderName Include="src" Exclude="obj" MatchCase="0"/>
    </Filters>
  </Comparison>
</Comparisons>
)");
    const Requests requests = ReadOk(path);
    ASSERT_EQ(requests.size(), 1u);
    const auto& folder = Folder(requests, 0);
    EXPECT_EQ(folder.file.include, "*.c");
    EXPECT_EQ(folder.file.sizeMin, 0u);
    EXPECT_EQ(folder.file.attributeExclude, 0u);
    EXPECT_EQ(folder.file.typeExclude, 0u);
    EXPECT_EQ(folder.folder.include, "src");
    EXPECT_EQ(folder.folder.exclude, "obj");
    EXPECT_EQ(folder.method, 0u);  // no "Methods": the cleared method stays
}

TEST(ComparisonFileReadTest, UnreadableFilesAddNothing) {
    // Well-formed, but nested deeper than the parser goes without running out of stack.
    std::string deep = "<Comparisons Version=\"1.0.3\">";
    // 100000 open tags, then as many close tags, so the nesting is well formed but very deep.
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    for (int i = 0; i < 100000; ++i)
        deep += "</a>";
    deep += "</Comparisons>";
    struct Case {
        const char* name;
        std::string content;
    };
    // Each of these contents must make Read return false. The cases cover bad XML, no content, raw
    // bytes, an unknown or missing version, an unknown root, and an old root whose format is not
    // known.
    const Case cases[] = {
        {"malformed", "<Comparisons Version=\"1.0.3\"><Comparison Type=\"Text\">"},
        {"empty", ""},
        {"binary", "\x01\x02\xff\xfe"},
        {"unknown version", "<Comparisons Version=\"1.0.4\"/>"},
        {"no version", "<Comparisons/>"},
        {"unknown root", "<Comparison Type=\"Text\"/>"},
        {"old root, wrong format",
         "<Harlowbend Format=\"1.1\"><Project Type=\"TextFiles\"/>"
         "</Harlowbend>"},
        {"nested too deep", deep},
    };
    vltest::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = vltest::WriteFile(dir / "bad.cmp", c.content);
        Requests requests;
        // A request is already in the list and must still be the only one after each failed read,
        // so a failure neither clears the list nor appends part of a file.
        requests.push_back(std::make_unique<CBinaryCompareParams>());
        EXPECT_FALSE(CComparisonFile().Read(path, requests));
        EXPECT_EQ(requests.size(), 1u);
    }
    Requests requests;
    EXPECT_FALSE(CComparisonFile().Read(dir / "missing.cmp", requests));
    // A missing path and a path naming a directory both fail as well, adding nothing.
    EXPECT_FALSE(CComparisonFile().Read(dir.path().string(), requests));
    EXPECT_TRUE(requests.empty());

    // A known root and version with no comparison in it is a good, empty file.
    const std::string empty =
        vltest::WriteFile(dir / "empty.cmp", "<Comparisons Version=\"1.0.1\"></Comparisons>");
    EXPECT_TRUE(CComparisonFile().Read(empty, requests));
    EXPECT_TRUE(requests.empty());
}

// Filled with the folder fields that Format writes, including an exclude that holds all five
// XML-reserved characters. timeTo and sizeMin stay 0, which Format writes as empty values.
std::unique_ptr<CFolderCompareParams> FullFolderRequest() {
    auto folder = std::make_unique<CFolderCompareParams>();
    folder->sides[0] = {"/data/left", 1};
    folder->sides[1] = {"/data/right", 0};
    folder->method = 0x10 | 0x400000;
    folder->options = 0x13;
    folder->file.include = "*.c;*.h";
    folder->file.exclude = "a&b<c>\"d'";
    folder->file.matchCase = 1;
    folder->file.timeFrom = ParseFilterDate("12-31-2006");
    folder->file.sizeMax = 5ULL << 32;
    // 0x27 is written as "RASH" and 7 as "Text;Binary;Directory", as the expected output of the
    // write test shows.
    folder->file.attributeExclude = 0x27;
    folder->file.typeExclude = 7;
    folder->folder.include = "src*";
    folder->folder.exclude = "bin";
    folder->folder.attributeExclude = kAttributeHidden;
    return folder;
}

// Attributes by the thousand on one element read as the few known among them would (the
// parser's repeated-name search made such an element cost seconds); the result is checked, the
// time is for bench/ and the report.
TEST(ComparisonFileReadTest, AnElementWithThousandsOfAttributesReadsItsKnownOnes) {
    vltest::TempDir dir;
    std::string junk;
    // 20000 attributes with unique names, put in front of the known attributes on four elements so
    // that the known ones are found only after the junk.
    for (int i = 0; i < 20000; ++i)
        junk += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    // The Object also uses a single-quoted ReadOnly and an &amp; entity, so quoting and entities
    // are read correctly among the junk.
    const std::string path = vltest::WriteFile(
        dir / "many.cmp",
        "<Comparisons Version=\"1.0.3\">\n"
        "<Comparison" +
            junk +
            " Type=\"Folder\">\n"
            "<Objects><Object" +
            junk +
            " Path=\"/l &amp; r\" ReadOnly='1'/><Object Path=\"/r\"/></Objects>\n"
            "<Methods" +
            junk +
            " CRC32=\"1\"/>\n"
            "<Filters><FileName Include=\"*.c\"" +
            junk +
            "/></Filters>\n"
            "</Comparison>\n"
            "<Comparison Type=\"Text\"><Objects><Object Path=\"a\"/></Objects></Comparison>\n"
            "</Comparisons>\n");
    const Requests requests = ReadOk(path);
    ASSERT_EQ(requests.size(), 2u);
    const CFolderCompareParams& folder = Folder(requests, 0);
    ExpectSides(folder, "/l & r", 1, "/r", 0);
    EXPECT_EQ(folder.method, kFolderMethodCrc);
    EXPECT_EQ(folder.file.include, "*.c");
    EXPECT_EQ(Text(requests, 1).sides[0].path, "a");
}

// A NUL character reference would cut the value short; its comparison is left out with a line
// saying so, and the others read. The parser also reads "&#;", "&#x;" and an overflowing
// reference as NUL; "&amp;#0;" is the text "&#0;". A reference from 0x200000 on, which the parser
// drops without a trace, is refused the same way; one just below still reads.
TEST(ComparisonFileReadTest, AValueHoldingNulLeavesItsComparisonOut) {
    const struct {
        const char* value;
        const char* read;  // nullptr when refused
    } cases[] = {
        {"/a&#0;/b", nullptr},
        {"/a&#x0;/b", nullptr},
        {"/a&#000;", nullptr},
        {"/a&#;b", nullptr},
        {"/a&#x;b", nullptr},
        {"&#x100000000;", nullptr},
        {"&#x&#0;", nullptr},
        {"/a&amp;#0;/b", "/a&#0;/b"},
        {"/a&#48;", "/a0"},
        {"/a&#x41;&#0", "/aA&#0"},
        {"/a&#x200000;b", nullptr},
        {"/a&#xFFFFFFFF;b", nullptr},
        {"/a&#99999999999999999999;b", nullptr},
        {"/a&#x1FFFFF;", "/a\xF7\xBF\xBF\xBF"},
    };
    vltest::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The tested value sits in the second comparison twice, inside Filters and inside a second
        // Objects, each time on the element named by where. Every placement is covered for both
        // element names.
        for (const char* where : {"Object", "FileName"}) {
            const std::string attribute = std::string(where) == "Object" ? "Path" : "Include";
            const std::string path = vltest::WriteFile(
                dir / "nul.cmp",
                std::string("<Comparisons Version=\"1.0.3\">\n") +
                    "<Comparison Type=\"Text\"><Objects><Object "
                    "Path=\"first\"/></Objects></Comparison>\n"
                    "<Comparison Type=\"Folder\"><Objects><Object Path=\"/x\"/></Objects>"
                    "<Filters><" +
                    where + " " + attribute + "=\"" + c.value +
                    "\"/></Filters>"
                    "<Objects><" +
                    where + " " + attribute + "=\"" + c.value +
                    "\"/></Objects>"
                    "</Comparison>\n"
                    "<Comparison Type=\"Text\"><Objects><Object "
                    "Path=\"last\"/></Objects></Comparison>\n"
                    "</Comparisons>\n");
            Requests requests;
            std::vector<std::string> refused;
            // Read still returns true when one comparison is refused. The reason goes into
            // refused, and the comparisons are numbered from 1.
            ASSERT_TRUE(CComparisonFile().Read(path, requests, &refused));
            if (c.read) {
                ASSERT_EQ(requests.size(), 3u);
                EXPECT_TRUE(refused.empty());
            } else {
                ASSERT_EQ(requests.size(), 2u);
                EXPECT_EQ(Text(requests, 1).sides[0].path, "last");
                ASSERT_EQ(refused.size(), 1u);
                EXPECT_TRUE(refused[0].starts_with("comparison 2: ")) << refused[0];
            }
        }
    }
    // The sides' own paths, read back.
    for (const auto& c : cases) {
        // Only the accepted values are read back, placed this time as the first side's path.
        if (!c.read) continue;
        const std::string path = vltest::WriteFile(
            dir / "side.cmp",
            std::string("<Comparisons Version=\"1.0.3\"><Comparison Type=\"Text\">"
                        "<Objects><Object Path=\"") +
                c.value + "\"/></Objects></Comparison></Comparisons>");
        const Requests requests = ReadOk(path);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0]->sides[0].path, c.read);
    }
    // In the root's own attributes it refuses the whole file.
    const std::string root = vltest::WriteFile(
        dir / "root.cmp",
        "<Comparisons Version=\"1.0.3&#0;x\"><Comparison Type=\"Text\"/></Comparisons>");
    Requests requests;
    std::vector<std::string> refused;
    // A NUL in the root's Version fails the whole Read. Nothing is added, and one refusal is
    // reported.
    EXPECT_FALSE(CComparisonFile().Read(root, requests, &refused));
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(refused.size(), 1u);
}

TEST(ComparisonFileWriteTest, WritesElementsAndAttributesInOrder) {
    Requests requests;
    auto text = std::make_unique<CTextCompareParams>();
    text->sides[0] = {"a.txt", 1};
    text->sides[1] = {"b.txt", 0};
    text->options = 0x10001;
    requests.push_back(std::move(text));
    requests.push_back(FullFolderRequest());
    // Format returns the whole document as a string. Every method flag of each kind is written,
    // set or not, in a fixed order, and reserved characters become entities.
    EXPECT_EQ(CComparisonFile::Format(requests),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<Comparisons Version=\"1.0.3\">\n"
              "    <Comparison Type=\"Text\">\n"
              "        <Objects>\n"
              "            <Object Path=\"a.txt\" ReadOnly=\"1\"/>\n"
              "            <Object Path=\"b.txt\" ReadOnly=\"0\"/>\n"
              "        </Objects>\n"
              "        <Methods IgnoreAllSpace=\"1\" IgnoreSpaceDifferences=\"0\" "
              "IgnoreLeadingSpace=\"0\" IgnoreTrailingSpace=\"0\" IgnoreTabExpansion=\"0\" "
              "IgnoreBlankLines=\"0\" IgnoreCase=\"1\" IgnoreEOL=\"0\" IgnoreComments=\"0\" "
              "IgnoreRegExp=\"0\"/>\n"
              "        <Filters/>\n"
              "    </Comparison>\n"
              "    <Comparison Type=\"Folder\">\n"
              "        <Objects>\n"
              "            <Object Path=\"/data/left\" ReadOnly=\"1\"/>\n"
              "            <Object Path=\"/data/right\" ReadOnly=\"0\"/>\n"
              "        </Objects>\n"
              "        <Methods LMTime=\"1\" Size=\"0\" Version=\"0\" Attributes=\"0\" CRC32=\"0\" "
              "Binary=\"0\" Text=\"1\" Type=\"0\"/>\n"
              "        <Filters>\n"
              "            <FileName Include=\"*.c;*.h\" Exclude=\"a&amp;b&lt;c&gt;&quot;d&apos;\" "
              "MatchCase=\"1\"/>\n"
              "            <FileTime From=\"12-31-2006\" To=\"\"/>\n"
              "            <FileSize Min=\"\" Max=\"21474836480\"/>\n"
              "            <FileAttributes Exclude=\"RASH\"/>\n"
              "            <FileType Exclude=\"Text;Binary;Directory\"/>\n"
              "            <FolderName Include=\"src*\" Exclude=\"bin\" MatchCase=\"0\"/>\n"
              "            <FolderAttributes Exclude=\"H\"/>\n"
              "        </Filters>\n"
              "        <Options IgnoreSubfolders=\"1\" AutoScanSubfolders=\"1\" "
              "IgnoreSubfolderDifferences=\"1\"/>\n"
              "    </Comparison>\n"
              "</Comparisons>\n");
}

// IsSameRequest ignores readOnly, so the paths and flags of both sides are compared one by one as
// well.
void ExpectSameRequests(const Requests& written, const Requests& read) {
    ASSERT_EQ(written.size(), read.size());
    for (size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(i);
        const CCompareParams& a = *written[i];
        const CCompareParams& b = *read[i];
        EXPECT_TRUE(a.IsSameRequest(b));
        for (int side = 0; side < 2; ++side) {
            EXPECT_EQ(a.sides[side].path, b.sides[side].path);
            EXPECT_EQ(a.sides[side].readOnly, b.sides[side].readOnly);
        }
        if (a.kind == CCompareParams::kText) {
            EXPECT_EQ(static_cast<const CTextCompareParams&>(a).pattern,
                      static_cast<const CTextCompareParams&>(b).pattern);
        }
    }
}

TEST(ComparisonFileWriteTest, EveryKindRoundTrips) {
    Requests requests;
    // Paths and patterns with the characters XML reserves, blanks, line breaks, control
    // characters and bytes that are not UTF-8.
    auto text = std::make_unique<CTextCompareParams>();
    text->sides[0] = {"/tmp/x & <y> \"z\" 'w'/a b.txt", 0};
    // The right side holds Latin-1 bytes that are not valid UTF-8 next to their UTF-8 form, and a
    // tab.
    text->sides[1] = {"/tmp/\xe9t\xe9\t/\xc3\xa9t\xc3\xa9.txt", 1};
    text->options = 0x1F | 0x1F0000;  // every methods bit
    text->pattern = "^\\s*(#|//) <&>";
    requests.push_back(std::move(text));
    auto binary = std::make_unique<CBinaryCompareParams>();
    binary->sides[0] = {"/a\r\nb\x01.bin", 0};
    binary->sides[1] = {"", 0};  // an empty side stays empty
    requests.push_back(std::move(binary));
    requests.push_back(FullFolderRequest());
    auto plain = std::make_unique<CFolderCompareParams>();
    plain->sides[0].path = "/l";
    plain->sides[1].path = "/r";
    plain->options = 0;  // read back as 0 only when the defaults do not add 0x10
    requests.push_back(std::move(plain));

    vltest::TempDir dir;
    const std::string path = dir / "all.cmp";
    ASSERT_TRUE(CComparisonFile().Write(path, requests));
    CFolderCompareOptionsEx noDefaults;
    noDefaults.ignoreSubfolderDifferences = false;
    // Read with the defaults' flag cleared. Otherwise the plain request's options would come back
    // with 0x10 added.
    ExpectSameRequests(requests, ReadOk(path, CComparisonFile(noDefaults)));
}

TEST(ComparisonFileWriteTest, ManyRequestsAndTheMaximum) {
    Requests requests;
    for (int i = 0; i < 150; ++i) {
        auto request = std::make_unique<CTextCompareParams>();
        request->sides[0].path = "/left/" + std::to_string(i);
        request->sides[1].path = "/right/" + std::to_string(i);
        // Options alternate between 0 and 1, so a shift between neighbouring entries would show.
        request->options = static_cast<uint32_t>(i % 2);
        requests.push_back(std::move(request));
    }
    vltest::TempDir dir;
    const std::string path = dir / "many.cmp";
    ASSERT_TRUE(CComparisonFile().Write(path, requests));
    ExpectSameRequests(requests, ReadOk(path));

    // Writing at most 99 after a null entry at index 1 gives requests 0 to 98. The null is not
    // counted, so the last left path read is /left/98.
    requests.insert(requests.begin() + 1, nullptr);  // empty entries are skipped
    ASSERT_TRUE(CComparisonFile().Write(path, requests, 99));
    const Requests read = ReadOk(path);
    ASSERT_EQ(read.size(), 99u);
    EXPECT_EQ(read.back()->sides[0].path, "/left/98");
}

TEST(ComparisonFileWriteTest, ReplacesTheFileWhole) {
    vltest::TempDir dir;
    Requests requests;
    requests.push_back(FullFolderRequest());

    // An existing file keeps its permissions; a link is written through to its target.
    const std::string target = vltest::WriteFile(dir / "target.cmp", "old");
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    const std::string link = dir / "link.cmp";
    // The write goes through the symbolic link: the link stays a link and the target gets the new
    // content.
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ASSERT_TRUE(CComparisonFile().Write(link, requests));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(vltest::ReadFile(target), CComparisonFile::Format(requests));
    struct stat status;
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    // The existing file's mode 0640 is kept after it is replaced.
    EXPECT_EQ(status.st_mode & 0777, 0640u);

    // A failed write leaves nothing behind.
    EXPECT_FALSE(CComparisonFile().Write(dir / "no/such/folder.cmp", requests));
    const std::string folder = dir / "sub";
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(CComparisonFile().Write(folder, requests));
    // Counting the folder's entries shows that neither failed write left a file behind.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 3u);  // target, link and the folder
}

}  // namespace
}  // namespace vl
